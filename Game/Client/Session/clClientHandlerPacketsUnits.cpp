// World packets about units appearing, changing and leaving, their movement, combat, attributes and
// flags.
#include "Game/Client/Session/clClientHandler.h"

#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Client/Units/kaUnitMovePacket.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Stockpile/Log.h"

#include <cmath>

namespace {

// Directions 0..7 index the eight-way tables; a step code of 8 or more starts a run of code - 5 steps.
constexpr uint32_t kDirections = 8;
constexpr uint32_t kStopFlag = 1;
constexpr float kSpiritRoundingPoint = 50.0f;
// World units above the ground of a unit that lands on something.
constexpr float kLandedOnTopOffset = 30.0f;
// Slot 0 owns the population. ProcessPackUnitReplace compares the old and new owner with it to
// tell a recruited unit from one that has left the player.
constexpr uint8_t kPopulationSlot = 0;
constexpr uint32_t kUnitLeftToPopulationText = 32;
constexpr int kRecruitedVoice = 6;
constexpr int kAttachedVoice = 33;
constexpr int kShotVoice = 12;
// The catalogue texts of influences that begin and end on an own unit, by kind.
constexpr struct { uint32_t began, ended; } kInfluenceTexts[] = {{90, 91}, {94, 95}, {92, 93}};

// The attribute kinds of PackUnitAttribute.
enum UnitAttribute : uint8_t {
    // The packet's attribute byte is compared with these values, which count up from 0 here to 8
    // for ViewRange. Moving or inserting an entry would give the later bytes another meaning.
    HitPoints,
    Damage,
    AttackTime,
    Experience,
    Spirit,
    Armour,
    Speed,
    SpeedFactor,
    ViewRange
};

} // namespace

bool clClientHandler::ProcessPackUnitAttach(kaNetPacket& packet) {
    // Owner and template are read into locals first, because the order of reads inside one
    // argument list is not fixed. One read is left for the call.
    const uint8_t owner = packet.ReadU8();
    const uint32_t templateId = packet.ReadU32();
    AttachUnit(owner, templateId, packet.ReadU32(), 0.0f);
    return true;
}

// Creates a unit from the packet's fields. Health and spirit are not among them, so they stay as
// clUnitCreateInfo sets them.
bool clClientHandler::ProcessPackUnitCreate(kaNetPacket& packet) {
    clUnitCreateInfo info;
    info.owner = packet.ReadU8();
    info.unitId = packet.ReadU32();
    info.templateId = packet.ReadU32();
    info.cell = packet.ReadPoint();
    info.direction = packet.ReadU8();
    info.historyIndex = packet.ReadU32();
    info.formerSide = packet.ReadU8();
    info.storySide = packet.ReadU8();
    // The direction indexes the eight-way tables.
    if (info.direction >= kDirections)
        return false;
    // The result is not used: if no unit could be created, the packet still counts as handled.
    CreateUnit(info);
    return true;
}

bool clClientHandler::ProcessPackUnitMove(kaNetPacket& packet) {
    const uint32_t id = packet.ReadU32();
    kaRenderableUnit* unit = FindUnit(id);
    if (!unit) {
        SC_LOG(app, Debug) << "clClientNet::ProcessPackUnitMove: Unit not found: " << id;
        return true;
    }
    // The id is already consumed, so the callee goes on reading at the movement data, and its
    // result becomes this handler's result.
    return ApplyUnitMovePacket(*unit, id, packet);
}

bool clClientHandler::ProcessPackUnitStop(kaNetPacket& packet) {
    const uint32_t id = packet.ReadU32();
    kaRenderableUnit* unit = FindUnit(id);
    if (!unit) {
        SC_LOG(app, Debug) << "clClientNet::ProcessPackUnitStop: Unit not found: " << id;
        return true;
    }
    ApplyUnitStopPacket(*unit, packet);
    return true;
}

bool clClientHandler::ProcessPackUnitResetPath(kaNetPacket& packet) {
    const uint32_t id = packet.ReadU32();
    kaRenderableUnit* unit = FindUnit(id);
    if (!unit) {
        SC_LOG(app, Debug) << "clClientNet::ProcessPackUnitResetPath: Unit not found: " << id;
        return true;
    }
    unit->ClearPath();
    return true;
}

bool clClientHandler::ProcessPackUnitChanged(kaNetPacket& packet) {
    const uint32_t id = packet.ReadU32();
    // The id is read in a statement of its own so that it surely comes before the owner.
    ChangeUnitOwner(id, packet.ReadU8());
    return true;
}

bool clClientHandler::ProcessPackUnitRemove(kaNetPacket& packet) {
    // A zero in the first byte means there is nothing to remove, and the rest of the packet is
    // left unread.
    if (packet.ReadU8() == 0)
        return true;
    const uint32_t id = packet.ReadU32();
    const bool flag = packet.ReadU8() != 0;
    kaRenderableUnit* unit = FindUnit(id);
    // A building's model is turned grey and see-through before the removal, while the unit still
    // gives access to it. For a mobile or unknown unit the pointer is null and the step is
    // skipped.
    if (wkIEntity* model = unit && unit->IsStatic() ? unit->GetModel() : nullptr) {
        model->SetProperty(kEntityBlendMode, kBlendSeeThrough);
        model->SetColour({0.5f, 0.5f, 0.5f, 1.0f});
    }
    DeselectUnit(static_cast<int32_t>(id));
    // The flag chooses between removal at once and removal that leaves a corpse.
    RemoveUnit(id, flag ? RemoveAtOnce : RemoveToCorpse, false);
    return true;
}

// Swaps a unit for a new one with the same id, for example when its owner changes. What the packet
// lacks is copied from the old unit; if the client does not know the old unit, the new one is
// created from the packet's data alone.
bool clClientHandler::ProcessPackUnitReplace(kaNetPacket& packet) {
    clUnitCreateInfo info;
    info.unitId = packet.ReadU32();
    info.owner = packet.ReadU8();
    info.templateId = packet.ReadU32();
    info.cell = packet.ReadPoint();
    info.health = packet.ReadFloat();
    info.spirit = packet.ReadFloat();
    // This float is read and dropped.
    packet.ReadFloat();
    // Minus one stands for no history index and remains if there is no old unit to copy from.
    info.historyIndex = static_cast<uint32_t>(-1);
    float angle = 0;
    bool recruited = false;
    if (kaRenderableUnit* old = FindUnit(info.unitId)) {
        // Everything needed from the old unit is copied before RemoveUnit below, since `old` must
        // not be used after it. The angle is kept apart because the create info has just the
        // eight-way direction.
        angle = old->GetAngle();
        info.direction = static_cast<uint8_t>(old->GetDirection());
        info.historyIndex = static_cast<uint32_t>(old->GetHistoryIndex());
        info.fixedName = old->IsHeroStory();
        info.formerSide = old->GetSide();
        info.storySide = old->storySide;
        DeselectUnit(static_cast<int32_t>(info.unitId));
        // If the local slot is 2, a change from 0 to 2 sets `recruited` and later plays the voice,
        // while a change from 2 to 0 shows the message here. A change from 0 to 0 shows no
        // message.
        recruited = old->GetOwner() == kPopulationSlot;
        if (!recruited && info.owner == kPopulationSlot && old->GetOwner() == LocalSlot)
            ShowMessage(kUnitLeftToPopulationText, false, {old->GetCell().x, old->GetCell().y});
        // The old unit has to go before CreateUnit, because the new one takes the same id.
        RemoveUnit(info.unitId, RemoveAtOnce, false);
    }
    // Without its template or model no unit takes the old one's place.
    if (!CreateUnit(info))
        return true;
    kaRenderableUnit* unit = FindUnit(info.unitId);
    // The exact angle is restored after creation, so the new unit faces the way the old one did
    // and not just the nearest of eight directions.
    unit->SetAngle(angle);
    PlayUnitEventEffect(false, unit, EventConversion, 0, NetPoint::None());
    if (OwnsUnit(*unit)) {
        if (recruited)
            PlayUnitVoice(info.unitId, kRecruitedVoice);
        RaiseMusic();
    }
    return true;
}

// Replaces an attached unit under the same id and carries its selection over, so that the player's
// selection outlasts the swap.
bool clClientHandler::ProcessPackUnitAttachReplace(kaNetPacket& packet) {
    const uint8_t owner = packet.ReadU8();
    const uint32_t templateId = packet.ReadU32();
    const uint32_t id = packet.ReadU32();
    const float value = packet.ReadFloat();
    bool selected = false;
    if (kaRenderableUnit* old = FindUnit(id)) {
        selected = old->IsSelected();
        // The old unit is deselected before it is removed; the local flag remembers the selection
        // for its successor.
        old->SetSelected(false);
    }
    RemoveUnit(id, RemoveAtOnce, true);
    if (!AttachUnit(owner, templateId, id, value))
        return true;
    // The mark goes on the new object, which has to be looked up again by id.
    if (selected)
        FindUnit(id)->SetSelected(true);
    if (owner == LocalSlot)
        PlayUnitVoice(id, kAttachedVoice);
    // The notice comes last, when the new unit exists and has its selection mark.
    NotifySelectionChanged();
    return true;
}

// Sets one named ability value on the unit. The name is read into a local first so that it is
// taken from the packet before the value.
bool clClientHandler::ProcessPackUnitRecruit(kaNetPacket& packet) {
    kaRenderableUnit* unit = FindUnit(packet.ReadU32());
    if (!unit)
        return true;
    const std::string name = packet.ReadString();
    unit->SetAbilityValue(name, packet.ReadU32());
    return true;
}

bool clClientHandler::ProcessPackUnitAttack(kaNetPacket& packet) {
    const uint32_t attackerId = packet.ReadU32();
    const uint32_t targetId = packet.ReadU32();
    // A unit cannot attack itself; such a packet is dropped before its cell is read.
    if (attackerId == targetId)
        return true;
    const NetPoint cell = packet.ReadPoint();
    kaRenderableUnit* attacker = FindUnit(attackerId);
    kaRenderableUnit* target = FindUnit(targetId);
    if (!attacker || !target)
        return true;
    // The server decides where the attacker stands. If the client shows it in another cell, it is
    // stopped and placed there before the attack begins; if the cells agree, its movement is not
    // interrupted here.
    if (attacker->GetCell() != UnitCell{cell.x, cell.y}) {
        attacker->StopMoving(kStopFlag, true);
        attacker->SetCellPoint({cell.x, cell.y});
    }
    attacker->BeginAttack(target);
    return true;
}

bool clClientHandler::ProcessPackUnitShot(kaNetPacket& packet) {
    const uint32_t id = packet.ReadU32();
    if (kaRenderableUnit* unit = FindUnit(id)) {
        // The voice and the effects need the attacker alone, so the packet names no target.
        PlayUnitVoice(id, kShotVoice);
        unit->PlayAttackEffects();
    }
    return true;
}

bool clClientHandler::ProcessPackUnitBurst(kaNetPacket& packet) {
    if (kaRenderableUnit* unit = FindUnit(packet.ReadU32()))
        unit->EndAttack();
    return true;
}

// The bytes are: the unit lifts off, the move is done, and it lands on something.
bool clClientHandler::ProcessPackUnitLand(kaNetPacket& packet) {
    kaRenderableUnit* unit = FindUnit(packet.ReadU32());
    if (!unit)
        return true;
    const bool lift = packet.ReadU8() != 0;
    // The byte for the finished move is not used, but it has to be read to reach the landing byte
    // after it.
    packet.ReadU8();
    const bool occupied = packet.ReadU8() != 0;
    unit->SetLanded(!lift);
    // The offset is written on each packet, so a unit that last stood on something drops back to 0
    // when the place is free.
    unit->landingOffset = occupied ? kLandedOnTopOffset : 0.0f;
    return true;
}

// Sets one attribute to the value sent, which replaces the old value and is not added to it. An
// attribute byte outside the known kinds changes nothing.
bool clClientHandler::ProcessPackUnitAttribute(kaNetPacket& packet) {
    kaRenderableUnit* unit = FindUnit(packet.ReadU32());
    if (!unit)
        return true;
    const uint8_t attribute = packet.ReadU8();
    const float value = packet.ReadFloat();
    switch (attribute) {
    case HitPoints:
        unit->SetHealth(value);
        break;
    case Damage:
        unit->SetDamage(value);
        break;
    case AttackTime:
        unit->SetAttackTime(value);
        break;
    case Experience:
        unit->SetExperience(value);
        break;
    case Spirit:
        // Spirit is shown as a whole number, rounded away from the middle: 50.2 becomes 51, 49.8
        // becomes 49, and exactly 50 stays 50.
        unit->SetSpirit(value > kSpiritRoundingPoint ? std::ceil(value) : std::floor(value));
        break;
    case Armour:
        unit->SetArmor(value);
        break;
    case Speed:
        // Both speeds are set, so the current speed and the walking speed agree after the change.
        unit->SetSpeed(value);
        unit->SetWalkSpeed(value);
        break;
    case SpeedFactor:
        unit->SetSpeedFactor(value);
        break;
    case ViewRange:
        unit->SetViewRange(value);
        break;
    default:
        break;
    }
    return true;
}

bool clClientHandler::ProcessPackInfluenceState(kaNetPacket& packet) {
    kaRenderableUnit* unit = FindUnit(packet.ReadU32());
    if (!unit)
        return true;
    const uint8_t kind = packet.ReadU8();
    const bool active = packet.ReadU8() != 0;
    // The display flags have one bit for each of the 16 influence kinds.
    if (kind >= kaRenderableUnit::kDisplayFlags)
        return true;
    // The kind is used as a bit number, which is why it was checked against the limit first.
    unit->SetVisualFlag(kind, active);
    // The first argument means stop, hence the negation: an influence that begins starts the
    // effect, one that ends stops it.
    PlayUnitEventEffect(!active, unit, EventInfluence, kind, NetPoint::None());
    // The text table covers kinds 0 to 2, fewer than there are flags, so the kind is checked again
    // here. Kind 1 shows text 94 when it begins and 95 when it ends; kind 3 changes the flag and
    // the effect but shows no text.
    if (OwnsUnit(*unit) && kind < std::size(kInfluenceTexts)) {
        const UnitCell cell = unit->GetCell();
        ShowMessage(active ? kInfluenceTexts[kind].began : kInfluenceTexts[kind].ended, false,
                    {cell.x, cell.y});
    }
    return true;
}

// Puts the unit into the repairing state. It goes idle again when the last builder leaves it or
// when a cancel for the whole unit arrives.
bool clClientHandler::ProcessPackUnitRepair(kaNetPacket& packet) {
    if (kaRenderableUnit* unit = FindUnit(packet.ReadU32()))
        unit->SetState(StateRepairing);
    return true;
}

// The selection display shows the change at once.
bool clClientHandler::ProcessPackUnitAutoAbilities(kaNetPacket& packet) {
    kaRenderableUnit* unit = FindUnit(packet.ReadU32());
    if (!unit)
        return true;
    unit->SetAutoAbilities(packet.ReadU8() != 0);
    // The UI is sent a selection message for the unit it already shows, which makes it take up the
    // new setting. Without a main object, UI or main window, the unit's flag is still set and the
    // message is left out.
    WK_UI::GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    if (WK_UI::MainIngameWnd* window = ui ? ui->GetMainWindow() : nullptr)
        ui->HandleMessage({WK_UI::kGameUnitSelected, -1, 0, 0, window->shownUnitId});
    return true;
}

bool clClientHandler::ProcessPackUnitAggressive(kaNetPacket& packet) {
    kaRenderableUnit* unit = FindUnit(packet.ReadU32());
    if (!unit)
        return true;
    // The flag is set before the message, so the display that the message refreshes reads the new
    // value.
    unit->SetAggressive(packet.ReadU8() != 0);
    WK_UI::GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    if (WK_UI::MainIngameWnd* window = ui ? ui->GetMainWindow() : nullptr)
        ui->HandleMessage({WK_UI::kGameUnitSelected, -1, 0, 0, window->shownUnitId});
    return true;
}

bool clClientHandler::ProcessPackRallyPoint(kaNetPacket& packet) {
    kaRenderableUnit* unit = FindUnit(packet.ReadU32());
    if (!unit)
        return true;
    const NetPoint cell = packet.ReadPoint();
    unit->SetRallyCell({cell.x, cell.y});
    return true;
}

bool clClientHandler::ProcessPackRallyTarget(kaNetPacket& packet) {
    kaRenderableUnit* unit = FindUnit(packet.ReadU32());
    // The target is kept as an id and is not looked up here, so it need not be known to the client
    // when the packet arrives.
    if (unit)
        unit->SetRallyUnit(packet.ReadU32());
    return true;
}
