// World packets about buildings and vehicles: units going in and out, production and upgrade queues,
// items, and the abilities' effects.
#include "Game/Client/Session/clClientHandler.h"

#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Common/Util/kaFloatToInt.h"
#include "Stockpile/Log.h"

namespace {

constexpr uint32_t kStopFlag = 1;
// States 0 and 10 are the values the handlers below write with SetState: 10 when a production
// entry is queued, 0 when production is done, the queue empties or a repair ends.
constexpr uint32_t kStateIdle = 0;
constexpr uint32_t kStateWorking = 10;
// In a cancel packet this entry value means that no queue entry is named, so the unit's own id
// serves as the key instead.
constexpr uint32_t kNoEntry = 0xFFFFFFFF;
constexpr const char* kBuilderCat = "Builder";
// The phases of PackUnitUpgrade and PackProductionQueue.
enum QueuePhase : uint32_t { PhaseQueued = 0, PhaseProgress = 1, PhaseDone = 2 };
constexpr uint32_t kCancelledText = 76, kRemodelledText = 77, kUpgradedText = 78, kProducedText = 79;

// A unit can lack a model or a rider, so a null is skipped. The unit itself stays registered and
// can still be found by id while it is hidden.
void HideModels(kaRenderableUnit& unit, bool hidden) {
    for (wkIEntity* model : {unit.GetModel(), unit.GetRider()})
        if (model)
            model->SetProperty(kEntityHidden, hidden ? 1 : 0);
}

// The progress of the queue's first entry starts again: `duration` seconds from now.
void RestartProgress(kaRenderableUnit& unit, float duration) {
    // Elapsed time and fraction go back to zero together with the new duration, so no progress of
    // the previous entry carries over. A cancel passes a duration of 0.
    unit.progressElapsed = 0;
    unit.progressDuration = duration;
    unit.progressFraction = 0;
}

// Null is accepted and gives false, so the result of FindUnit can be passed in directly, even for
// an occupant that this client does not know.
bool IsBuilder(const kaRenderableUnit* unit) {
    return unit && unit->GetTemplate() && unit->GetTemplate()->baseCat == kBuilderCat;
}

NetPoint CellOf(const kaRenderableUnit& unit) {
    return {unit.GetCell().x, unit.GetCell().y};
}

// Ids are unsigned in packets but signed in the selection, the camera's follow id and the UI
// messages. The bits are kept, so 0xFFFFFFFE becomes -2; ProcessPackUnitCancel relies on that sign
// to tell two kinds of entry apart.
int32_t Signed(uint32_t id) {
    return static_cast<int32_t>(id);
}

} // namespace

// Takes a unit off the map without deleting it: it is deselected, stopped, hidden and tied to its
// container. ProcessPackUnitExit undoes these steps. An id that the client does not know is passed
// over and still returns true.
bool clClientHandler::ProcessPackUnitEnterBuilding(kaNetPacket& packet) {
    const uint32_t id = packet.ReadU32();
    const uint32_t containerId = packet.ReadU32();
    kaRenderableUnit* unit = FindUnit(id);
    if (!unit)
        return true;
    unit->SetSelected(false);
    DeselectUnit(Signed(id));
    unit->StopMoving(kStopFlag, false);
    // The last reported cell is brought level with the cell where the unit stopped, so the two do
    // not differ while it is inside.
    unit->SetLastReportedCell(unit->GetCell());
    HideModels(*unit, true);
    // The container's id is stored before the container is looked up, so the unit carries it even
    // when the client has no such container.
    unit->SetContainerId(containerId);
    // The kind list holds own units by base category. ProcessPackUnitExit adds the unit again
    // under the same test.
    if (OwnsUnit(*unit))
        RemoveFromKindList(id, unit->GetTemplate()->baseCat);
    kaRenderableUnit* container = FindUnit(containerId);
    if (!container)
        return true;
    unit->HideEffects();
    container->AddInsideUnit(id);
    // The camera cannot go on following a unit that is now hidden, so the selection is cleared,
    // its listeners are told and the follow id is reset.
    if (FollowUnitId == Signed(id)) {
        ClearSelection();
        NotifySelectionChanged();
        SetCameraFollowUnit(kNoUnit);
    }
    RemoveSight(*unit);
    PostUiEvent({WK_UI::kGameUnitEntered, -1, 0, Signed(id), Signed(containerId)});
    return true;
}

// Puts a unit back on the map at the cell the server names, restoring models, sight, effects and
// its place in the kind list. That part runs even when the container is unknown; the occupant
// list, the UI event and the repair check need the container.
bool clClientHandler::ProcessPackUnitExit(kaNetPacket& packet) {
    const uint32_t id = packet.ReadU32();
    const NetPoint cell = packet.ReadPoint();
    const uint32_t containerId = packet.ReadU32();
    kaRenderableUnit* unit = FindUnit(id);
    if (!unit)
        return true;
    // A teleport sends an exit without an enter: what the unit held at its old cell goes first.
    RemoveSight(*unit);
    HideModels(*unit, false);
    // The new cell is set before sight is added, so that the reveal belongs to the place where the
    // unit comes out and not to its old cell.
    unit->SetCellPoint({cell.x, cell.y});
    unit->SetLastReportedCell({cell.x, cell.y});
    // Sight has two parts: the reveal takes the view range as a float, the disc takes it as a
    // whole number of cells.
    if (GivesSight(*unit)) {
        AddSightReveal(*unit, unit->GetViewRange());
        PlaceSightDisc(*unit, {cell.x, cell.y}, kaFloatToInt<unsigned>(unit->GetViewRange()));
    }
    unit->ShowEffects();
    // kNoContainer is a signed constant while the unit stores an unsigned id.
    // ProcessPackUnitUpgrade casts the stored id back to signed before it compares.
    unit->SetContainerId(static_cast<uint32_t>(clUnitCreateInfo::kNoContainer));
    if (OwnsUnit(*unit))
        AddToKindList(id, unit->GetTemplate()->baseCat);
    kaRenderableUnit* container = FindUnit(containerId);
    if (!container)
        return true;
    // The leaving unit must be off the list before the search for builders below, or it would be
    // counted as still inside.
    container->RemoveInsideUnit(id);
    PostUiEvent({WK_UI::kGameUnitLeft, -1, 0, Signed(id), Signed(containerId)});
    // A repair lasts as long as a builder is inside. With two builders, the first to leave changes
    // nothing because the loop finds the other; when the second leaves, none is found and the
    // building goes idle. A leaving unit that is no builder does not start the search.
    if (container->GetState() == StateRepairing && IsBuilder(unit)) {
        bool builderInside = false;
        for (uint32_t i = 0; i < container->GetInsideCount() && !builderInside; ++i)
            builderInside = IsBuilder(FindUnit(container->GetInsideUnit(i)));
        if (!builderInside)
            container->SetState(kStateIdle);
    }
    return true;
}

// Sets the occupants of a container in one go: the container's id, a count, then that many unit
// ids. Units are hidden, stopped and lose their sight as on entering, but no UI event is posted.
bool clClientHandler::ProcessPackUnitOccupants(kaNetPacket& packet) {
    const uint32_t containerId = packet.ReadU32();
    kaRenderableUnit* container = FindUnit(containerId);
    if (!container)
        return true;
    const uint32_t count = packet.ReadU32();
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t id = packet.ReadU32();
        // The id is listed even if the unit is unknown here, so the container's list follows the
        // server's. The id has been read by then, so skipping the unit leaves the next read in the
        // right place.
        container->AddInsideUnit(id);
        kaRenderableUnit* unit = FindUnit(id);
        if (!unit)
            continue;
        unit->SetContainerId(containerId);
        unit->StopMoving(kStopFlag, false);
        unit->SetLastReportedCell(unit->GetCell());
        HideModels(*unit, true);
        RemoveSight(*unit);
    }
    return true;
}

// Cancels an upgrade or a production entry. The packet gives the unit, a queue entry and a flag
// for the whole unit; from these the code works out which unit is affected, which queue holds the
// entry and under which key.
bool clClientHandler::ProcessPackUnitCancel(kaNetPacket& packet) {
    const uint32_t id = packet.ReadU32();
    const uint32_t entry = packet.ReadU32();
    const bool wholeUnit = packet.ReadU8() != 0;
    kaRenderableUnit* unit = FindUnit(id);
    const bool byEntry = !wholeUnit && entry != kNoEntry;
    // An upgrade is queued under the id of the unit being upgraded, a production under its entry
    // number. Without a named entry the unit's own id is the key.
    const uint32_t key = byEntry ? entry : id;
    // A non-negative entry is the id of a unit in training, a negative one a production of the
    // unit itself. For unit 7 and entry 12, the trainee is unit 12 and the key 12; for entry
    // 0xFFFFFFFE, which is -2 when signed, the trainee is unit 7 and the key stays 0xFFFFFFFE.
    kaRenderableUnit* trainee = byEntry && Signed(entry) >= 0 ? FindUnit(entry) : unit;
    if (!trainee)
        return true;
    // Holds the queue position of the removed entry. It stays -1 if there was nothing to remove,
    // and the queue and UI updates below are then skipped.
    int32_t removed = -1;
    // A building holds the entry in its own queue, and its smoke is stopped. A mobile unit's entry
    // sits in the queue of the unit named by the packet, while the training flag is on the
    // trainee.
    if (trainee->IsStatic()) {
        removed = trainee->RemoveQueueEntry(key);
        PlayUnitEventEffect(true, trainee, EventBuildingSmoke, 0, NetPoint::None());
    } else {
        if (unit)
            removed = unit->RemoveQueueEntry(key);
        trainee->SetTraining(false);
    }
    if (removed >= 0) {
        // Progress belongs to the first entry, so removing a later one leaves the running progress
        // alone.
        if (removed == 0)
            RestartProgress(*trainee, 0);
        if (trainee->productionQueue.IsEmpty()) {
            trainee->SetState(kStateIdle);
            trainee->SetTraining(false);
        }
        // The upgrading flag is raised when a production is queued, so it selects the message
        // here. The entry goes out with its sign flipped, as at the end of a production: -2 is
        // sent as 2.
        PostUiEvent(trainee->IsUpgrading()
                        ? WK_UI::Message(WK_UI::kGameProductionFinished, -1, 0, -Signed(entry),
                                         Signed(trainee->GetId()))
                        : WK_UI::Message(WK_UI::kGameUnitChanged, -1, 0, 0, Signed(trainee->GetId())));
    }
    // The server ends a repair that ran out of money this way, with no entry to remove.
    if (wholeUnit && trainee->GetState() == StateRepairing)
        trainee->SetState(kStateIdle);
    if (OwnsUnit(*trainee))
        ShowMessage(kCancelledText, false, CellOf(*trainee));
    return true;
}

// Follows one production through its phases: queued, in progress, done. The fields up to the
// switch are common to them; the progress phase has a duration after them.
bool clClientHandler::ProcessPackProductionQueue(kaNetPacket& packet) {
    const uint32_t phase = packet.ReadU32();
    const uint32_t id = packet.ReadU32();
    kaRenderableUnit* unit = FindUnit(id);
    if (!unit)
        return true;
    const uint32_t produced = packet.ReadU32();
    const uint32_t entry = packet.ReadU32();
    // The value is not used, but it must be read so that the duration in the progress phase is
    // taken from the right position.
    packet.ReadU32();
    switch (phase) {
    case PhaseQueued: {
        unit->SetUpgrading(true);
        unit->SetState(kStateWorking);
        // The position that PushBack returns goes to the UI with the message.
        const int32_t index = unit->productionQueue.PushBack({entry, produced});
        PostUiEvent({WK_UI::kGameProductionQueued, -1, 0, index, Signed(id)});
        break;
    }
    case PhaseProgress:
        RestartProgress(*unit, packet.ReadFloat());
        PostUiEvent({WK_UI::kGameProductionStarted, -1, 0, 0, Signed(id)});
        break;
    case PhaseDone:
        unit->SetUpgrading(false);
        unit->SetState(kStateIdle);
        if (OwnsUnit(*unit))
            ShowMessage(kProducedText, false, CellOf(*unit));
        // The entry is removed by the same number under which the queued phase stored it.
        unit->RemoveQueueEntry(entry);
        if (OwnsUnit(*unit))
            RaiseMusic();
        PostUiEvent({WK_UI::kGameProductionFinished, -1, 0, -Signed(entry), Signed(id)});
        break;
    default:
        break;
    }
    return true;
}

// Follows an upgrade of a unit or building through the same phases. The value read here is the new
// template's id in the done phase, and that phase has further fields that are read only there.
bool clClientHandler::ProcessPackUnitUpgrade(kaNetPacket& packet) {
    const uint32_t phase = packet.ReadU32();
    const uint32_t id = packet.ReadU32();
    const uint8_t owner = packet.ReadU8();
    const uint32_t value = packet.ReadU32();
    const NetPoint cell = packet.ReadPoint();
    kaRenderableUnit* unit = FindUnit(id);
    if (!unit)
        return true;
    if (phase == PhaseQueued) {
        unit->SetTraining(true);
        const auto containerId = static_cast<int32_t>(unit->GetContainerId());
        // A unit inside a container is queued with that container; a unit outside one, such as a
        // building being remodelled, is queued with itself. Either way the key is the id of the
        // unit being upgraded, which is how the entry is found again for removal.
        kaRenderableUnit* queue =
            containerId == clUnitCreateInfo::kNoContainer ? unit : FindUnit(containerId);
        if (queue)
            queue->productionQueue.PushBack({id, value});
        if (IsSelectionOwn())
            PostUiEvent({WK_UI::kGameInsideUnitUpgradeQueued, -1, 0, Signed(value), Signed(id)});
        return true;
    }
    if (phase == PhaseProgress) {
        // Progress is kept on the upgraded unit itself, even when its queue entry is with the
        // container.
        RestartProgress(*unit, packet.ReadFloat());
        if (unit->IsStatic())
            PlayUnitEventEffect(false, unit, EventBuildingSmoke, 0, NetPoint::None());
        if (IsSelectionOwn())
            PostUiEvent({WK_UI::kGameBuildingUpgradeQueued, -1, 0, Signed(value), Signed(id)});
        return true;
    }
    if (phase != PhaseDone)
        return true;
    clUnitCreateInfo info;
    info.owner = owner;
    info.unitId = id;
    info.templateId = value;
    info.cell = cell;
    info.health = packet.ReadFloat();
    info.spirit = packet.ReadFloat();
    // This float is not used; reading it moves on to the container's id behind it.
    packet.ReadFloat();
    info.containerId = static_cast<int32_t>(packet.ReadU32());
    // A building keeps its object and changes template, while a mobile unit is removed and created
    // anew under the same id. After this call `unit` may be gone, so the code below uses
    // `upgraded` and `id`.
    kaRenderableUnit* upgraded =
        unit->IsStatic() ? RemodelBuilding(*unit, info) : RecreateUpgradedUnit(*unit, info);
    if (!upgraded)
        return true;
    upgraded->SetTraining(false);
    if (OwnsUnit(*upgraded))
        RaiseMusic();
    PostUiEvent({WK_UI::kGameUnitChanged, -1, 0, 0, Signed(id)});
    return true;
}

// Turns the building into another type in place, so its id and object stay the same. An unknown
// template is logged and gives null before anything on the building has changed.
kaRenderableUnit* clClientHandler::RemodelBuilding(kaRenderableUnit& building, const clUnitCreateInfo& info) {
    kaUnitTemplateManager* templates = g_main ? g_main->GetUnitTemplates() : nullptr;
    const kaUnitTemplate* remodelled = templates ? templates->FindById(info.templateId) : nullptr;
    if (!remodelled) {
        SC_LOG(app, Error) << "Unit template for unit type " << info.templateId << " not found.";
        return nullptr;
    }
    building.SetTemplate(remodelled);
    building.InitFromTemplate();
    // Health comes after InitFromTemplate, so that the server's value is the one that stands.
    building.SetHealth(info.health);
    // The owner is changed before the ownership test below, so the message goes by the new owner.
    if (building.GetOwner() != info.owner)
        ChangeUnitOwner(building.GetId(), info.owner);
    if (OwnsUnit(building))
        ShowMessage(kRemodelledText, false, CellOf(building));
    building.RemoveQueueEntry(building.GetId());
    // Ends the smoke that the progress phase started; the first argument is true to stop an effect
    // and false to start it.
    PlayUnitEventEffect(true, &building, EventBuildingSmoke, 0, NetPoint::None());
    PlaySound(ObjectiveChannel, "building_remodel", 0, 0, 0, 0);
    return &building;
}

// The upgraded unit stands inside its container, as the unit it replaces did.
kaRenderableUnit* clClientHandler::RecreateUpgradedUnit(kaRenderableUnit& unit,
                                                        const clUnitCreateInfo& upgrade) {
    kaUnitTemplateManager* templates = g_main ? g_main->GetUnitTemplates() : nullptr;
    // The template is checked before the old unit is touched, so an unknown type leaves that unit
    // and its queue entry as they were.
    if (!templates || !templates->FindById(upgrade.templateId)) {
        SC_LOG(app, Error) << "Unit template for unit type " << upgrade.templateId << " not found.";
        return nullptr;
    }
    // The id is copied because `unit` must not be used after RemoveUnit, while the id is needed to
    // find the new unit.
    const uint32_t id = unit.GetId();
    if (kaRenderableUnit* container = FindUnit(unit.GetContainerId()))
        container->RemoveQueueEntry(id);
    clUnitCreateInfo info = upgrade;
    // The packet does not carry these values, so they are taken from the old unit while it still
    // exists.
    info.direction = static_cast<uint8_t>(unit.GetDirection());
    info.historyIndex = static_cast<uint32_t>(unit.GetHistoryIndex());
    info.formerSide = unit.GetSide();
    info.storySide = unit.storySide;
    info.fixedName = false;
    RemoveUnit(id, RemoveAtOnce, false);
    if (!CreateUnit(info))
        return nullptr;
    kaRenderableUnit* created = FindUnit(id);
    // The new unit is inside the container, so its models are hidden until an exit packet shows
    // them.
    HideModels(*created, true);
    if (OwnsUnit(*created))
        ShowMessage(kUpgradedText, false, info.cell);
    PlaySound(ObjectiveChannel, "unit_upgrade_finished", 0, 0, 0, 0);
    return created;
}

// A production index counts only within the "canprod" list of a container that the client knows.
bool clClientHandler::ProcessPackUnitItemAdd(kaNetPacket& packet) {
    const uint32_t id = packet.ReadU32();
    const uint32_t itemTemplateId = packet.ReadU32();
    const uint32_t slot = packet.ReadU32();
    const uint32_t value = packet.ReadU32();
    kaRenderableUnit* unit = FindUnit(id);
    if (!unit || slot >= clPlayerInfo::kItemSlots)
        return true;
    const kaRenderableUnit* container = FindUnit(unit->GetContainerId());
    // With five entries in the list, value 4 is kept as index 4, while value 5 is out of range and
    // becomes -1, as does any value when the container is unknown.
    const bool known =
        container && container->GetTemplate() && value < container->GetTemplate()->canProd.GetCount();
    const int32_t index = known ? Signed(value) : -1;
    unit->AddItem(slot, itemTemplateId, index);
    SC_LOG(app, Debug) << "cl: Item " << itemTemplateId << " added in slot " << slot;
    PostUiEvent({WK_UI::kGameProductionDelayed, -1, 0, index, Signed(id)});
    return true;
}

bool clClientHandler::ProcessPackUnitItemTimer(kaNetPacket& packet) {
    kaRenderableUnit* unit = FindUnit(packet.ReadU32());
    if (!unit)
        return true;
    const uint32_t slot = packet.ReadU32();
    const float duration = packet.ReadFloat();
    // The slot is checked against the limit first, so GetItem is not asked for a slot out of
    // range. A timer for an empty slot is ignored.
    if (slot < clPlayerInfo::kItemSlots && unit->GetItem(slot))
        unit->UseItem(slot, duration);
    return true;
}

bool clClientHandler::ProcessPackUnitItemRemove(kaNetPacket& packet) {
    kaRenderableUnit* unit = FindUnit(packet.ReadU32());
    if (!unit)
        return true;
    const uint32_t slot = packet.ReadU32();
    if (slot < clPlayerInfo::kItemSlots && unit->GetItem(slot))
        unit->RemoveItem(slot);
    return true;
}

bool clClientHandler::ProcessPackItemSlotFilled(kaNetPacket& packet) {
    OnItemSlotFilled(packet.ReadU32());
    return true;
}

bool clClientHandler::ProcessPackItemSlotCleared(kaNetPacket& packet) {
    OnItemSlotCleared(packet.ReadU32());
    return true;
}

bool clClientHandler::ProcessPackAbilityEffectStart(kaNetPacket& packet) {
    const uint32_t id = packet.ReadU32();
    const std::string name = packet.ReadString();
    // The order in which call arguments are evaluated is not fixed in C++, so the earlier fields
    // are read into locals and one read at most is left inside the call.
    const uint32_t target = packet.ReadU32();
    StartUnitAbility(name, target, packet.ReadPoint(), id);
    return true;
}

bool clClientHandler::ProcessPackAbilityEffectStop(kaNetPacket& packet) {
    const uint32_t id = packet.ReadU32();
    const std::string name = packet.ReadString();
    const uint32_t target = packet.ReadU32();
    StopUnitAbility(name, target, packet.ReadPoint(), id);
    return true;
}

// Brings an ability's running state in line with the server: the time left active, the cooldown
// left and whether it has finished. Each field goes into a local in packet order, since the call
// takes them in another order.
bool clClientHandler::ProcessPackAbilityState(kaNetPacket& packet) {
    const uint32_t id = packet.ReadU32();
    const std::string name = packet.ReadString();
    const uint32_t target = packet.ReadU32();
    const NetPoint cell = packet.ReadPoint();
    const float activeLeft = packet.ReadFloat();
    const float cooldownLeft = packet.ReadFloat();
    const uint32_t value = packet.ReadU32();
    const bool finished = packet.ReadU8() != 0;
    SyncUnitAbility(name, activeLeft, cooldownLeft, value, target, cell, finished, id);
    return true;
}
