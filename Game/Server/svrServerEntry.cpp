// The server library's one export, through which the program creates the game server.
#include "Game/Server/Core/svrServer.h"

#include "Platform/Export.h"

extern "C" SC_EXPORT svrIServer* CreateServerInterface(wkICore* core, svrIServerConnection* serverConnection,
                                                       const char* gameFileName, bool localGame,
                                                       bool reportStats, bool loadSavegame) {
    return svrServer::Create(core, serverConnection, gameFileName, localGame, reportStats, loadSavegame);
}
