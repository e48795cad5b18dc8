// The unit requests of the selection tools: rally points, the auto-ability and aggressive switches,
// abilities and the placing of a unit held in an item slot.
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/Session/clClientHandlerOrdersSupport.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"

namespace {

// The messages that UseSpecialAbility shows at the unit.
constexpr uint32_t kMessageNoTarget = 36;
// Shown when RequestAbility of the leading unit returns false; refusals of the other selected
// units stay silent.
constexpr uint32_t kMessageAbilityRefused = 54;
// The template category that may set a rally point without being a building.
constexpr const char* kRecruiter = "Recruiter";
// Valid slots are 0 to 5.
constexpr uint32_t kItemSlots = 6;

NetPoint CellOfUnit(const kaRenderableUnit& unit) {
    return {unit.GetCell().x, unit.GetCell().y};
}

} // namespace

// Only the leading unit is tested for its owner. A selected unit that is itself the target is left
// out, so it is not told to rally to itself: with 4, 7 and 9 selected and target 7, requests go
// out for 4 and 9.
bool clClientHandler::RequestRally(uint32_t targetUnitId, NetPoint cell) {
    const kaRenderableUnit* leading = GetFirstSelectedUnit();
    if (!leading || leading->GetOwner() != LocalSlot)
        return false;
    if (clClientNet* net = RequestClient())
        for (const uint32_t id : Selection)
            if (id != targetUnitId)
                net->SendUnitRallyRequest(id, targetUnitId, cell);
    PlaySelectionVoice(clOrders::kOrderVoice);
    return true;
}

// Sends no packet: it runs the interface reaction that starts or resets the rally placement, on
// the in-game window. Buildings that are not scrolls qualify, and so do units of the recruiter
// category; for others the call does nothing.
void clClientHandler::BeginRallyPlacement(bool reset) {
    const kaRenderableUnit* leading = GetFirstSelectedUnit();
    if (!leading || leading->GetOwner() != LocalSlot || !leading->GetTemplate())
        return;
    const kaUnitTemplate& kind = *leading->GetTemplate();
    const bool building = leading->IsStatic() && !kind.isScroll;
    if (!building && kind.baseCat != kRecruiter)
        return;
    const WK_UI::GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    const WK_UI::MainIngameWnd* window = ui ? ui->GetMainWindow() : nullptr;
    wkIReactionRegistry* reactions = Core->GetReactionRegistry();
    if (window && reactions)
        reactions->Execute(reset ? "ResetRally" : "SetRally", window->GetWindow(), WK_UI::Message());
}

// The leading unit decides the new state for the whole selection, so a mixed group ends up alike:
// if it has the switch on, every known unit is sent 0. The flag comes from the unit's present
// state, which is not changed here, so a second call before that state changes sends the same flag
// again.
bool clClientHandler::RequestToggleAutoAbilities() {
    const kaRenderableUnit* leading = GetFirstSelectedUnit();
    if (!leading)
        return false;
    const uint8_t flag = leading->HasAutoAbilities() ? 0 : 1;
    if (clClientNet* net = RequestClient())
        for (const uint32_t id : Selection)
            if (FindUnit(id))
                net->SendUnitAutoAbilities(id, flag);
    PlaySelectionVoice(clOrders::kOrderVoice);
    return true;
}

// Works as RequestToggleAutoAbilities does, with the leading unit's aggressive state as the one
// that is inverted for all.
bool clClientHandler::RequestToggleAggressive() {
    const kaRenderableUnit* leading = GetFirstSelectedUnit();
    if (!leading)
        return false;
    const uint8_t flag = leading->IsAggressive() ? 0 : 1;
    if (clClientNet* net = RequestClient())
        for (const uint32_t id : Selection)
            if (FindUnit(id))
                net->SendUnitAggressive(id, flag);
    PlaySelectionVoice(clOrders::kOrderVoice);
    return true;
}

// The slot comes from the interface, where it is a signed number. A negative one, or one past the
// last slot, means that there is nothing to place.
void clClientHandler::RequestPlaceUnit(NetPoint cell) {
    const WK_UI::GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    if (!ui || ui->pendingItemSlot < 0 || static_cast<uint32_t>(ui->pendingItemSlot) >= kItemSlots)
        return;
    if (clClientNet* net = RequestClient())
        net->SendUseItemAtPointRequest(static_cast<uint32_t>(ui->pendingItemSlot), cell);
}

// A given unitId addresses that unit alone, without a voice. Otherwise the leading unit is asked
// first, and if it refuses, the rest are not asked at all. The flag reaches only the leading unit;
// the others get false, and their answers do not change the result.
bool clClientHandler::RequestUseAbility(const std::string& name, uint32_t targetId, NetPoint cell,
                                        uint8_t flag, int32_t unitId) {
    const UnitCell point{cell.x, cell.y};
    if (unitId != kNoUnit) {
        kaRenderableUnit* unit = FindUnit(static_cast<uint32_t>(unitId));
        return unit && unit->RequestAbility(name, targetId, point, flag != 0);
    }
    kaRenderableUnit* leading = GetFirstSelectedUnit();
    if (!leading || !leading->RequestAbility(name, targetId, point, flag != 0))
        return false;
    for (uint32_t i = 1; i < Selection.GetCount(); ++i)
        if (kaRenderableUnit* unit = FindUnit(Selection[i]))
            unit->RequestAbility(name, targetId, point, false);
    PlaySelectionVoice(clOrders::kOrderVoice);
    return true;
}

// The target is both input and output. It passes through an unsigned copy, so a value that the
// unit leaves alone comes back unchanged, and it is written back even when the search fails. An
// unknown unit leaves it untouched.
bool clClientHandler::FindAbilityTarget(uint32_t unitId, const std::string& name, int32_t& target) const {
    kaRenderableUnit* unit = FindUnit(unitId);
    if (!unit)
        return false;
    uint32_t found = static_cast<uint32_t>(target);
    const bool result = unit->FindAbilityTarget(name, found);
    target = static_cast<int32_t>(found);
    return result;
}

// The kind is written only if the unit is known. It is then 0 when the unit's lookup stores
// nothing, so the return value has to be tested before the kind is used.
bool clClientHandler::GetUnitAbilityTargetType(uint32_t unitId, const std::string& name, int& kind) const {
    const kaRenderableUnit* unit = FindUnit(unitId);
    if (!unit)
        return false;
    uint32_t found = 0;
    const bool result = unit->GetAbilityTargetKind(name, found);
    kind = static_cast<int>(found);
    return result;
}

// Returns -1 if there is no leading unit, the index is past its abilities or the target kind is
// not found. It returns 1 if the ability needs a target and none could be looked up automatically;
// nothing has been requested then. It returns 0 once the selection has been gone through, even if
// units refused.
int clClientHandler::UseSpecialAbility(unsigned index) {
    kaRenderableUnit* first = GetFirstSelectedUnit();
    int kind = 0;
    if (!first || index >= first->abilityNames.GetCount() ||
        !GetUnitAbilityTargetType(first->GetId(), first->abilityNames[index], kind))
        return -1;
    // The index counts in the leading unit's list only, so the other units are asked by name.
    const std::string name = first->abilityNames[index];
    const bool needsTarget = kind != 0;
    if (needsTarget) {
        int32_t target = kNoUnit;
        if (!first->HasAutoAbilities() || !FindAbilityTarget(first->GetId(), name, target))
            return 1;
        // A search can succeed and still leave kNoUnit in the target. The player is then told so,
        // and the other units still get their turn.
        if (target == kNoUnit)
            ShowMessage(kMessageNoTarget, false, CellOfUnit(*first));
        else if (!first->RequestAbility(name, static_cast<uint32_t>(target), first->GetCell(), false))
            ShowMessage(kMessageAbilityRefused, false, CellOfUnit(*first));
    } else if (!first->RequestAbility(name, kaBaseUnit::kNoId, first->GetCell(), false)) {
        ShowMessage(kMessageAbilityRefused, false, CellOfUnit(*first));
    }
    // Each of the other units looks for a target of its own, starting from kNoUnit. One that has
    // its auto-abilities off or finds no target is passed over without a message.
    for (uint32_t i = 1; i < Selection.GetCount(); ++i) {
        kaRenderableUnit* unit = FindUnit(Selection[i]);
        if (!unit)
            continue;
        int32_t target = kNoUnit;
        if (!needsTarget)
            unit->RequestAbility(name, kaBaseUnit::kNoId, unit->GetCell(), false);
        else if (unit->HasAutoAbilities() && FindAbilityTarget(unit->GetId(), name, target) &&
                 target != kNoUnit)
            unit->RequestAbility(name, static_cast<uint32_t>(target), unit->GetCell(), false);
    }
    return 0;
}
