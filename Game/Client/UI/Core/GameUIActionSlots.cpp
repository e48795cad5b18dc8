// GameUI's action icon slots: the upgrade and production icons of the shown unit or building.
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIIconManager.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/UI/Hud/UnitInfoPanel.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaItemTemplate.h"
#include "Game/Common/Catalogues/kaItemTemplateManager.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>

namespace WK_UI {

namespace {

// The message that the icon rows are told with; no reaction of the program reads its type.
constexpr int32_t kIconRowsEvent = 0;
// A static unit without an upgrade costs a tenth of its hit points to acquire.
constexpr float kAcquireCostDivisor = 10.0f;

// Null until g_main is set, so the helpers below test the result before they use it.
clClientHandler* Session() {
    return g_main ? g_main->GetClientHandler() : nullptr;
}

// The sign is tested before the cast: -1, which means no unit, would otherwise be looked up as id
// 4294967295.
kaRenderableUnit* FindUnit(int32_t id) {
    clClientHandler* session = Session();
    return session && id >= 0 ? session->FindUnit(static_cast<uint32_t>(id)) : nullptr;
}

const kaUnitTemplate* FindTemplate(const std::string& name, bool evil) {
    const kaUnitTemplateManager* templates = g_main ? g_main->GetUnitTemplates() : nullptr;
    return templates ? templates->FindByName(name, evil) : nullptr;
}

std::string PriceText(float price) {
    return boost::lexical_cast<std::string>(price);
}

bool IsSelectionOwn() {
    clClientHandler* session = Session();
    return session && session->IsSelectionOwn();
}

bool IsEvilTemplate(const kaUnitTemplate& unitTemplate) {
    return unitTemplate.id >= kaUnitTemplate::kFirstEvilId;
}

// Takes back what MarkKeepClickIcon sets as well as the icon: the button state returns to normal,
// and the null refresh reaction replaces KeepClickIcon, which would otherwise stay on a slot that
// is no longer picked.
void ResetSlot(IWindow& slot) {
    slot.SetButtonState(kButtonNormal);
    slot.RestoreDefaultIcon();
    slot.AttachReaction(kEventRefresh, nullptr);
}

} // namespace

// Slots are filled by index, so the order of these calls is the order in which upgrades appear. A
// window id that is already listed is refused, and a new slot starts with upgradeIndex -1, meaning
// no upgrade.
bool GameUI::AddActionSlot(int windowId) {
    if (std::any_of(actionSlots.begin(), actionSlots.end(),
                    [&](const ActionSlot& slot) { return slot.windowId == windowId; }))
        return false;
    return actionSlots.PushBack({windowId, -1}) >= 0;
}

IWindow* GameUI::GetSlotWindow(unsigned index) {
    IWindow* window = mainWindow ? mainWindow->GetWindow() : nullptr;
    if (!window || index >= abilitySlotIds.GetCount())
        return nullptr;
    return window->GetChildById(abilitySlotIds[index]);
}

void GameUI::SetDisplayedUnit(wkIBaseUnit* unit) {
    if (!mainWindow)
        return;
    if (unit && mainWindow->GetInfoPanel())
        mainWindow->GetInfoPanel()->Fill(unit);
    mainWindow->shownUnitId = unit ? static_cast<int32_t>(unit->GetId()) : -1;
}

// Resets the slot first, so that a held look does not survive, then sets the icon, merges the
// tooltip and enables the slot. A null slot is ignored, which lets callers pass the result of
// GetChildById unchecked.
void GameUI::FillActionIcon(IWindow* slot, const ActionTooltip& text, int iconId, bool unitIcon) {
    if (!slot)
        return;
    ResetSlot(*slot);
    wkIIconManager* icons = g_core->GetIconManager();
    if (unitIcon)
        icons->SetButtonIcon(slot, iconId);
    else
        icons->SetButtonIconAlt(slot, iconId);
    // The layout's own tooltip texts lead the filled ones.
    ActionTooltip tooltip = slot->GetToolTip();
    // The space is added just when a lead text exists: "Build" and "Tower" give "Build Tower",
    // while an empty lead gives "Tower" without a leading blank.
    if (!tooltip.title.empty())
        tooltip.title += " ";
    if (!tooltip.cost.empty())
        tooltip.cost += " ";
    tooltip.title += text.title;
    tooltip.description = text.description;
    tooltip.cost += text.cost;
    slot->SetToolTip(tooltip);
    slot->SetProperty(kPropertyEnabled, 1);
    if (iconId != 0)
        slot->SetProperty(kPropertyVisible, 1);
}

// upgrade indexes the unit's own list and slot indexes actionSlots; the two differ when
// SelectInsideUnit skips upgrades. The index is stored before the template lookup, so it is kept
// even if no icon can be drawn.
void GameUI::FillUpgradeSlot(kaUnitTemplate* unitTemplate, unsigned upgrade, unsigned slot) {
    if (!unitTemplate || slot >= actionSlots.GetCount())
        return;
    actionSlots[slot].upgradeIndex = static_cast<int32_t>(upgrade);
    const kaUnitTemplate* offered =
        FindTemplate(unitTemplate->GetUpgrade(upgrade), IsEvilTemplate(*unitTemplate));
    IWindow* window = mainWindow ? mainWindow->GetWindow() : nullptr;
    if (!offered || !window)
        return;
    FillActionIcon(window->GetChildById(actionSlots[slot].windowId),
                   {offered->displayName, offered->description, PriceText(offered->trainPrice)},
                   offered->smallIcon, true);
}

void GameUI::HideActionSlotsFrom(unsigned first) {
    // Without a picked inside unit the last action slot is the first production slot, and stays.
    uint32_t end = actionSlots.GetCount();
    // The test for end > 0 keeps the unsigned count from wrapping when no slot is registered. With
    // four slots, first = 1 and no inside unit picked, slots 1 and 2 are hidden and slot 3 stays.
    if (selectedInsideUnitId == -1 && end > 0)
        --end;
    IWindow* window = mainWindow ? mainWindow->GetWindow() : nullptr;
    for (uint32_t i = first; i < end; ++i) {
        actionSlots[i].upgradeIndex = -1;
        if (IWindow* slot = window ? window->GetChildById(actionSlots[i].windowId) : nullptr)
            slot->SetProperty(kPropertyVisible, 0);
    }
}

void GameUI::HideProductionSlotsFrom(unsigned first) {
    IWindow* window = mainWindow ? mainWindow->GetWindow() : nullptr;
    for (uint32_t i = first; window && i < productionSlotIds.GetCount(); ++i)
        if (IWindow* slot = window->GetChildById(productionSlotIds[i]))
            slot->SetProperty(kPropertyVisible, 0);
}

// param4 names the building. When the selection is not the player's own, or the id finds no unit,
// both counters stay 0 and the two calls at the end clear the rows.
int GameUI::ShowBuildingUpgradesNProductions(IWindow&, Message& message) {
    uint32_t filled = 0;
    uint32_t produced = 0;
    const kaRenderableUnit* building =
        message.param4 >= 0 && IsSelectionOwn() ? FindUnit(message.param4) : nullptr;
    auto* buildingTemplate = building ? const_cast<kaUnitTemplate*>(building->GetTemplate()) : nullptr;
    if (buildingTemplate) {
        const bool evil = IsEvilTemplate(*buildingTemplate);
        // Equal counts mean that the upgrades also take the last action slot, which is the first
        // production slot. produced then starts at 1: with four slots and four upgrades, product 0
        // goes into production slot 1.
        if (buildingTemplate->upgrades.GetCount() == actionSlots.GetCount()) {
            Fire("UpgradeIcons", Message(kIconRowsEvent, -1));
            produced = 1; // the shared slot belongs to the upgrades
        }
        for (uint32_t j = 0; j < buildingTemplate->upgrades.GetCount() && filled < actionSlots.GetCount();
             ++j)
            FillUpgradeSlot(buildingTemplate, j, filled++);
        IWindow* window = mainWindow ? mainWindow->GetWindow() : nullptr;
        // Products are shown while no inside unit is picked. e and produced advance together even
        // when a template is not found, so a missing product does not shift the later ones into
        // other slots.
        for (uint32_t e = 0; selectedInsideUnitId == -1 && e < buildingTemplate->canProd.GetCount() &&
                             produced < productionSlotIds.GetCount();
             ++e, ++produced) {
            const kaUnitTemplate* product = FindTemplate(buildingTemplate->GetCanProd(e), evil);
            if (product && window)
                FillActionIcon(window->GetChildById(productionSlotIds[produced]),
                               {product->displayName, product->description, PriceText(product->trainPrice)},
                               product->smallIcon, true);
        }
    }
    // The two calls complement each other: the shared slot that the first one spares is hidden by
    // the second when produced is 0.
    HideActionSlotsFrom(filled);
    HideProductionSlotsFrom(produced);
    return 1;
}

// Passing -1 drops the pick. The old slot is reset, the new id is stored, then the icon rows are
// refilled. The stored id is returned even when the rows could not be filled.
int GameUI::SelectInsideUnit(int unitId) {
    IWindow* window = mainWindow ? mainWindow->GetWindow() : nullptr;
    if (selectedInsideUnitId >= 0 && mainWindow) {
        const uint32_t slot = mainWindow->FindInventorySlot(static_cast<uint32_t>(selectedInsideUnitId));
        if (IWindow* slotWindow =
                slot != 0 && window ? window->GetChildById(static_cast<int32_t>(slot)) : nullptr)
            ResetSlot(*slotWindow);
    }
    // Stored before the refill because HideActionSlotsFrom, ShowItemProductions and
    // ShowBuildingUpgradesNProductions read it.
    selectedInsideUnitId = unitId;
    const kaRenderableUnit* building = FindUnit(ShownUnitId());
    if (!building)
        return selectedInsideUnitId;
    if (unitId < 0) {
        Fire(building->IsStatic() ? "BuildingActionsIcons" : "UnitActionsIcons",
             Message(kIconRowsEvent, -1, 0, 0, ShownUnitId()));
        return selectedInsideUnitId;
    }
    const kaRenderableUnit* inside = FindUnit(unitId);
    auto* insideTemplate = inside ? const_cast<kaUnitTemplate*>(inside->GetTemplate()) : nullptr;
    const kaUnitTemplate* buildingTemplate = building->GetTemplate();
    if (!insideTemplate || !buildingTemplate)
        return selectedInsideUnitId;
    // The upgrades of the inside unit that this building can train.
    uint32_t filled = 0;
    // The outer loop keeps the icons in the unit's own upgrade order. With upgrades A, B, C and a
    // building that trains C and A, slot 0 gets A with index 0 and slot 1 gets C with index 2.
    for (uint32_t i = 0; i < insideTemplate->upgrades.GetCount(); ++i)
        for (uint32_t j = 0; j < buildingTemplate->canTrain.GetCount(); ++j)
            if (insideTemplate->GetUpgrade(i) == buildingTemplate->GetCanTrain(j) &&
                filled < actionSlots.GetCount())
                FillUpgradeSlot(insideTemplate, i, filled++);
    // Hiding must come first: with a unit picked it also covers the shared last slot, and after
    // ShowItemProductions it could hide the first item's icon again.
    HideActionSlotsFrom(filled);
    ShowItemProductions(const_cast<kaRenderableUnit*>(building));
    return selectedInsideUnitId;
}

// Shows what the picked inside unit can buy from the building. If the building or the buyer is
// missing, or the buyer's maxItems is 0, processed stays 0 and the whole production row is hidden.
void GameUI::ShowItemProductions(wkIBaseUnit* building) {
    const kaRenderableUnit* seller = building ? FindUnit(static_cast<int32_t>(building->GetId())) : nullptr;
    const kaRenderableUnit* buyer = FindUnit(selectedInsideUnitId);
    const kaUnitTemplate* sellerTemplate = seller ? seller->GetTemplate() : nullptr;
    const kaItemTemplateManager* items = g_main ? g_main->GetItemTemplates() : nullptr;
    IWindow* window = mainWindow ? mainWindow->GetWindow() : nullptr;
    uint32_t processed = 0;
    if (sellerTemplate && items && buyer && buyer->GetTemplate() && buyer->GetTemplate()->maxItems != 0) {
        IEventReaction* delayed = g_core->GetReactionRegistry()->Find("ItemProduceDelayed");
        // One index serves the product list, the slot ids and the cooldowns, so item 2 sits in
        // production slot 2. A skipped item still counts, which keeps that match.
        for (; processed < sellerTemplate->canProd.GetCount() && processed < productionSlotIds.GetCount();
             ++processed) {
            const kaItemTemplate* item = items->FindByName(sellerTemplate->GetCanProd(processed));
            IWindow* slot = window ? window->GetChildById(productionSlotIds[processed]) : nullptr;
            if (!item || !slot)
                continue;
            FillActionIcon(slot, {item->displayName, item->description, PriceText(item->cost)}, item->iconId,
                           true);
            // The building sells the item again once its cooldown has run out.
            if (seller->GetProduceCooldown(processed) > 0)
                slot->SetConditionReaction(delayed);
        }
    }
    HideProductionSlotsFrom(processed);
}

void GameUI::MarkKeepClickIcon(IWindow* slot) {
    if (!slot)
        return;
    slot->SetButtonState(kButtonHeld);
    slot->AttachReaction(kEventRefresh, g_core->GetReactionRegistry()->Find("KeepClickIcon"));
}

// Applies to static units when the acquire slot is registered. The first upgrade's price wins;
// without it, a unit of 500 hit points costs 500 / 10 = 50.
void GameUI::UpdateAcquireCostTooltip(wkIBaseUnit* unit) {
    IWindow* window = mainWindow ? mainWindow->GetWindow() : nullptr;
    IWindow* slot =
        window && moveAcquireSlotId != kNoSlotWindow ? window->GetChildById(moveAcquireSlotId) : nullptr;
    const kaUnitTemplate* unitTemplate = unit ? unit->GetTemplate() : nullptr;
    if (!slot || !unit->IsStatic() || !unitTemplate)
        return;
    const kaUnitTemplate* upgrade = FindTemplate(unitTemplate->GetUpgrade(0), false);
    const float cost = upgrade ? upgrade->trainPrice : unitTemplate->hitPoints / kAcquireCostDivisor;
    ActionTooltip tooltip = slot->GetToolTip();
    tooltip.cost += " " + PriceText(cost);
    slot->SetToolTip(tooltip);
}

} // namespace WK_UI
