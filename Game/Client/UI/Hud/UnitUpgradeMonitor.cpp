/*
 * Keeps a queue of upgrades and productions and draws it into a row of slot windows, where queue
 * index 0 is the head and belongs to "Slot1". AddEntry, RemoveEntry and Reload change the queue
 * and then redraw through Refresh or UpdateSlot, so the windows follow the queue and never the
 * reverse. Drawing the head also records which unit is monitored, and UpgradePercentage reads that
 * unit's progress when asked. Bind supplies the windows; without them the queue is still kept.
 */
#include "Game/Client/UI/Hud/UnitUpgradeMonitor.h"

#include "Engine/Api/UI/HandlerDelegates.h"
#include "Engine/Api/UI/IProgressBar.h"
#include "Engine/Api/UI/IWindow.h"
#include "Engine/Api/UI/Message.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIIconManager.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Catalogues/kaMessagesManager.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Common/Util/kaFloatToInt.h"

#include <boost/format.hpp>

namespace WK_UI {

namespace {

// The message catalogue's action texts of the head entry.
constexpr int kBuildingTrainingMessage = 96;
constexpr int kUpgradingMessage = 97;
constexpr int kProducingMessage = 98;
// A click on a waiting entry's slot cancels it.
constexpr int32_t kCancelEvent = kEventSecondaryClick;

// Gives an empty text when there is no message catalogue. The colour that GetMessage also reports
// is dropped.
std::string CatalogueText(int id) {
    std::string text;
    int colour = 0;
    if (kaMessagesManager* messages = g_main ? g_main->GetMessages() : nullptr)
        messages->GetMessage(id, text, colour);
    return text;
}

kaRenderableUnit* FindClientUnit(int32_t id) {
    clClientHandler* session = g_main ? g_main->GetClientHandler() : nullptr;
    // The sign is tested before the cast, because -1 would otherwise turn into the id 4294967295.
    return session && id >= 0 ? session->FindUnit(static_cast<uint32_t>(id)) : nullptr;
}

const kaUnitTemplate* FindUnitTemplate(uint32_t id) {
    const kaUnitTemplateManager* templates = g_main ? g_main->GetUnitTemplates() : nullptr;
    return templates ? templates->FindById(id) : nullptr;
}

void SetVisible(IWindow* window, bool visible) {
    if (window)
        window->SetProperty(kPropertyVisible, visible ? 1 : 0);
}

void SetText(IWindow* window, const std::string& text) {
    if (window)
        window->SetText(text);
}

} // namespace

// The three action texts are fetched once, here, so the message catalogue must be loaded before
// the monitor is made.
UnitUpgradeMonitor::UnitUpgradeMonitor(MainIngameWnd* display)
    : display(display), buildingTrainingText(CatalogueText(kBuildingTrainingMessage)),
      upgradingText(CatalogueText(kUpgradingMessage)), producingText(CatalogueText(kProducingMessage)) {
    wkIReactionRegistry& registry = *g_core->GetReactionRegistry();
    registry.Register(new NoparamsHandlerDelegate<UnitUpgradeMonitor>(
        "ReloadUpgradesQueue", this, &UnitUpgradeMonitor::ReloadUpgradesQueue));
    registry.Register(new NoparamsHandlerDelegate<UnitUpgradeMonitor>(
        "UpgradePercentage", this, &UnitUpgradeMonitor::UpgradePercentage));
    // Looked up by name only once, so "CancelUpgradeOrProduce" has to be registered before this
    // constructor runs.
    cancelReaction = registry.Find("CancelUpgradeOrProduce");
}

void UnitUpgradeMonitor::Bind(IWindow* bound) {
    window = bound;
    // The old slot pointers belong to the window bound before and are dropped first, also when
    // unbinding. With no slots left, UpdateSlot returns at once for every index.
    slotWindows.Clear();
    if (!window) {
        queueSlots = actionLabel = typeLabel = nullptr;
        progressBar = nullptr;
        return;
    }
    progressBar = dynamic_cast<IProgressBar*>(window->FindChild("ProgressBar"));
    queueSlots = window->FindChild("QueueSlots");
    // Slots are found by counting from "Slot1" until a name is missing, so the layout sets their
    // number. A gap ends the search: with "Slot1", "Slot2" and "Slot4" only two are used.
    for (uint32_t n = 1;; ++n) {
        IWindow* slot = window->FindChild((boost::format("Slot%1%") % n).str());
        if (!slot)
            break;
        slotWindows.PushBack(slot);
    }
    actionLabel = window->FindChild("ActionLabel");
    typeLabel = window->FindChild("UnitTypeLabel");
}

int32_t UnitUpgradeMonitor::AddEntry(int32_t id, uint32_t templateId) {
    // Only ids of 0 or more must be unique. Several new units may wait under the same negative id,
    // so those are not checked.
    if (id >= 0)
        for (const Entry& entry : queue)
            if (entry.id == id)
                return kRefused;
    const int32_t index = queue.PushBack({id, FindUnitTemplate(templateId)});
    // A waiting entry changes only its own slot, which leaves the head's progress alone; one
    // beyond the last slot is queued but not drawn. The first entry needs the full Refresh, which
    // also makes the window visible.
    if (index > 0) {
        UpdateSlot(static_cast<uint32_t>(index));
        return index;
    }
    SetVisible(progressBar, true);
    Refresh();
    return 0;
}

uint32_t UnitUpgradeMonitor::RemoveEntry(int32_t id) {
    if (queue.IsEmpty())
        return 0;
    // kHead is tested before the search, so -1 always means the head, even if a waiting entry has
    // that id. With ids 7, -1, 9, removing -1 takes out 7, and removing 9 takes out the last.
    if (id == kHead) {
        queue.RemoveAt(0);
    } else {
        uint32_t index = 0;
        while (index < queue.GetCount() && queue[index].id != id)
            ++index;
        if (index == queue.GetCount())
            return queue.GetCount();
        queue.RemoveAt(index);
    }
    // Later entries move up by one, so every slot is redrawn, and the next entry may become the
    // head.
    return Refresh();
}

void UnitUpgradeMonitor::ShowIfQueued() {
    if (window && !queue.IsEmpty())
        SetVisible(window, true);
}

uint32_t UnitUpgradeMonitor::Refresh() {
    if (queue.IsEmpty()) {
        SetVisible(window, false);
        SetVisible(progressBar, true);
        return 0;
    }
    SetVisible(window, true);
    // The loop runs over the slots rather than the queue, so slots behind the last entry go back
    // to their empty look.
    for (uint32_t i = 0; i < slotWindows.GetCount(); ++i)
        UpdateSlot(i);
    return queue.GetCount();
}

void UnitUpgradeMonitor::UpdateSlot(uint32_t index) {
    if (index >= slotWindows.GetCount())
        return;
    IWindow& slot = *slotWindows[index];
    // An entry whose template was not found stays in the queue but draws as an empty slot.
    // UpdateHeadSlot relies on this check when it uses the template.
    if (index >= queue.GetCount() || !queue[index].unitTemplate) {
        ResetSlot(slot, index);
        return;
    }
    const Entry& entry = queue[index];
    if (index > 0) {
        g_core->GetIconManager()->SetButtonIcon(&slot, entry.unitTemplate->smallIcon);
        // One reaction object serves all waiting slots; the id stored on the slot further down
        // ties the window to its entry.
        slot.AttachReaction(kCancelEvent, cancelReaction);
    } else {
        UpdateHeadSlot(slot, entry);
    }
    slot.SetUserValue(entry.id);
}

void UnitUpgradeMonitor::UpdateHeadSlot(IWindow& slot, const Entry& entry) {
    // A new unit in production shows the progress of the building that makes it.
    kaRenderableUnit* unit = entry.id < 0 ? ShownUnit() : FindClientUnit(entry.id);
    // Set before the progress bar restarts, so that progress asked for from then on is that of the
    // new head. Without a unit it becomes -1, and UpgradePercentage answers 0.
    monitoredUnitId = unit ? static_cast<int32_t>(unit->GetId()) : -1;
    if (unit) {
        if (unit->IsStatic() && unit->IsTraining()) {
            SetText(actionLabel, buildingTrainingText);
            SetVisible(queueSlots, false);
        } else {
            SetVisible(queueSlots, true);
            SetText(actionLabel, entry.id < 0 ? producingText : upgradingText);
        }
    }
    SetText(typeLabel, entry.unitTemplate->displayName);
    g_core->GetIconManager()->SetButtonIcon(&slot, entry.unitTemplate->portraitIcon);
    if (progressBar)
        progressBar->RestartProgress();
}

void UnitUpgradeMonitor::ResetSlot(IWindow& slot, uint32_t index) {
    slot.RestoreDefaultIcon();
    // The head slot never gets the cancel reaction, so only waiting slots have one to detach.
    if (index > 0)
        slot.AttachReaction(kCancelEvent, nullptr);
}

uint32_t UnitUpgradeMonitor::Reload(kaRenderableUnit& unit) {
    queue.Clear();
    monitoredUnitId = -1;
    for (const UnitQueueEntry& entry : unit.productionQueue)
        AddEntry(static_cast<int32_t>(entry.id), entry.typeId);
    // Needed although AddEntry draws as it goes: when the unit's production queue is empty no
    // entry is added, and this call hides the window.
    return Refresh();
}

kaRenderableUnit* UnitUpgradeMonitor::ShownUnit() const {
    return display ? FindClientUnit(display->shownUnitId) : nullptr;
}

int UnitUpgradeMonitor::ReloadUpgradesQueue() {
    kaRenderableUnit* unit = ShownUnit();
    return unit ? static_cast<int>(Reload(*unit)) : 0;
}

int UnitUpgradeMonitor::UpgradePercentage() {
    // The unit is looked up at each call: it may have been removed, or re-created by its upgrade.
    const kaRenderableUnit* unit = FindClientUnit(monitoredUnitId);
    // A fraction of 0.25 gives 250. With no unit, or one that is gone, the answer is 0.
    return unit ? kaFloatToInt<int32_t>(unit->progressFraction * kPercentageScale) : 0;
}

} // namespace WK_UI
