#include "Game/Client/UI/Core/GameUI.h"

#include "Engine/Api/UI/HandlerDelegates.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIIconManager.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/App/LoadingScreen.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Dialogs/LoadDlg.h"
#include "Game/Client/UI/Dialogs/wkMessageBox.h"
#include "Game/Client/UI/Dialogs/wkSaveReplay.h"
#include "Game/Client/UI/Hud/FindUnitWnd.h"
#include "Game/Client/UI/Hud/FloatingTooltip.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/UI/Hud/ScoreWindow.h"
#include "Game/Client/UI/Hud/UnitStoryWnd.h"
#include "Game/Client/UI/Menu/Console.h"
#include "Game/Client/UI/Menu/MapSelectDlg.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Game/Client/UI/Menu/wkOptionsDlg.h"
#include "Game/Client/UI/Mission/FaderWnd.h"
#include "Game/Client/UI/Mission/GameOverWnd.h"
#include "Game/Client/UI/Mission/HintBox.h"
#include "Game/Client/UI/Mission/HouseOfWisdomWnd.h"
#include "Game/Client/UI/Mission/ObjectivesWindow.h"
#include "Game/Client/UI/Mission/StatisticsWindow.h"
#include "Game/Client/UI/Mission/TutorialNavigatorWnd.h"
#include "Game/Client/UI/Mission/UIHelp.h"
#include "Game/Client/UI/Mission/wkClueScreen.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Log.h"

#include <boost/format.hpp>

// Registered and mirrored into "cfg" for the Lua configuration; the program does not act on it.
Cfg::Var<bool> cl_loop_replays("cl_loop_replays", false, "Loop Replays Or Not");

namespace WK_UI {

namespace {

constexpr const char* kDefaultLoadingScreen = "LoadingScreens/default.xml";
constexpr const char* kInGameLayout = "mainingame.xml";
// The order in which the map selection dialogs are made.
constexpr int32_t kMapSelectOrder[] = {GameUI::kMapSelectStoryline, GameUI::kMapSelectTutorial,
                                       GameUI::kMapSelectSinglePlayer, GameUI::kMapSelectMultiplayer};
constexpr uint8_t kSideEvil = 2;

} // namespace

GameUI::GameUI() {
    loadingScreen = std::make_unique<LoadingScreen>(kDefaultLoadingScreen);
    console = std::make_unique<Console>();
    scoreWindow = std::make_unique<ScoreWindow>();
    messageBox = std::make_unique<wkMessageBox>();
    CreateMissionWindows();
    floatingTooltip = std::make_unique<FloatingTooltip>();
    mainMenu = std::make_unique<Options>(messageBox.get());
    findUnitWnd = std::make_unique<FindUnitWnd>(this);
    // The load dialog first: the names under "LoadDlg/" stay its own.
    loadDlg = std::make_unique<LoadDlg>();
    saveDlg = std::make_unique<SaveDlg>();
    optionsDlg = std::make_unique<wkOptionsDlg>(messageBox.get());
    for (int32_t mode : kMapSelectOrder)
        mapSelectDlgs.emplace(mode, std::make_unique<MapSelectDlg>(mode));
    saveReplayDlg = std::make_unique<wkSaveReplay>(wkSaveReplay::kForbiddenCharacters);
    loadReplayDlg = std::make_unique<wkLoadReplay>(wkSaveReplay::kForbiddenCharacters);
    RegisterOwnDelegates(*g_core->GetReactionRegistry());
    InstanceEventHandlers();
}

GameUI::~GameUI() {
    // The in-game window and the menu hand the message box back on their way out, so it goes later.
    std::unique_ptr<MainIngameWnd> inGame = std::move(mainWindow);
    inGame.reset();
    // The story window lives on to the program's end, after the engine core; its layout goes now.
    UnitStoryWnd::Release();
    std::unique_ptr<Options> menu = std::move(mainMenu);
    menu.reset();
    mapSelectDlgs.clear();
    // Stops the loading screen's drawing thread.
    std::unique_ptr<LoadingScreen> loading = std::move(loadingScreen);
    loading.reset();
}

void GameUI::RegisterOwnDelegates(wkIReactionRegistry& registry) {
    registry.Register(new StdHandlerDelegate<GameUI>("ShowBuildingUpgradesNProductions", this,
                                                     &GameUI::ShowBuildingUpgradesNProductions));
}

MapSelectDlg* GameUI::GetMapSelectDlg(int32_t mode) const {
    const auto found = mapSelectDlgs.find(mode);
    return found == mapSelectDlgs.end() ? nullptr : found->second.get();
}

void GameUI::PostMessage(const Message& message) {
    messageQueue.push_back(message);
}

void GameUI::ProcessMessages() {
    // A list keeps its iterators while the handlers append to it.
    for (auto it = messageQueue.begin(); it != messageQueue.end(); ++it)
        HandleMessage(*it);
    messageQueue.clear();
}

void GameUI::Update() {
    if (!mainWindow)
        return;
    scoreWindow->Update();
    UpdateMissionWindows();
    ProcessMessages();
    if (g_main && g_main->IsMainMenuShown())
        return;
    mainWindow->UpdateMinimapMarkers();
    mainWindow->UpdateCompass();
    mainWindow->UpdateScrollSlide();
    mainWindow->RefreshShownUnitStats();
}

void GameUI::PreloadIcons(const std::string& group, int flag) {
    SC_LOG(app, Info) << "Preloading " << group << " icons";
    g_core->GetIconManager()->PreloadGroup(group, flag);
}

bool GameUI::LoadInGameUI() {
    clClientHandler* session = g_main ? g_main->GetClientHandler() : nullptr;
    const clPlayerInfo* local = session && session->GetLocalSlot() < clClientHandler::kPlayerSlots
                                    ? session->FindPlayer(session->GetLocalSlot())
                                    : nullptr;
    const bool evil = local && local->side == kSideEvil;
    PreloadIcons("gameui", 0);
    PreloadIcons("side_common", 0);
    PreloadIcons(evil ? "side_evil" : "side_good", 1);
    PreloadIcons(evil ? "common_evil" : "common_good", 1);

    // The new score window registers for the new layout before it loads.
    scoreWindow = std::make_unique<ScoreWindow>();
    // The layout's register reactions reach the new window through this member while it loads, so it
    // holds the new window first; the old one goes once the new one stands.
    ReplacePerMapMissionWindows();
    floatingTooltip = std::make_unique<FloatingTooltip>();
    std::unique_ptr<MainIngameWnd> previous = std::move(mainWindow);
    mainWindow = std::make_unique<MainIngameWnd>(kInGameLayout, evil, this);
    mainWindow->Load();
    previous.reset();
    return true;
}

void GameUI::ShowMessageBox(const std::string& text, const std::string& okActions,
                            const std::string& cancelActions) {
    messageBox->Show(text, okActions, cancelActions);
}

void GameUI::ShowGroupIcon(int group, bool visible) {
    IWindow* window = mainWindow ? mainWindow->GetWindow() : nullptr;
    if (!window)
        return;
    if (IWindow* icon = window->FindChild((boost::format("MainInGame.Group%1%Icon") % group).str()))
        icon->SetProperty(kPropertyVisible, visible ? 1 : 0);
}

int32_t GameUI::Fire(const std::string& reaction, const Message& message) {
    IWindow* window = mainWindow ? mainWindow->GetWindow() : nullptr;
    return g_core->GetReactionRegistry()->Execute(reaction, window, message);
}

} // namespace WK_UI
