// The command bar's conditions: the layout polls them to enable, show or highlight its buttons, and
// they send nothing.
#include "Game/Client/UI/Core/CommandBarReactions.h"

#include "Engine/Api/UI/IWindow.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Core/ReactionContext.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaItemTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Units/kaBaseItem.h"

namespace WK_UI {

using namespace Reactions;

namespace {

constexpr const char* kBuilderCategory = "Builder";
// The unit state of a building that is being repaired already.
constexpr uint32_t kStateRepairing = 11;
// The state that clBuildingNeedRepair gives a building with nothing for the player to repair.
constexpr uint32_t kStateIdle = 0;

// Gives the position of a window among the production buttons, or -1. Id 0 counts as no window and
// is refused before the search, so it cannot match an entry of 0.
int32_t ProductionSlotOf(int32_t windowId) {
    const GameUI* ui = Interface();
    if (!ui || windowId == 0)
        return -1;
    for (uint32_t i = 0; i < ui->productionSlotIds.GetCount(); ++i)
        if (ui->productionSlotIds[i] == windowId)
            return static_cast<int32_t>(i);
    return -1;
}

// The building lists its occupants by id, so each is looked up; one that is not found or has no
// template is passed over.
bool HasBuilderInside(const kaRenderableUnit& building) {
    for (uint32_t i = 0; i < building.GetInsideCount(); ++i) {
        const kaRenderableUnit* inside = FindUnit(static_cast<int32_t>(building.GetInsideUnit(i)));
        if (inside && inside->GetTemplate() && inside->GetTemplate()->baseCat == kBuilderCategory)
            return true;
    }
    return false;
}

} // namespace

int clBuildingMayAcquire::Execute(IWindow&, Message&) {
    const clClientHandler* session = Session();
    return session && session->IsSelectionNeutral() ? 1 : 0;
}

int clBuildingIsMine::Execute(IWindow&, Message&) {
    const clClientHandler* session = Session();
    return session && session->IsSelectionOwn() ? 1 : 0;
}

int clBuildingCanAbandon::Execute(IWindow&, Message&) {
    const clClientHandler* session = Session();
    return session && session->CanAbandonSelection() ? 1 : 0;
}

int clBuildingCanAcquire::Execute(IWindow&, Message&) {
    const clClientHandler* session = Session();
    return session && session->CanAcquireSelection() ? 1 : 0;
}

// Scrolls are static units whose template has isScroll set, so both are checked, after the
// template itself.
int clUnitIsScroll::Execute(IWindow&, Message&) {
    const kaRenderableUnit* shown = ShownUnit();
    return shown && shown->IsStatic() && shown->GetTemplate() && shown->GetTemplate()->isScroll ? 1 : 0;
}

// Answers 1 when the shown building is the player's, has fewer hit points than its template, holds
// a builder and is not under repair yet. Unlike a plain query it can also change the building's
// state.
int clBuildingNeedRepair::Execute(IWindow&, Message&) {
    kaRenderableUnit* building = ShownUnit();
    if (!building || !building->GetTemplate())
        return 0;
    const bool damaged = building->GetHealth() < building->GetTemplate()->hitPoints;
    if (damaged && Session()->IsSelectionOwn())
        return HasBuilderInside(*building) && building->GetState() != kStateRepairing ? 1 : 0;
    // A building that is whole or not the player's is put back to idle on each poll, which also
    // clears a repairing state once the hit points are full.
    if (!damaged || !Session()->IsSelectionOwn())
        building->SetState(kStateIdle);
    return 0;
}

// Polled for an inventory button. It answers 1 when the item's effect is over, and on the way
// keeps the button's text and visibility in step with the item.
int clItemIsReady::Execute(IWindow& window, Message&) {
    const int32_t slot = InventorySlotOf(window.GetId());
    const kaRenderableUnit* shown = ShownUnit();
    if (!shown || slot < 0)
        return 0;
    const kaBaseItem* item = shown->GetItem(static_cast<uint32_t>(slot));
    // An empty slot or a used-up item hides its button. A passive item stays visible with 0 uses,
    // and then its text is left alone.
    if (!item || (!item->GetTemplate().passive && item->GetUsesLeft() == 0)) {
        window.SetProperty(kPropertyVisible, 0);
        return 1;
    }
    if (item->GetUsesLeft() != 0) {
        // One character: the count of uses left from '0' on.
        const char count = static_cast<char>('0' + item->GetUsesLeft());
        // The text is set only when the digit differs, so repeated polls with 3 uses left write
        // "3" once.
        if (window.GetText().empty() || window.GetText()[0] != count)
            window.SetText(std::string(1, count));
    }
    return item->IsEffectOver() ? 1 : 0;
}

// Holds a production button back while its entry cools down. The button's place in
// productionSlotIds is also the index of the cooldown.
int clItemProduceDelayed::Execute(IWindow& window, Message&) {
    const int32_t index = ProductionSlotOf(window.GetId());
    const kaRenderableUnit* shown = ShownUnit();
    if (!shown || !shown->IsStatic() || index < 0)
        return 0;
    if (shown->GetProduceCooldown(static_cast<uint32_t>(index)) > 0)
        return 0;
    // The cooldown is over, so the button drops its condition and is not polled again through it.
    window.SetConditionReaction(nullptr);
    return 1;
}

} // namespace WK_UI
