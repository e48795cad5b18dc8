// The game starts: single player, the next mission and a saved game, with their progress and failures
// on the loading screen. Each creates the listener, the server and the network client through the
// connection manager; the level itself comes in with the server's level-start packets.
#include "Game/Client/App/clMain.h"

#include "Engine/Api/wkICore.h"
#include "Game/Client/App/LoadingScreen.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Platform/Sleep.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Log.h"

extern Cfg::Var<std::string> cl_map_name;
extern Cfg::Var<bool> cl_skip_main_menu;
extern Cfg::Var<std::string> cl_map_single_name;

namespace {

// How long a failure's status line stays up, in ms.
constexpr uint32_t kCreationFailureMs = 3000;
constexpr uint32_t kRefusedConnectionMs = 5000;
constexpr const char* kLocalHost = "127.0.0.1";
// Single-player games and loaded games are played by this program alone.
constexpr auto kLoopbackOnly = svrTcpServerConnection::Reach::LoopbackOnly;

} // namespace

void clMain::Status(const std::string& text) {
    if (WK_UI::LoadingScreen* loading = GetLoadingScreen())
        loading->SetStatusText(text);
}

void clMain::NextStage() {
    if (WK_UI::LoadingScreen* loading = GetLoadingScreen())
        loading->NextStage();
}

bool clMain::Fail(const std::string& text, uint32_t waitMs) {
    SC_LOG(app, Error) << text;
    Status(text);
    Platform::Sleep(waitMs);
    return false;
}

// A start from the main menu goes back to it, since the menu's callers do not look at the result.
bool clMain::FailToMenu(const std::string& text, uint32_t waitMs) {
    Fail(text, waitMs);
    if (startedFromMenu)
        ShowMainMenu();
    return false;
}

// The old session's GPU buffers go with it, so it goes while this thread still holds the context that
// the loading screen's thread takes over once it shows.
bool clMain::RenewClientObjects() {
    return CreateClientObjects(*g_core->GetGraphicsDevice(), true);
}

bool clMain::StartGame(bool local, int32_t startType, const std::string& name) {
    StartMusic(wkMusicPlayer::kCoolLevel);
    gameMode = startType;
    if (WK_UI::Options* menu = gameUI ? gameUI->GetOptions() : nullptr)
        menu->Hide();
    if (WK_UI::LoadingScreen* loading = GetLoadingScreen())
        loading->Show();
    Status("Preloading Resources");
    startedFromMenu = mainMenuShown;
    if (!PreloadResources()) {
        Fail("Error: Couldn't Load Resources", kCreationFailureMs);
        ShowMainMenu();
        return false;
    }
    connectionLossReported = false;
    if (startType == GameSinglePlayer)
        return StartSinglePlayer(local);
    if (startType == GameReplay)
        return StartReplay(name);
    if (startType == GameHosted)
        return StartHostedGame();
    if (startType == GameJoined)
        return JoinGame(name);
    SC_LOG(app, Error) << "Games of kind " << startType << " (" << name << ") do not exist.";
    return false;
}

bool clMain::StartSinglePlayer(bool local) {
    NextStage();
    std::string map = clientHandler->GetMapFileName();
    if (map.empty())
        map = cl_map_single_name.Value();
    if (cl_skip_main_menu)
        map = cl_map_name.Value();
    SC_LOG(app, Error) << "Loading map " << map;
    if (!CreateSinglePlayerTransports(local))
        return FailToMenu("Initialization of network/local transport failed.", kCreationFailureMs);
    SC_LOG(app, Error) << "Transport created.";
    Status("Server: Creating and loading map");
    if (!connections->CreateLocalServer(map))
        return FailToMenu("Initialization of Server failed.", kCreationFailureMs);
    Status("Creating network Client");
    NextStage();
    if (!ConnectSinglePlayer(local))
        return FailToMenu("Connect to local server was refused.", kRefusedConnectionMs);
    SetRenderer(RendererNone, "");
    return true;
}

// A local game's server and client meet in this process; any other over TCP on the loopback address.
bool clMain::CreateSinglePlayerTransports(bool local) {
    if (local) {
        Status("Creating local connection transport");
        return connections->CreateLocalTransports();
    }
    Status("Creating Network transport");
    return connections->CreateNetworkTransports(kLoopbackOnly);
}

bool clMain::ConnectSinglePlayer(bool local) {
    if (local) {
        Status("Creating local Client");
        return connections->ConnectLocal();
    }
    return connections->ConnectRemote(kLocalHost, "");
}

// A replay needs no server: the recording's login answer, lobby and level start come from the file.
bool clMain::StartReplay(const std::string& file) {
    Status("Firing up replay subsystem");
    if (!connections->ConnectReplay(file.c_str()))
        return FailToMenu("Invalid replay or replay was not found", kRefusedConnectionMs);
    SetRenderer(RendererNone, "");
    return true;
}

bool clMain::StartNextMission() {
    if (WK_UI::MainIngameWnd* ingame = gameUI ? gameUI->GetMainWindow() : nullptr)
        ingame->Hide();
    const bool renewed = RenewClientObjects();
    if (WK_UI::LoadingScreen* loading = GetLoadingScreen())
        loading->Show();
    if (!renewed)
        return Fail("Failed to reinitialize client objects.", kCreationFailureMs);
    StartMusic(wkMusicPlayer::kCoolLevel);
    // A game over marked the connection loss as reported; the next loss must be told again.
    connectionLossReported = false;
    Status("Creating Network transport");
    if (!connections->CreateNetworkTransports(kLoopbackOnly))
        return Fail("Initialization of network/local transport failed.", kCreationFailureMs);
    Status("Server: Creating and loading map");
    if (!connections->CreateLocalServer(transitionTarget))
        return Fail("Initialization of Server failed.", kCreationFailureMs);
    Status("Connecting to local server");
    Status("Creating network Client");
    if (!connections->ConnectRemote(kLocalHost, ""))
        return Fail("Connect to local server was refused.", kRefusedConnectionMs);
    SetRenderer(RendererNone, "");
    return true;
}

bool clMain::LoadSavedGame() {
    gameMode = GameSinglePlayer;
    if (WK_UI::MainIngameWnd* ingame = gameUI ? gameUI->GetMainWindow() : nullptr)
        ingame->Hide();
    const bool renewed = RenewClientObjects();
    if (WK_UI::LoadingScreen* loading = GetLoadingScreen())
        loading->Show();
    Status("Loading game...");
    if (!renewed)
        return Fail("Failed to reinitialize client objects.", kCreationFailureMs);
    StartMusic(wkMusicPlayer::kCoolLevel);
    // A start with "-load " comes before any menu, and its game needs the catalogues as well.
    if ((mainMenuShown || !resourcesPreloaded) && !PreloadResources())
        return false;
    connectionLossReported = false;
    if (!connections->CreateNetworkTransports(kLoopbackOnly))
        return Fail("Initialization of Network Wrappers failed.", kCreationFailureMs);
    Status("Server: Creating and loading map");
    if (!connections->CreateServerFromSave(savedGameName))
        return Fail("Initialization of Network Server failed.", kCreationFailureMs);
    Status("Creating Network Client");
    if (!connections->ConnectRemote(kLocalHost, ""))
        return Fail("Connecting to server was refused.", kRefusedConnectionMs);
    SetRenderer(RendererNone, "");
    return true;
}
