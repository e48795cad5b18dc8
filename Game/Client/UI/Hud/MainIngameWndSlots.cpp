// The in-game window's two slot stacks: the scroll alerts of the local side, which slide together when
// one goes, and the inventory of the shown unit: its passengers, or else its items.
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Api/wkITimer.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaItemTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Units/kaBaseItem.h"

#include <boost/format.hpp>

#include <algorithm>

namespace WK_UI {

namespace {

constexpr float kSlideMs = 180.0f;
constexpr uint32_t kLastSlot = MainIngameWnd::kSlotCount - 1;

clClientHandler* Session() {
    return g_main ? g_main->GetClientHandler() : nullptr;
}

// False without a session, a valid local slot or a known player, and past the end of the player's
// list, so in those cases the window is hidden.
bool IsScrollSlotFilled(uint32_t slot) {
    const clClientHandler* session = Session();
    const clPlayerInfo* local = session && session->GetLocalSlot() < clClientHandler::kPlayerSlots
                                    ? session->FindPlayer(session->GetLocalSlot())
                                    : nullptr;
    return local && slot < local->itemSlotMessages.size() && local->itemSlotMessages[slot] != 0;
}

// What an inventory slot shows.
struct SlotContent {
    // A passenger's unit id or an item's template id, the same value that InventorySlot::contentId
    // keeps.
    uint32_t id = 0;
    int32_t icon = 0;
    ActionTooltip tooltip;
    std::string text;
    // At most one of these two pointers is set, and FillInventory tells items from passengers by
    // it.
    const kaBaseItem* item = nullptr;
    const kaRenderableUnit* unit = nullptr;
};

// Template id 0 counts as an empty slot. A template without an icon gives false too, although
// content is filled by then, so callers must go by the result and not by content.id.
bool ReadItem(const kaRenderableUnit& owner, uint32_t slot, SlotContent& content) {
    const kaBaseItem* item = owner.GetItem(slot);
    if (!item || item->GetTemplateId() == 0)
        return false;
    const kaItemTemplate& itemTemplate = item->GetTemplate();
    content.id = item->GetTemplateId();
    content.icon = itemTemplate.iconId;
    content.tooltip = {itemTemplate.displayName, itemTemplate.description, ""};
    content.text = item->GetUsesLeft() > 0 ? (boost::format("%i") % item->GetUsesLeft()).str() : "";
    content.item = item;
    return content.icon != 0;
}

// The holder gives only the passenger's id, so the unit comes from the session; an id of 0, or one
// the session does not find, leaves the slot unreadable.
bool ReadPassenger(const kaRenderableUnit& owner, uint32_t slot, SlotContent& content) {
    const clClientHandler* session = Session();
    const uint32_t id = owner.GetInsideUnit(slot);
    const kaRenderableUnit* unit = session && id != 0 ? session->FindUnit(id) : nullptr;
    const kaUnitTemplate* unitTemplate = unit ? unit->GetTemplate() : nullptr;
    if (!unitTemplate)
        return false;
    content.id = id;
    content.icon = unitTemplate->smallIcon;
    content.tooltip = {unitTemplate->displayName, unitTemplate->description, ""};
    content.unit = unit;
    return content.icon != 0;
}

} // namespace

// Gives the window the first free entry, marked by -1, and records its current y as that entry's
// place. A window already entered returns at its own entry and takes no second one.
// UpdateScrollSlide pairs neighbouring places, so windows are expected to register from top to
// bottom.
void MainIngameWnd::RegisterScrollSlot(IWindow& window) {
    int32_t lowest = window.GetRect().y;
    for (uint32_t i = 0; i < kSlotCount; ++i) {
        if (scrollSlotIds[i] != -1) {
            if (scrollSlotIds[i] == window.GetId())
                return;
            window.SetProperty(kPropertyVisible, IsScrollSlotFilled(i) ? 1 : 0);
            lowest = std::max(lowest, scrollSlotPositions[i]);
            continue;
        }
        scrollSlotIds[i] = window.GetId();
        scrollSlotPositions[i] = window.GetRect().y;
        // Until the sixth window registers, the last place holds the greatest y met so far, which
        // gives the slide a resting place. After windows at 10, 50 and 90 it is 90.
        if (i < kLastSlot)
            scrollSlotPositions[kLastSlot] = lowest;
        window.SetProperty(kPropertyVisible, IsScrollSlotFilled(i) ? 1 : 0);
        return;
    }
}

void MainIngameWnd::ShowScrollSlot(uint32_t slot) {
    IWindow* window = slot < kSlotCount && scrollSlotIds[slot] > 0 && mainWindow
                          ? mainWindow->GetChildById(scrollSlotIds[slot])
                          : nullptr;
    if (!window)
        return;
    window->SetProperty(kPropertyVisible, 1);
    // Swapping with each hidden window above brings this one to the highest free place. Its
    // rectangle is read afresh because a swap changes it: from y 90, with hidden windows at 50 and
    // then 10, it takes 50 first and 10 next, leaving the others at 90 and 50.
    for (int32_t id : scrollSlotIds) {
        IWindow* other = id > 0 && id != window->GetId() ? mainWindow->GetChildById(id) : nullptr;
        if (!other || other->GetProperty(kPropertyVisible) != 0 || other->GetRect().y >= window->GetRect().y)
            continue;
        const Rect mine = window->GetRect();
        window->SetRect(other->GetRect());
        other->SetRect(mine);
    }
}

// Only hides the window and names it as the sliding one; later UpdateScrollSlide calls close the
// gap.
void MainIngameWnd::HideScrollSlot(uint32_t slot) {
    IWindow* window = slot < kSlotCount && scrollSlotIds[slot] > 0 && mainWindow
                          ? mainWindow->GetChildById(scrollSlotIds[slot])
                          : nullptr;
    if (!window)
        return;
    window->SetProperty(kPropertyVisible, 0);
    slidingWindowId = static_cast<uint32_t>(window->GetId());
}

// Moves the windows below the hidden one up by one place over kSlideMs, a step per call, then
// parks the hidden one in the last place.
void MainIngameWnd::UpdateScrollSlide() {
    IWindow* sliding = slidingWindowId != 0 && mainWindow
                           ? mainWindow->GetChildById(static_cast<int32_t>(slidingWindowId))
                           : nullptr;
    if (!sliding)
        return;
    const auto now = static_cast<uint32_t>(g_core->GetTimer()->GetTimeMs());
    // The clock starts at the first update after the hide, so that step has t = 0 and moves
    // nothing.
    if (slideStart == 0)
        slideStart = now;
    const float t = static_cast<float>(now - slideStart) / kSlideMs;
    const int32_t top = sliding->GetRect().y;
    for (uint32_t k = 0; k < kLastSlot; ++k) {
        const int32_t from = scrollSlotPositions[k];
        const int32_t to = scrollSlotPositions[k + 1];
        // Places above the hidden window lie outside the gap and keep their windows.
        if (from < top)
            continue;
        for (int32_t id : scrollSlotIds) {
            IWindow* other = id > 0 && static_cast<uint32_t>(id) != slidingWindowId
                                 ? mainWindow->GetChildById(id)
                                 : nullptr;
            if (!other)
                continue;
            Rect rect = other->GetRect();
            // The range leaves out from and includes to, so a window moved in this step is not
            // caught by the next one. While t is below 1 it stays short of from, and the next
            // update finds it in the same range.
            if (rect.y <= from || rect.y > to)
                continue;
            // With from 50, to 90 and 90 ms gone, t is 0.5 and the window stands at 70. A late
            // update makes t greater than 1, and max then stops it at 50.
            rect.y = std::max(from, to - static_cast<int32_t>(t * static_cast<float>(to - from)));
            other->SetRect(rect);
        }
    }
    if (t < 1.0f)
        return;
    // The hidden window moves only now, because its y marks the gap for the whole slide.
    Rect rect = sliding->GetRect();
    rect.y = scrollSlotPositions[kLastSlot];
    sliding->SetRect(rect);
    // An old start time would make the next slide end at its first update.
    slideStart = 0;
    slidingWindowId = 0;
}

// The entry's index matters: FillInventory shows the passenger or item of the same index there. A
// known window, or one that comes when all entries are taken, is ignored.
void MainIngameWnd::RegisterInventorySlot(uint32_t windowId) {
    const bool known = std::any_of(inventorySlots.begin(), inventorySlots.end(),
                                   [&](const InventorySlot& slot) { return slot.windowId == windowId; });
    if (known)
        return;
    const auto free = std::find_if(inventorySlots.begin(), inventorySlots.end(),
                                   [](const InventorySlot& slot) { return slot.windowId == 0; });
    if (free != inventorySlots.end())
        *free = {windowId, 0};
}

// Empty slots hold contentId 0, so without the early return a search for 0 would find one of them.
// A result of 0 means no slot holds the content, or its slot has no window.
uint32_t MainIngameWnd::FindInventorySlot(uint32_t contentId) const {
    if (contentId == 0)
        return 0;
    for (const InventorySlot& slot : inventorySlots)
        if (slot.contentId == contentId)
            return slot.windowId;
    return 0;
}

// A negative onlyId refills all slots; otherwise only the first entry with that id is rewritten,
// though unreadable slots met on the way are emptied too. A null unit, or one of another class,
// leaves the slots as they are.
void MainIngameWnd::FillInventory(wkIBaseUnit* unit, int32_t onlyId) {
    auto* holder = dynamic_cast<kaRenderableUnit*>(unit);
    if (!holder || !mainWindow)
        return;
    const bool units = holder->GetInsideCount() > 0;
    const uint32_t count = units ? holder->GetInsideCount() : holder->GetItemCount();
    if (count > 0 && onlyId < 0)
        g_core->GetReactionRegistry()->Execute(units ? "InventoryOfUnits" : "InventoryOfItems",
                                               mainWindow.get(), Message(kEventNone, -1));
    const bool own = Session() && Session()->IsSelectionOwn();
    uint32_t filled = 0;
    for (uint32_t i = 0; i < kSlotCount; ++i) {
        InventorySlot& slot = inventorySlots[i];
        IWindow* window =
            slot.windowId != 0 ? mainWindow->GetChildById(static_cast<int32_t>(slot.windowId)) : nullptr;
        SlotContent content;
        // The limit is on filled and not on i, because entries may have gaps. In a full fill with
        // a count of 2 and entries at 0 and 3, slots 1 and 2 are emptied, 3 is filled, and 4 and 5
        // are emptied unread.
        const bool readable =
            filled < count && (units ? ReadPassenger(*holder, i, content) : ReadItem(*holder, i, content));
        if (!readable || (onlyId >= 0 && content.id != static_cast<uint32_t>(onlyId))) {
            // A slot that held the refreshed entry, or that has nothing to show, is emptied.
            if (!readable || slot.contentId == static_cast<uint32_t>(onlyId)) {
                if (window)
                    window->SetProperty(kPropertyVisible, 0);
                slot.contentId = 0;
            }
            continue;
        }
        slot.contentId = content.id;
        if (window && owner) {
            owner->FillActionIcon(window, content.tooltip, content.icon, units);
            window->SetText(content.text);
            if ((content.item && content.item->GetTemplate().passive) || (content.unit && !own))
                window->AttachReaction(kEventClick, nullptr);
            if (content.unit && content.unit->IsTraining())
                window->SetProperty(kPropertyEnabled, 0);
            if (content.unit && static_cast<int32_t>(content.id) == owner->selectedInsideUnitId)
                owner->MarkKeepClickIcon(window);
        }
        ++filled;
        if (onlyId >= 0)
            return;
    }
}

// Puts one passenger into the first slot without content and leaves the others alone. The id is
// recorded before the window is looked up, so the slot counts as taken even if no window is found.
void MainIngameWnd::AddInventoryUnit(uint32_t unitId) {
    const clClientHandler* session = Session();
    const kaRenderableUnit* unit = session ? session->FindUnit(unitId) : nullptr;
    const kaUnitTemplate* unitTemplate = unit ? unit->GetTemplate() : nullptr;
    const auto free = std::find_if(inventorySlots.begin(), inventorySlots.end(),
                                   [](const InventorySlot& slot) { return slot.contentId == 0; });
    if (!unitTemplate || free == inventorySlots.end() || !mainWindow)
        return;
    free->contentId = unitId;
    IWindow* window = mainWindow->GetChildById(static_cast<int32_t>(free->windowId));
    if (!window || !owner)
        return;
    owner->FillActionIcon(window, {unitTemplate->displayName, unitTemplate->description, ""},
                          unitTemplate->smallIcon, true);
    if (!session->IsSelectionOwn())
        window->AttachReaction(kEventClick, nullptr);
}

} // namespace WK_UI
