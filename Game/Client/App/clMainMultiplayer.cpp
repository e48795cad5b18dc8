// The multiplayer starts: hosting the game that the create-game dialog set up, and joining the game
// picked in the join dialog. Both end in the lobby, where the level starts once the host says so.
#include "Game/Client/App/clMain.h"

#include "Game/Client/App/LoadingScreen.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Client/Net/clNetGameQuery.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Dialogs/CreateGameDlg.h"
#include "Game/Client/UI/Dialogs/JoinDlg.h"
#include "Game/Client/UI/Menu/Lobby.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Platform/Sleep.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Log.h"

extern Cfg::Var<bool> cl_skip_main_menu;

namespace {

// How long a failure's status line stays up, in ms.
constexpr uint32_t kCreationFailureMs = 3000;
constexpr uint32_t kRefusedConnectionMs = 5000;
constexpr const char* kLocalHost = "127.0.0.1";
// Other programs on the network join a hosted game.
constexpr auto kEveryInterface = svrTcpServerConnection::Reach::AnyInterface;

} // namespace

bool clMain::StartHostedGame() {
    WK_UI::Options* menu = gameUI ? gameUI->GetOptions() : nullptr;
    WK_UI::CreateGameDlg* setup = menu ? menu->GetCreateGameDlg() : nullptr;
    if (!setup)
        return Fail("Initialization of Server failed.", kCreationFailureMs);
    NextStage();
    Status("Creating Game Server");
    if (!connections->CreateNetworkTransports(kEveryInterface))
        return Fail("Initialization of network transport failed.", kCreationFailureMs);
    if (!connections->CreateServer(setup->GetChosenMap().file, !setup->IsLocalNetworkGame()))
        return Fail("Initialization of Server failed.", kCreationFailureMs);
    NextStage();
    SavePlayerNickname(setup->GetPlayerName());
    svrIServer& server = *connections->GetServer();
    server.SetGameName(setup->GetGameName());
    server.SetPassword(setup->GetPassword());
    server.SetMapName(setup->GetChosenMap().name);
    server.SetPointsLimit(setup->GetPointsLimit());
    server.SetTimeLimit(setup->GetTimeLimit());
    server.SetHeroes(setup->GetHeroes());
    server.SetMaxPlayers(setup->GetPlayersCount());
    if (!connections->GetNetGameQuery().Start())
        return Fail("Initialization of LAN game query failed.", kRefusedConnectionMs);
    if (!connections->ConnectRemote(kLocalHost, setup->GetPassword()))
        return Fail("Connect to server was refused.", kRefusedConnectionMs);
    menu->GetLobby()->SetHosting(true);
    gameMode = GameHosted;
    return true;
}

bool clMain::JoinGame(const std::string& host) {
    WK_UI::Options* menu = gameUI ? gameUI->GetOptions() : nullptr;
    WK_UI::JoinDlg* join = menu ? menu->GetJoinDlg() : nullptr;
    if (!join)
        return false;
    NextStage();
    Status("Creating Network Client");
    // Whatever the last game left, server, listener or client, goes first.
    if (!connections->CreateNetworkTransports(kEveryInterface)) {
        Platform::Sleep(kCreationFailureMs);
        return false;
    }
    SavePlayerNickname(join->GetPlayerName());
    if (!connections->GetNetGameQuery().Start() || host.empty()) {
        Platform::Sleep(kRefusedConnectionMs);
        return false;
    }
    NextStage();
    if (!connections->ConnectRemote(host, join->GetPassword())) {
        // No client is left whose lost connection the next frame would report.
        connections->Disconnect();
        SC_LOG(app, Error) << "Connection to remote server was refused.";
        if (cl_skip_main_menu)
            Status("Connect to server was refused.");
        else
            gameUI->ShowMessageBox("Connection to remote server was refused.", "Lan2JoinFromCode", "");
        return false;
    }
    menu->GetLobby()->SetHosting(false);
    SetRenderer(RendererInterface, "");
    gameMode = GameJoined;
    return true;
}
