// The production and upgrade queue of the building that the head-up display shows: the head entry with
// its type name, large icon, action label and progress bar, and the waiting entries as small icons in
// "Slot2", "Slot3", ..., each of which cancels its entry when clicked. The display owns the monitor and
// binds it to its "UpgradeMonitor" child; the game events add and remove entries as the server reports
// them, and the layout pulls the progress through "UpgradePercentage".
#pragma once

#include "Game/Common/Util/kaArray.h"

#include <cstdint>
#include <string>

class kaUnitTemplate;
class kaRenderableUnit;

namespace WK_UI {

class IEventReaction;
class IProgressBar;
class IWindow;
class MainIngameWnd;

class UnitUpgradeMonitor {
public:
    // An entry id of 0 or more is the unit or building being upgraded; a negative one is a new unit
    // in production.
    struct Entry {
        int32_t id = 0;
        const kaUnitTemplate* unitTemplate = nullptr;
    };

    // The head entry that AddEntry refuses and RemoveEntry takes.
    static constexpr int32_t kRefused = -1;
    static constexpr int32_t kHead = -1;
    // "UpgradePercentage" answers in thousandths.
    static constexpr float kPercentageScale = 1000.0f;

    // Registers "ReloadUpgradesQueue" and "UpgradePercentage" and fetches the action texts. The
    // display is the one whose shown unit the monitor follows; null follows none.
    explicit UnitUpgradeMonitor(MainIngameWnd* display);
    UnitUpgradeMonitor(const UnitUpgradeMonitor&) = delete;
    UnitUpgradeMonitor& operator=(const UnitUpgradeMonitor&) = delete;

    // Null unbinds; missing children leave their controls unwritten.
    void Bind(IWindow* window);
    // The index of the new entry, or kRefused for an id of 0 or more that is already queued.
    int32_t AddEntry(int32_t id, uint32_t templateId);
    // kHead removes the head entry; an id not queued changes nothing. Answers the entries left.
    uint32_t RemoveEntry(int32_t id);
    void ShowIfQueued();
    uint32_t Refresh();
    void UpdateSlot(uint32_t index);
    // Rebuilds the queue from the unit's own production queue; answers its length.
    uint32_t Reload(kaRenderableUnit& unit);

    // The delegates.
    int ReloadUpgradesQueue();
    int UpgradePercentage();

    IWindow* GetWindow() const { return window; }
    const kaArray<Entry>& GetQueue() const { return queue; }
    uint32_t GetSlotCount() const { return slotWindows.GetCount(); }

private:
    kaRenderableUnit* ShownUnit() const;
    void UpdateHeadSlot(IWindow& slot, const Entry& entry);
    void ResetSlot(IWindow& slot, uint32_t index);

    MainIngameWnd* display;
    IWindow* window = nullptr;
    IWindow* queueSlots = nullptr;
    IProgressBar* progressBar = nullptr;
    IWindow* actionLabel = nullptr;
    IWindow* typeLabel = nullptr;
    kaArray<IWindow*> slotWindows;
    kaArray<Entry> queue;
    // The unit whose progress the bar shows, by id: it may be removed, or re-created by its upgrade,
    // while it is monitored. -1 none.
    int32_t monitoredUnitId = -1;
    std::string buildingTrainingText;
    std::string upgradingText;
    std::string producingText;
    IEventReaction* cancelReaction = nullptr;
};

} // namespace WK_UI
