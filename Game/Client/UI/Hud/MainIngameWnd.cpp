/*
 * Runs the life of one side's main in-game display. The constructor makes the helpers and
 * registers the reactions, Load then loads the layout and binds the helpers to it, and Show and
 * Hide put the windows on and off the screen. Events of the layout's windows come in through one
 * callback that sorts the clicks. The shown unit is kept as an id, not a pointer, so the stats
 * refresh and the upgrading query look it up again at each call and cope with a unit that has
 * gone.
 */
#include "Game/Client/UI/Hud/MainIngameWnd.h"

#include "Engine/Api/UI/HandlerDelegates.h"
#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Api/wkIWindowLoader.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/Session/clLuaCommands.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Core/ReactionContext.h"
#include "Game/Client/UI/Dialogs/wkMessageBox.h"
#include "Game/Client/UI/Hud/ChatMessageInput.h"
#include "Game/Client/UI/Hud/FindUnitWnd.h"
#include "Game/Client/UI/Hud/PlayerResourceReactions.h"
#include "Game/Client/UI/Hud/UnitInfoPanel.h"
#include "Game/Client/UI/Hud/UnitStoryWnd.h"
#include "Game/Client/UI/Hud/UnitUpgradeMonitor.h"
#include "Game/Client/UI/Menu/InGameMenu.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Util/kaFloatToInt.h"

namespace WK_UI {

namespace {

constexpr const char* kGameState = "game";
constexpr const char* kInGameMenuLayout = "in-game_menu.xml";
// The stat kinds run from 0 to 5 and also index statCache.
constexpr int32_t kStatCount = 6;
// The interface sounds of the two clicking windows.
constexpr const char* kClickSeven = "click_7";
constexpr const char* kClickEight = "click_8";

clClientHandler* Session() {
    return g_main ? g_main->GetClientHandler() : nullptr;
}

// The chat key's word of the key state that holds the two Shift keys, scan codes 42 and 54.
constexpr uint32_t kShiftWord = 1;
// Each word holds 32 keys: 42 is 32 + 10, so bit 10 or 0x400, and 54 is 32 + 22, so bit 22 or
// 0x400000.
constexpr uint32_t kShiftBits = 0x400 | 0x400000;

// "uiShowChatMessageInput": the chat line of the current display, for everybody with Shift.
void ShowChatMessageInputCommand(int32_t, const wkKeyEvent& event) {
    // The command is a plain function without an object, so it looks up the display at each key
    // press and reaches the one that is current then.
    GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    MainIngameWnd* display = ui ? ui->GetMainWindow() : nullptr;
    if (display && display->GetChatInput())
        display->GetChatInput()->Show((event.keys[kShiftWord] & kShiftBits) != 0);
}

} // namespace

MainIngameWnd::MainIngameWnd(const std::string& layoutFile, bool evilSide, GameUI* owner)
    : DeviceLostHandler(kDeviceLostPriority), layoutFile(layoutFile), evilSide(evilSide), owner(owner),
      windowManager(g_core->GetWindowManager()) {
    chatInput = std::make_unique<ChatMessageInput>(this);
    upgradeMonitor = std::make_unique<UnitUpgradeMonitor>(this);
    inGameMenu = std::make_unique<InGameMenu>();
    // An id of -1 means that no scroll slot is known there; Show skips those.
    scrollSlotIds.fill(-1);
    RegisterReactions();
}

MainIngameWnd::~MainIngameWnd() {
    // At shutdown the renderers and the session are gone before the interface: the display goes
    // without selecting the game's renderer, which hiding the in-game menu otherwise does.
    HideWindows(false);
    if (!mainWindow)
        return;
    // The find-unit panel outlives the layout that holds its windows.
    if (FindUnitWnd* finder = owner ? owner->GetFindUnitWnd() : nullptr)
        finder->ForgetWindowsOf(*mainWindow);
    // Unloading comes last, because ForgetWindowsOf still walks the parents of the layout's
    // windows.
    g_core->GetWindowUnloader()->Unload(mainWindow);
}

void MainIngameWnd::RegisterReactions() {
    wkIReactionRegistry& registry = *g_core->GetReactionRegistry();
    registry.Register(new NoparamsHandlerDelegate<MainIngameWnd>("SelectedUnitIsBusy", this,
                                                                 &MainIngameWnd::SelectedUnitIsBusy));
    registry.Register(new NoparamsHandlerDelegate<MainIngameWnd>("SelectedUnitIsUpgrading", this,
                                                                 &MainIngameWnd::SelectedUnitIsUpgrading));
    // The state is set ahead of the four player reactions below, which are registered under it;
    // the two above are registered before the change.
    registry.SetState(kGameState);
    registry.Register(new clShowPlayerSpirit());
    registry.Register(new clShowPlayerMoney());
    registry.Register(new clShowPlayerHousing());
    registry.Register(new clShowPlayerFood());
}

void MainIngameWnd::Load() {
    g_core->GetWindowLoader()->Load(InterfaceLayoutPath(layoutFile), mainWindow,
                                    evilSide ? kLayoutEvilSkin : kLayoutGoodSkin, 0);
    // Bind also accepts a null window, so after a failed load the chat line merely stays closed,
    // while the children are bound only when there is a window.
    chatInput->Bind(mainWindow.get());
    if (mainWindow)
        BindChildren();
    RegisterLuaCommand("uiShowChatMessageInput", &ShowChatMessageInputCommand);
}

void MainIngameWnd::BindChildren() {
    mainWindow->SetEventCallback(
        [this](IWindow& window, Message& message) { return OnWindowEvent(window, message); });
    std::shared_ptr<IWindow> menuWindow;
    g_core->GetWindowLoader()->Load(InterfaceLayoutPath(kInGameMenuLayout), menuWindow,
                                    evilSide ? kLayoutEvilSkin : kLayoutGoodSkin, 0);
    // The in-game menu has a layout of its own, loaded with the same side's skin, and from here on
    // the menu holds its window.
    inGameMenu->SetWindow(std::move(menuWindow));
    upgradeMonitor->Bind(mainWindow->FindChild("UpgradeMonitor"));
    // The info panel is made here and not in the constructor, so it is null until a layout has
    // loaded; its users test for that.
    infoPanel = std::make_unique<UnitInfoPanel>(this);
    miniMap = dynamic_cast<IMiniMap*>(mainWindow->FindChild("MiniMap"));
    compass = mainWindow->FindChild("Compass");
    wkIGraphicsDevice* device = g_core->GetGraphicsDevice();
    // The cast gives null if "MiniMap" is absent or of another type, and then no camera is set.
    if (miniMap && device)
        miniMap->SetCamera(device->GetCamera());
}

void MainIngameWnd::Show() {
    if (!mainWindow)
        return;
    windowManager->Show(mainWindow);
    shown = true;
    inGameMenu->HidePanels();
    // The scroll slots start hidden each time the display is shown.
    for (int32_t id : scrollSlotIds)
        if (IWindow* slot = id != -1 ? mainWindow->GetChildById(id) : nullptr)
            slot->SetProperty(kPropertyVisible, 0);
    if (Options* menu = owner ? owner->GetOptions() : nullptr)
        menu->SetWindowSet(inGameMenu->GetWindow());
    wkMessageBox* box = owner ? owner->GetMessageBox() : nullptr;
    if (!box)
        return;
    // The shared message box moves into this display. A layout without a "MessageBox" window still
    // replaces the former home, with null, but binds nothing.
    IWindow* home = mainWindow->FindChild("MessageBox");
    box->SetHomeWindow(home);
    if (home)
        box->Bind(*home);
}

void MainIngameWnd::Hide() {
    HideWindows(true);
}

void MainIngameWnd::HideWindows(bool selectGameRenderer) {
    // Serves both Hide and the destructor, so it has to cope with a layout that never loaded and
    // with a missing owner.
    shown = false;
    if (mainWindow) {
        windowManager->Hide(mainWindow.get());
        if (wkMessageBox* box = owner ? owner->GetMessageBox() : nullptr)
            box->Unbind(mainWindow.get());
    }
    // The menu's own Hide also selects the game's renderer. At destruction its window is therefore
    // hidden directly through the window manager.
    if (selectGameRenderer)
        inGameMenu->Hide();
    else if (const std::shared_ptr<IWindow>& menu = inGameMenu->GetWindow())
        windowManager->Hide(menu.get());
    UnitStoryWnd::Instance().Show(false);
    if (Options* menu = owner ? owner->GetOptions() : nullptr)
        menu->Reset();
}

int MainIngameWnd::OnWindowEvent(IWindow&, Message& message) {
    // param1 is the id of the window the event is for. Events of the main window itself are passed
    // over, so what follows deals with its children.
    if (!mainWindow || message.param1 == mainWindow->GetId())
        return 1;
    if (message.type == kEventClick)
        OnWindowClicked(message);
    else if (message.type == kEventSecondaryClick || message.type == kEventSecondaryDoubleClick)
        OnMinimapClick(message);
    return 1;
}

void MainIngameWnd::OnWindowClicked(const Message& message) {
    if (message.param1 == kClickSevenWindow)
        Reactions::UISound(kClickSeven);
    else if (message.param1 == kClickEightWindow)
        Reactions::UISound(kClickEight);
    clClientHandler* session = Session();
    // A click on the minimap ends the following of a unit, since the camera would otherwise stay
    // tied to that unit.
    if (miniMap && message.param1 == miniMap->GetId() && session &&
        session->GetFollowUnitId() != clClientHandler::kNoUnit)
        session->SetCameraFollowUnit(clClientHandler::kStopFollowing);
}

void MainIngameWnd::SetShownUnit(wkIBaseUnit* unit) {
    // A null unit leaves the display as it was. Otherwise the id and portrait change at once,
    // while the stats follow in RefreshShownUnitStats.
    if (!unit)
        return;
    shownUnitId = static_cast<int32_t>(unit->GetId());
    if (infoPanel)
        infoPanel->SetPortrait(unit);
}

void MainIngameWnd::RefreshShownUnitStats() {
    if (shownUnitId < 0)
        return;
    clClientHandler* session = Session();
    kaRenderableUnit* unit = session ? session->FindUnit(static_cast<uint32_t>(shownUnitId)) : nullptr;
    if (!unit) {
        // The unit is gone, so its id is dropped and later calls return at the first test.
        shownUnitId = -1;
        return;
    }
    bool changed = false;
    for (int32_t kind = 0; kind < kStatCount; ++kind) {
        const int32_t value = kaFloatToInt<int32_t>(unit->GetStat(static_cast<uint32_t>(kind)));
        // The loop does not stop at the first difference, because each cached value has to be
        // brought up to date. The comparison is between whole numbers, so a change from 57.2 to
        // 57.4 does not refill the panel.
        changed |= value != statCache[kind];
        statCache[kind] = value;
    }
    if (!changed)
        return;
    if (infoPanel)
        infoPanel->Fill(unit);
    shownUnitId = static_cast<int32_t>(unit->GetId());
}

int MainIngameWnd::SelectedUnitIsBusy() {
    // Busy is judged by whether the upgrade monitor is visible, not by asking the unit; without a
    // monitor window the answer is 0.
    const IWindow* monitor = upgradeMonitor->GetWindow();
    return monitor && monitor->GetProperty(kPropertyVisible) ? 1 : 0;
}

int MainIngameWnd::SelectedUnitIsUpgrading() {
    clClientHandler* session = Session();
    const kaRenderableUnit* unit =
        session && shownUnitId >= 0 ? session->FindUnit(static_cast<uint32_t>(shownUnitId)) : nullptr;
    // A unit that is training counts as upgrading; with no shown unit or no session the answer is
    // 0.
    return unit && unit->IsTraining() ? 1 : 0;
}

} // namespace WK_UI
