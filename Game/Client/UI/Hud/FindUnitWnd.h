// The head-up display's panel that finds the player's own units by type. Two pages of up to 50 type
// slots, one for units and one for buildings, share the layout's slot windows; each slot stands for one
// unit type (a woman's template shares her man's slot), shows its icon and how many units of it the
// player has, and lists them by name when clicked. Choosing one in the list shows it in the display,
// and "FindUnit" selects it and centres the camera on it.
//
// The slots are laid out in rows of four, one row per category of unit type in the order in which the
// categories first come among the side's template ids; the fifth window of each row takes the types
// that overflow their row. GameUI makes the panel once; the layout binds its window ("RegisterFindUnit")
// and its slot windows ("InitUnitTypesSlots") each time it loads.
#pragma once

#include "Engine/Api/UI/IWindow.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

class kaRenderableUnit;

namespace WK_UI {

class GameUI;
class IRadioGroup;

class FindUnitWnd {
public:
    static constexpr int32_t kSlotCount = 50;
    static constexpr int32_t kSlotsPerRow = 4;
    // Slots 40 to 49 take the types that find no room in their row.
    static constexpr int32_t kFirstOverflowSlot = 40;
    // A slot's row from this on is free: no window has taken it.
    static constexpr uint32_t kRowCount = 10;

    struct UnitTypeSlot {
        int32_t templateId = -1;       // -1: empty
        int32_t secondTemplateId = -1; // a second template of the same display name
        IWindow* window = nullptr;
        uint32_t iconId = 1;
        int32_t row = -1; // the slot window's row; -1 no window
        std::string displayName;
        std::map<uint32_t, std::string> units; // the player's units of the type: id -> label
        ActionTooltip tooltip;
    };
    using Page = std::array<UnitTypeSlot, kSlotCount>;

    // Registers "ToggleUnitsBuildings" and "Find1stOfType". The interface is the one that shows the
    // unit chosen in the list; null shows none.
    explicit FindUnitWnd(GameUI* owner);
    FindUnitWnd(const FindUnitWnd&) = delete;
    FindUnitWnd& operator=(const FindUnitWnd&) = delete;

    // "RegisterFindUnit": the panel's window, and its controls when there is one.
    void SetPanel(IWindow* window);
    void FindControls();
    // "InitUnitTypesSlots": the slot windows anew, then the side's types in them.
    void ResetSlots();
    void AddTypeSlot(IWindow* window, int32_t row);
    void FinishSlots();

    // "FillUnitSelect": the units of the clicked slot in the list.
    void FillUnitList(IWindow* slotWindow);
    // "UnitSelectionChanged": the chosen unit is shown in the display.
    void OnSelectionChanged();
    // The key: opens the panel, or turns to its next page.
    void ShowOrCycle();
    // Also puts away the story window, which shows the unit chosen here.
    void Close();
    bool IsShown() const;
    // A unit or building of the player came, went or changed while the panel is shown.
    void OnUnitsChanged(bool building);
    // The layout that holds the panel or its slots is going: they are forgotten.
    void ForgetWindowsOf(const IWindow& layout);

    // The delegates.
    int ToggleUnitsBuildings();
    int Find1stOfType(IWindow& window, Message& message);

    IWindow* GetPanel() const { return panel; }
    IRadioGroup* GetUnitList() const { return unitList; }
    // The id chosen in the unit list; -1 counts as 0, and 0 without a list.
    int32_t GetChosenUnitId() const;
    const UnitTypeSlot& GetSlot(bool buildingsPage, int32_t index) const;
    int32_t GetCurrentSlot() const { return currentSlot; }

private:
    bool OnBuildingsPage() const;
    Page& ActivePage() { return OnBuildingsPage() ? buildingSlots : unitSlots; }
    void FillPass(uint32_t firstId, uint32_t endId, Page& page);
    int32_t FindSlot(const Page& page, int32_t group, const std::string& name) const;
    void RefreshCounts();
    void CountUnit(const kaRenderableUnit& unit);
    void ResetSlot(int32_t index);
    void ClearSlotMark();
    void FillSlotList(int32_t index);
    void Open();
    void HideListAndButtons();

    GameUI* owner;
    IWindow* panel = nullptr;
    IWindow* storyButton = nullptr;
    IWindow* findButton = nullptr;
    IRadioGroup* unitList = nullptr;
    IRadioGroup* pageToggle = nullptr;
    std::map<std::string, int32_t> categoryGroups;
    Page unitSlots;
    Page buildingSlots;
    std::map<uint32_t, UnitTypeSlot*> slotOfTemplate;
    int32_t currentSlot = -1;
};

} // namespace WK_UI
