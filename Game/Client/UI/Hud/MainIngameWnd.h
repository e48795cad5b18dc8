// The head-up display of a running game: the layout "mainingame.xml" with its minimap, the resource
// read-outs, the message box's home and the slots of the shown unit. GameUI makes one per loaded map
// (LoadInGameUI) for the local player's side and deletes the one before; the game start shows it.
// Everything here runs on the main thread.
#pragma once

#include "Engine/Api/UI/IMiniMap.h"
#include "Engine/Api/UI/IWindow.h"
#include "Game/Client/Session/DeviceLostHandler.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class UnitInfoPanel;
class wkIBaseUnit;
class wkIWindowManager;

namespace WK_UI {

class GameUI;
class UnitUpgradeMonitor;
class InGameMenu;

class MainIngameWnd : public DeviceLostHandler {
public:
    // Among the holders of the device's resources, the display comes back early.
    static constexpr int kDeviceLostPriority = 90;
    static constexpr uint32_t kSlotCount = 6;

    // One inventory slot: its window (0: not registered) and what it holds (0: nothing; an inside
    // unit's id or an item's template id).
    struct InventorySlot {
        uint32_t windowId = 0;
        uint32_t contentId = 0;
    };

    // Registers the window's reactions; Load then loads the layout with the side's skin. The two steps
    // are apart because the layout's own reactions reach this object through its owner while it loads,
    // so the owner must hold it first. Needs g_core.
    MainIngameWnd(const std::string& layoutFile, bool evilSide, GameUI* owner);
    // A layout that fails leaves the display without a main window, which then shows nothing.
    void Load();
    ~MainIngameWnd() override;
    MainIngameWnd(const MainIngameWnd&) = delete;
    MainIngameWnd& operator=(const MainIngameWnd&) = delete;

    // The game start: the display goes on screen and becomes the message box's home.
    void Show();
    void Hide();
    bool OnDeviceLost() override { return true; }
    bool OnDeviceReset() override;

    // The minimap: the map's picture at level load, the camera it moves, markers and pings.
    void SetMinimapTexture(const MiniMapImage& image);
    void PingMap(int16_t x, int16_t y, int32_t pingId);
    void UpdateMinimapMarkers();
    void UpdateCompass();
    int OnMinimapClick(Message& message);

    // The scroll slots of the side's scroll alerts and the inventory of the shown unit.
    void ShowScrollSlot(uint32_t slot);
    void HideScrollSlot(uint32_t slot);
    void RegisterScrollSlot(IWindow& window);
    void RegisterInventorySlot(uint32_t windowId);
    uint32_t FindInventorySlot(uint32_t contentId) const;
    void FillInventory(wkIBaseUnit* unit, int32_t onlyId);
    void AddInventoryUnit(uint32_t unitId);
    void UpdateScrollSlide();

    // The unit whose details the display shows.
    void SetShownUnit(wkIBaseUnit* unit);
    void RefreshShownUnitStats();

    // The condition delegates "SelectedUnitIsBusy" and "SelectedUnitIsUpgrading".
    int SelectedUnitIsBusy();
    int SelectedUnitIsUpgrading();

    IWindow* GetWindow() const { return mainWindow.get(); }
    IMiniMap* GetMiniMap() const { return miniMap; }
    UnitInfoPanel* GetInfoPanel() const { return infoPanel.get(); }
    UnitUpgradeMonitor* GetUpgradeMonitor() const { return upgradeMonitor.get(); }
    InGameMenu* GetInGameMenu() const { return inGameMenu.get(); }
    bool IsShown() const { return shown; }
    const std::array<InventorySlot, kSlotCount>& GetInventorySlots() const { return inventorySlots; }
    const std::array<int32_t, kSlotCount>& GetScrollSlotIds() const { return scrollSlotIds; }

    // Id of the unit whose details the display shows; -1 none.
    int32_t shownUnitId = -1;

    // The ids of the windows whose clicks play the two interface clicks.
    static constexpr int32_t kClickSevenWindow = 41;
    static constexpr int32_t kClickEightWindow = 42;

private:
    void RegisterReactions();
    void BindChildren();
    // Hide, but leaving the renderer as it is when told so.
    void HideWindows(bool selectGameRenderer);
    int OnWindowEvent(IWindow& window, Message& message);
    void OnWindowClicked(const Message& message);

    std::string layoutFile;
    bool evilSide;
    std::shared_ptr<IWindow> mainWindow;
    GameUI* owner;
    wkIWindowManager* windowManager;
    std::array<int32_t, 6> statCache{};
    bool shown = false;
    std::array<InventorySlot, kSlotCount> inventorySlots{};
    std::array<int32_t, kSlotCount> scrollSlotIds{};
    std::array<int32_t, kSlotCount> scrollSlotPositions{};
    uint32_t slidingWindowId = 0;
    uint32_t slideStart = 0;     // core milliseconds; 0 not started
    IMiniMap* miniMap = nullptr; // the layout's "MiniMap", or null
    IWindow* compass = nullptr;  // the layout's "Compass", or null
    std::unique_ptr<UnitUpgradeMonitor> upgradeMonitor;
    std::unique_ptr<UnitInfoPanel> infoPanel;
    std::unique_ptr<InGameMenu> inGameMenu;
};

} // namespace WK_UI
