// Units from the server's data: creation, binding to a map object, removal, a change of owner, the kind
// lists of own units and the world effects of a unit's life.
#include "Game/Client/Session/clClientHandler.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIEffectManager.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIMap.h"
#include "Engine/Api/wkIWorld.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Common/Util/kaFloatToInt.h"
#include "Stockpile/Log.h"

#include <cmath>

namespace {

// Goes into AddSightReveal alone. PlaceSightDisc gets the bare view range, so a unit that sees 7
// cells reveals with 9.
constexpr float kRevealMargin = 2.0f; // cells beyond the view range
// Spirit at or below this is rounded down, above it up.
constexpr float kSpiritRoundingPoint = 50.0f;
// A corpse fades out over this time once it has stayed.
constexpr uint32_t kCorpseFadeMs = 3000;
// Death effects placed at the model rise this far above it (world units).
constexpr float kDeathEffectRise = 8.0f;
constexpr float kVehicleDeathEffectRise = 15.0f;

// The baseCat must match exactly, case included, and the list value is the index into KindLists. A
// unit whose baseCat is not here stands in no kind list.
constexpr struct {
    const char* baseCat;
    int list;
} kKindLists[] = {
    {"Friend", clClientHandler::FriendList},
    {"Builder", clClientHandler::BuilderList},
    {"Recruiter", clClientHandler::RecruiterList},
};

bool IsSpecialBase(const std::string& baseType) {
    return baseType == "Special" || baseType == "Divine" || baseType == "Demon";
}

// Side 2 alone gives the evil name. A death on side 0 therefore plays the good effect, while a
// birth on side 0 never comes here.
const char* BySide(uint8_t side, const char* good, const char* evil) {
    return side == 2 ? evil : good;
}

unsigned ViewCells(const kaRenderableUnit& unit) {
    return kaFloatToInt<unsigned>(unit.GetViewRange());
}

// For example 49.9 becomes 49, 50 stays 50 and 50.1 becomes 51. A spirit of 0.5 becomes 0.
float RoundSpirit(float spirit) {
    return spirit > kSpiritRoundingPoint ? std::ceil(spirit) : std::floor(spirit);
}

// Null, with the same log line, both for an unknown id and while the program or its template
// manager does not exist, so callers test just the result.
const kaUnitTemplate* FindTemplate(uint32_t templateId) {
    kaUnitTemplateManager* templates = g_main ? g_main->GetUnitTemplates() : nullptr;
    const kaUnitTemplate* found = templates ? templates->FindById(templateId) : nullptr;
    if (!found) {
        SC_LOG(app, Error) << "Unit template for unit type " << templateId << " not found.";
    }
    return found;
}

} // namespace

// Without a running UI the message is dropped and not kept for later.
void clClientHandler::PostUiEvent(const WK_UI::Message& message) {
    if (WK_UI::GameUI* ui = g_main ? g_main->GetGameUI() : nullptr)
        ui->PostMessage(message);
}

// The result points into the handler's own KindLists. Null means a kind that is not listed, which
// both callers take as nothing to do.
kaArray<uint32_t>* clClientHandler::KindListOf(const std::string& baseCat) {
    for (const auto& kind : kKindLists)
        if (baseCat == kind.baseCat)
            return &KindLists[kind.list];
    return nullptr;
}

void clClientHandler::AddToKindList(uint32_t unitId, const std::string& baseCat) {
    if (kaArray<uint32_t>* list = KindListOf(baseCat))
        list->AddUnique(unitId);
}

// The index stays signed until it is tested: -1 stands for a missing list as well as a missing
// unit, and would turn into a huge position if it were cast first.
void clClientHandler::RemoveFromKindList(uint32_t unitId, const std::string& baseCat) {
    kaArray<uint32_t>* list = KindListOf(baseCat);
    const int32_t at = list ? list->IndexOf(unitId) : -1;
    if (at >= 0)
        list->RemoveAt(static_cast<uint32_t>(at));
}

// Own units and their riders show behind buildings.
void clClientHandler::MarkOwnUnit(kaRenderableUnit& unit) {
    for (wkIEntity* model : {unit.GetModel(), unit.GetRider()})
        if (model)
            model->SetProperty(kEntityOwnUnit, 1);
    AddToKindList(unit.GetId(), unit.GetTemplate()->baseCat);
}

// Units owns the unit, and the player's record holds a bare pointer to the same object. Whoever
// takes a unit out of Units must also erase it from its player. Callers rule out a used id first,
// because the assignment to Units would destroy the unit that is there.
void clClientHandler::InsertUnit(std::unique_ptr<kaRenderableUnit> unit, uint8_t owner) {
    const uint32_t id = unit->GetId();
    if (clPlayerInfo* player = FindPlayer(owner))
        player->units[id] = unit.get();
    Units[id] = std::move(unit);
}

// Everything that can fail comes before InsertUnit, so a false return leaves nothing registered.
// Sight and the birth effect follow once the unit is listed.
bool clClientHandler::CreateUnit(const clUnitCreateInfo& info) {
    const kaUnitTemplate* unitTemplate = FindTemplate(info.templateId);
    if (!unitTemplate)
        return false;
    // A second unit of the id is not made at all: it would take the first one's place on the map.
    if (Units.count(info.unitId) != 0) {
        SC_LOG(app, Error) << "Failed to add unit to list, duplicated ID: " << info.unitId << ".";
        return false;
    }
    std::unique_ptr<kaRenderableUnit> created;
    // The constructor reports a missing model by exception, which turns into a plain false here.
    // Other exceptions pass through.
    try {
        created = std::make_unique<kaRenderableUnit>(unitTemplate, Core, nullptr);
    } catch (const kaMissingModelError&) {
        return false;
    }
    kaRenderableUnit& unit = *created;
    unit.SetId(info.unitId);
    if (info.owner == LocalSlot)
        MarkOwnUnit(unit);
    // RemoveUnit leaves FollowUnitId alone, and UpdateFollowCamera clears it only when it next
    // runs. If the id is used again before that, the camera would go on to follow the new unit.
    if (FollowUnitId == static_cast<int32_t>(info.unitId))
        SetCameraFollowUnit(kStopFollowing);
    unit.SetDirection(info.direction);
    unit.SetMap(Map ? Map->GetMap() : nullptr);
    unit.SetCellPoint({info.cell.x, info.cell.y});
    // Health of 0 or less is not applied, and the unit keeps what it was constructed with.
    if (info.health > 0)
        unit.SetHealth(info.health);
    // A spirit of 0 is applied, a negative one is not, and a template without spirit ignores the
    // value altogether.
    if (unitTemplate->spirit > 0 && info.spirit >= 0)
        unit.SetSpirit(RoundSpirit(info.spirit));
    // The side comes from the owner's record, or is 0 without one. It has to be set before the
    // story text and the birth effect, which both read it.
    unit.SetOwner(info.owner);
    const clPlayerInfo* player = FindPlayer(info.owner);
    unit.SetSide(player ? player->side : 0);
    const bool fixedName = info.fixedName || !unitTemplate->forcedName.empty();
    unit.SetHeroStory(fixedName);
    unit.formerSide = info.formerSide;
    // kNoSide means the unit's own side, so this has to come after SetSide.
    const uint8_t storySide = info.storySide == clUnitCreateInfo::kNoSide ? unit.GetSide() : info.storySide;
    unit.GetStoryText(static_cast<int32_t>(info.historyIndex), info.formerSide, storySide, fixedName);
    unit.SetContainerId(static_cast<uint32_t>(info.containerId));
    // An id that is still in the selection from before is taken out, so the new unit starts
    // unselected.
    const int32_t selected = Selection.IndexOf(info.unitId);
    if (selected >= 0) {
        Selection.RemoveAt(static_cast<uint32_t>(selected));
        unit.SetSelected(false);
    }
    if (wkIEntity* model = unit.GetModel())
        model->SetProperty(kEntityCastsShadow, 1);
    // The move passes on ownership, not the object: `created` is empty from here on, but the
    // reference `unit` stays valid.
    InsertUnit(std::move(created), info.owner);
    // A unit made inside a building (an upgrade) gets its sight when it comes out.
    if (GivesSight(unit) && info.containerId == clUnitCreateInfo::kNoContainer) {
        AddSightReveal(unit, unit.GetViewRange() + kRevealMargin);
        // A unit that arrives without health gets the reveal above, but no disc and no reported
        // cell.
        if (info.health > 0) {
            PlaceSightDisc(unit, unit.GetCell(), ViewCells(unit));
            unit.SetLastReportedCell(unit.GetCell());
        }
    }
    PlayUnitEventEffect(false, &unit, EventBirth, 0, NetPoint::None());
    return true;
}

// Makes a unit for an object that is already on the map under the same id. The object is handed to
// the constructor, where CreateUnit passes null, and no cell or direction is set here. No birth
// effect plays.
bool clClientHandler::AttachUnit(uint8_t owner, uint32_t templateId, uint32_t unitId, float health) {
    const kaUnitTemplate* unitTemplate = FindTemplate(templateId);
    if (!unitTemplate)
        return false;
    wkIMap* map = Map ? Map->GetMap() : nullptr;
    wkIEntity* object = map ? map->GetObjectById(unitId) : nullptr;
    if (!object) {
        SC_LOG(app, Error) << "Mesh with id " << unitId << "for attaching unit was not found.";
        return false;
    }
    // The object already has its unit.
    if (Units.count(unitId) != 0)
        return false;
    std::unique_ptr<kaRenderableUnit> created;
    try {
        created = std::make_unique<kaRenderableUnit>(unitTemplate, Core, object);
    } catch (const kaMissingModelError&) {
        return false;
    }
    kaRenderableUnit& unit = *created;
    unit.SetId(unitId);
    unit.SetMap(map);
    unit.SetOwner(owner);
    const clPlayerInfo* player = FindPlayer(owner);
    unit.SetSide(player ? player->side : 0);
    if (health > 0)
        unit.SetHealth(health);
    InsertUnit(std::move(created), owner);
    if (GivesSight(unit))
        AddSightReveal(unit, unit.GetViewRange() + kRevealMargin);
    return true;
}

// The unit stays in Units while its sight, its effects and the other units' ties to it are dealt
// with. OnRemove comes last, when neither Units nor the player's record lists the unit any more,
// and the object is destroyed on return. An unknown id does nothing.
void clClientHandler::RemoveUnit(uint32_t unitId, int removal, bool effectFlag) {
    const auto found = Units.find(unitId);
    if (found == Units.end())
        return;
    kaRenderableUnit& unit = *found->second;
    if (unit.GetOwner() == LocalSlot) {
        RemoveUnitFromGroups(unitId);
        RemoveFromKindList(unitId, unit.GetTemplate()->baseCat);
        PostUiEvent({WK_UI::kGameUnitRemoved, -1, 0, static_cast<int32_t>(unitId), unit.IsStatic() ? 1 : 0});
    }
    // Whatever the unit holds, and only that: a unit inside a building holds nothing.
    RemoveSight(unit);
    // OnUnitRemoved must not add to or erase from Units, since this loop is walking the map.
    for (auto& [id, other] : Units)
        if (id != unitId)
            other->OnUnitRemoved(unitId);
    // Has to come before the death effect: AttachEffect registers a building's death effect with
    // the unit, and stopping afterwards would end that one too.
    unit.StopAllEffects();
    PlayUnitEventEffect(effectFlag, &unit, EventDeath, 0, NetPoint::None());
    // Taking the pointer out first keeps erase from destroying the unit, which is still needed for
    // its owner and for OnRemove. After the erase, `found` is no longer valid.
    std::unique_ptr<kaRenderableUnit> removed = std::move(found->second);
    Units.erase(found);
    if (clPlayerInfo* player = FindPlayer(removed->GetOwner()))
        player->units.erase(unitId);
    removed->OnRemove(removal == RemoveAtOnce);
}

// The unit and the records of both owners must exist, otherwise nothing changes at all.
void clClientHandler::ChangeUnitOwner(uint32_t unitId, uint8_t newOwner) {
    kaRenderableUnit* unit = FindUnit(unitId);
    clPlayerInfo* oldPlayer = unit ? FindPlayer(unit->GetOwner()) : nullptr;
    clPlayerInfo* newPlayer = FindPlayer(newOwner);
    if (!unit || !oldPlayer || !newPlayer)
        return;
    unit->SetOwner(newOwner);
    // As at its creation, a unit is of its owner's side, also when it was handed across sides.
    unit->SetSide(newPlayer->side);
    // Erasing before inserting keeps the unit listed even when the old and the new owner are the
    // same player.
    oldPlayer->units.erase(unitId);
    newPlayer->units[unitId] = unit;
    // The old sight goes first, then GivesSight is asked again about the unit with its new owner
    // and side. The container id is stored unsigned, so it is cast back to compare with
    // kNoContainer.
    if (FogEnabled) {
        RemoveSight(*unit);
        if (GivesSight(*unit) &&
            static_cast<int32_t>(unit->GetContainerId()) == clUnitCreateInfo::kNoContainer) {
            AddSightReveal(*unit, unit->GetViewRange() + kRevealMargin);
            PlaceSightDisc(*unit, unit->GetCell(), ViewCells(*unit));
            unit->SetLastReportedCell(unit->GetCell());
        }
    }
    if (newOwner == LocalSlot)
        MarkOwnUnit(*unit);
    // The id travels in the last field here, while kGameUnitRemoved carries it in the one before
    // and uses the last for the static flag.
    PostUiEvent({WK_UI::kGameUnitChanged, -1, 0, 0, static_cast<int32_t>(unitId)});
}

// Takes over the model and stamps it with the clock that UpdateCorpses reads. Started at 1000 with
// a stay of 5000, a corpse begins to fade after 6000 and is gone after 9000.
void clClientHandler::AddCorpse(bool skip, wkOwned<wkIEntity> model, uint32_t stayMs) {
    if (skip || !model)
        return;
    clCorpse* corpse = Corpses.AppendSlot();
    corpse->startMs = GameNowMs();
    corpse->model = std::move(model);
    corpse->stayMs = stayMs;
    corpse->fadeMs = kCorpseFadeMs;
}

// Any result other than kNoEffect proves that core, device and effect manager exist, which is why
// the callers then fetch the manager without testing again.
int32_t clClientHandler::CreateEffect(const std::string& name) {
    wkIGraphicsDevice* device = Core ? Core->GetGraphicsDevice() : nullptr;
    wkIEffectManager* effects = device ? device->GetEffectManager() : nullptr;
    return effects ? effects->Create(name) : kNoEffect;
}

// The handle is stored on the unit with its name, so that StopEffectsByName can find it later.
// Without a model no effect is created.
void clClientHandler::AttachEffect(kaRenderableUnit& unit, const std::string& name) {
    wkIEntity* model = unit.GetModel();
    const int32_t effect = model ? CreateEffect(name) : kNoEffect;
    if (effect == kNoEffect)
        return;
    wkIEffectManager* effects = Core->GetGraphicsDevice()->GetEffectManager();
    effects->Place(effect, EffectOnEntity, model);
    unit.AddEffectHandle(effect, name);
    effects->Start(effect);
}

// The handle is not kept anywhere, so an effect started here cannot be stopped by name later.
void clClientHandler::PlaceEffect(const std::string& name, const wkPoint3& at) {
    const int32_t effect = CreateEffect(name);
    if (effect == kNoEffect)
        return;
    wkIEffectManager* effects = Core->GetGraphicsDevice()->GetEffectManager();
    effects->Place(effect, EffectAtPoint, at);
    effects->Start(effect);
}

// Side 0 is decided before the base type and is the one case that asks the fog: its smoke needs a
// visible cell or fog turned off. GetVisibility takes the row (y) first. Base types not named here
// have no birth effect.
void clClientHandler::PlayBirthEffect(kaRenderableUnit& unit) {
    const std::string& base = unit.GetTemplate()->baseType;
    const uint8_t side = unit.GetSide();
    if (side == 0) {
        const UnitCell cell = unit.GetCell();
        if (!FogEnabled || GetVisibility(cell.y, cell.x) > 0)
            AttachEffect(unit, "ConversionSmoke");
    } else if (IsSpecialBase(base)) {
        AttachEffect(unit, BySide(side, "BirthSpecialGood", "BirthSpecialEvil"));
    } else if (base == "Angel") {
        AttachEffect(unit, BySide(side, "BirthAngelGood", "BirthAngelEvil"));
    } else if (base == "Widow") {
        AttachEffect(unit, BySide(side, "BirthWidowGood", "BirthWidowEvil"));
    }
}

// The first match wins: base type, then vehicle, then scroll. These effects are placed at a point
// and do not hang on the unit, which is about to go. Static units with none of these get an effect
// on their model, and the rest get nothing.
void clClientHandler::PlayDeathEffect(bool flag, kaRenderableUnit& unit) {
    const kaUnitTemplate& unitTemplate = *unit.GetTemplate();
    const uint8_t side = unit.GetSide();
    const char* placed = nullptr;
    if (IsSpecialBase(unitTemplate.baseType))
        placed = BySide(side, "DeathSpecialGood", "DeathSpecialEvil");
    else if (unitTemplate.baseType == "Angel")
        placed = BySide(side, "DeathAngelGood", "DeathAngelEvil");
    else if (unit.IsVehicle())
        placed = unitTemplate.name == "Hummer"       ? "ConversionSmokeHummer"
                 : unitTemplate.name == "Helicopter" ? "ConversionSmokeHelicopter"
                 : unitTemplate.name == "Turret"     ? "TurretDeath"
                                                     : "ConversionSmokeTank2";
    else if (unitTemplate.isScroll)
        placed = "ConversionSmokeScroll";
    if (placed) {
        wkPoint3 at = unit.GetEntityPosition();
        // A model at height 12 gives 20, or 27 for a vehicle. The vehicle test is separate from
        // the choice of effect, so a vehicle of a special base type also uses the larger rise.
        at.y += unit.IsVehicle() ? kVehicleDeathEffectRise : kDeathEffectRise;
        PlaceEffect(placed, at);
    } else if (unit.IsStatic()) {
        AttachEffect(unit, flag ? "BuildingAcquire" : "BuildingDeath");
    }
}

// The end of an upgrade starts a last puff that the unit does not keep.
void clClientHandler::PlayBuildingSmoke(bool flag, kaRenderableUnit& unit) {
    // False starts the smoke through AttachEffect, which is what lets the later call with true
    // stop it by name.
    if (!flag) {
        AttachEffect(unit, "BuildingSmoke");
        return;
    }
    unit.StopEffectsByName("BuildingSmoke");
    wkIEntity* model = unit.GetModel();
    const int32_t effect = model ? CreateEffect("BuildingSmokeEnd") : kNoEffect;
    if (effect == kNoEffect)
        return;
    wkIEffectManager* effects = Core->GetGraphicsDevice()->GetEffectManager();
    effects->Place(effect, EffectOnEntity, model);
    effects->Start(effect);
}

void clClientHandler::PlayInfluenceEffect(bool flag, kaRenderableUnit& unit, uint8_t kind) {
    // The position in this table is the `kind` value, so the order must not change. Kinds of 4 and
    // above are ignored.
    static constexpr const char* kInfluenceEffects[] = {"Disease", "BurningTouchTarget", "PoisonTarget",
                                                        "SanctuaryTarget"};
    if (kind >= std::size(kInfluenceEffects))
        return;
    // True ends the influence and false starts it.
    if (flag)
        unit.StopEffectsByName(kInfluenceEffects[kind]);
    else
        AttachEffect(unit, kInfluenceEffects[kind]);
}

// The ping and the rally point need no unit and are handled before the null test. `flag` matters
// to death, building smoke and influence, `kind` to influence alone, and `cell` to the ping alone.
void clClientHandler::PlayUnitEventEffect(bool flag, kaRenderableUnit* unit, int event, uint8_t kind,
                                          NetPoint cell) {
    if (event == EventMapPing) {
        // A cell is 10 world units wide and its y runs along world z: cell (12, 30) lies at x 120,
        // z 300. Without a map the height is 0.
        const float x = cell.x * 10.0f, z = cell.y * 10.0f;
        PlaceEffect("PingMap", {x, Map ? Map->GetHeightAt(x, z) : 0.0f, z});
        return;
    }
    if (event == EventRallySet) {
        // Without its mesh the flag has no place to mark.
        if (RallyFlagMesh) {
            const wkPoint3 flagAt = RallyFlagMesh->GetPosition();
            PlaceEffect("SetupRally", {flagAt.x, 0.0f, flagAt.z});
        }
        return;
    }
    if (!unit)
        return;
    switch (event) {
    case EventBirth:
        PlayBirthEffect(*unit);
        break;
    case EventDeath:
        PlayDeathEffect(flag, *unit);
        break;
    case EventConversion:
        // Unlike BySide, any side other than 0 and 1 counts as evil here.
        AttachEffect(*unit, unit->GetSide() == 0   ? "ConversionSmoke"
                            : unit->GetSide() == 1 ? "ConversionSmokeGood"
                                                   : "ConversionSmokeEvil");
        break;
    case EventBuildingSmoke:
        PlayBuildingSmoke(flag, *unit);
        break;
    case EventInfluence:
        PlayInfluenceEffect(flag, *unit, kind);
        break;
    case EventIntervention:
        AttachEffect(*unit, "Intervention");
        break;
    default:
        break;
    }
}
