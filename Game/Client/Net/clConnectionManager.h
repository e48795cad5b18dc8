// Everything that connects the program to a game: the listener that the program hands to the server
// library, the server made by the library's factory, and the program's network client.
//
//     clConnectionManager connections(core, createServer, [&]() -> clIGameSession& { return session; });
//     connections.CreateNetworkTransports(svrTcpServerConnection::Reach::LoopbackOnly);
//     connections.CreateLocalServer("test.xml");
//     connections.ConnectRemote("127.0.0.1", "");
//
// The server borrows the listener and polls it from its own thread, so the server always goes before
// the listener. Connections that the server accepted belong to the server. Main thread only.
#pragma once

#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Net/clNetGameQuery.h"
#include "Game/Client/Net/svrLocalServerConnection.h"
#include "Game/Client/Net/svrTcpServerConnection.h"
#include "Game/Common/svrIServer.h"

#include <functional>
#include <memory>
#include <string>

class clIGameSession;
class wkICore;

class clConnectionManager {
public:
    // The game session that a new network client works on; the program makes one for every game.
    using SessionSource = std::function<clIGameSession&()>;

    // `core` outlives the manager; `createServer` is the server library's export.
    clConnectionManager(wkICore& core, svrCreateServerInterfaceFunction* createServer, SessionSource session);
    virtual ~clConnectionManager();
    clConnectionManager(const clConnectionManager&) = delete;
    clConnectionManager& operator=(const clConnectionManager&) = delete;

    // Deletes the network client, then releases the server, then the listener.
    void ReleaseAll();
    // A game's end: the server, the listener, then the network client.
    void TearDown();
    // After ReleaseAll, a TCP listener that is not yet listening. A game that only this program plays
    // listens on the loopback address alone.
    bool CreateNetworkTransports(svrTcpServerConnection::Reach reach);
    // After ReleaseAll, the in-process listener with its server-side endpoint, for a local single-player
    // start.
    bool CreateLocalTransports();

    // A hosted network game.
    bool CreateServer(const std::string& mapName, bool reportStatistics);
    // A server that resumes a saved game.
    bool CreateServerFromSave(const std::string& savedGameName);
    // A single-player game: a new map or the next mission.
    bool CreateLocalServer(const std::string& mapName);

    // A new network client over TCP to the host.
    bool ConnectRemote(const std::string& host, const std::string& password);
    // A new network client on the in-process listener.
    bool ConnectLocal();
    // A new network client fed by the replay file, which is remembered even when it does not open.
    bool ConnectReplay(const char* file);
    // The last file given to ConnectReplay: the replay that "repeatreplay" starts again.
    const std::string& GetReplayFile() const { return replayFile; }
    // Closes a connected client's connection as left by the user, then deletes the client.
    void Disconnect();

    clClientNet* GetNetworkClient() const { return networkClient.get(); }
    svrIServer* GetServer() const { return server; }
    svrIServerConnection* GetListener() const { return listener; }
    // The network client was connected over TCP to a host.
    bool IsRemote() const { return remote; }
    // The list of joinable games, kept from one game to the next.
    clNetGameQuery& GetNetGameQuery() { return netGameQuery; }

private:
    bool StartServer(const std::string& name, bool localGame, bool reportStatistics, bool loadSavegame);
    void ReleaseServer();
    void ReleaseListener();
    void NewNetworkClient(bool overTcp);

    wkICore& core;
    svrCreateServerInterfaceFunction* createServer;
    SessionSource session;
    // Released through its own Release, never deleted here, except the in-process kind, which outlives
    // its Release and is owned below.
    svrIServerConnection* listener = nullptr;
    std::unique_ptr<svrLocalServerConnection> localListener;
    std::unique_ptr<clClientNet> networkClient;
    // Released through svrIServer::Release.
    svrIServer* server = nullptr;
    bool remote = false;
    std::string replayFile;
    clNetGameQuery netGameQuery;
};
