/*
 * Sets up and takes down the parts of a game in turn: a listener, a server working on it, and this
 * program's client. A transport call makes the listener, StartServer makes it listen and passes it
 * to the factory, and a connect call makes the client. Each step first drops its predecessor's
 * leftovers, so one manager serves game after game. Remote and replay clients need no listener.
 */
#include "clConnectionManager.h"

clConnectionManager::clConnectionManager(wkICore& core, svrCreateServerInterfaceFunction* createServer,
                                         SessionSource session)
    : core(core), createServer(createServer), session(std::move(session)) {}

clConnectionManager::~clConnectionManager() {
    ReleaseAll();
}

void clConnectionManager::ReleaseServer() {
    if (server)
        server->Release();
    server = nullptr;
}

void clConnectionManager::ReleaseListener() {
    if (listener)
        listener->Release();
    // For the in-process kind this points at the object in localListener, so it is cleared before
    // that object is deleted.
    listener = nullptr;
    localListener.reset();
}

void clConnectionManager::ReleaseAll() {
    networkClient.reset();
    ReleaseServer();
    ReleaseListener();
}

void clConnectionManager::TearDown() {
    ReleaseServer();
    ReleaseListener();
    networkClient.reset();
}

bool clConnectionManager::CreateNetworkTransports(svrTcpServerConnection::Reach reach) {
    ReleaseAll();
    listener = new svrTcpServerConnection(reach);
    return true;
}

bool clConnectionManager::CreateLocalTransports() {
    ReleaseAll();
    localListener = std::make_unique<svrLocalServerConnection>();
    listener = localListener.get();
    return true;
}

bool clConnectionManager::StartServer(const std::string& name, bool localGame, bool reportStatistics,
                                      bool loadSavegame) {
    ReleaseServer();
    // Listen comes last, so a missing factory never leaves the listener listening.
    if (!listener || !createServer || !listener->Listen())
        return false;
    server = createServer(&core, listener, name.c_str(), localGame, reportStatistics, loadSavegame);
    return server != nullptr;
}

bool clConnectionManager::CreateServer(const std::string& mapName, bool reportStatistics) {
    return StartServer(mapName, false, reportStatistics, false);
}

bool clConnectionManager::CreateServerFromSave(const std::string& savedGameName) {
    return StartServer(savedGameName, false, true, true);
}

bool clConnectionManager::CreateLocalServer(const std::string& mapName) {
    return StartServer(mapName, true, false, false);
}

void clConnectionManager::NewNetworkClient(bool overTcp) {
    // The old client goes before session() is asked for the session of the new game.
    networkClient.reset();
    remote = overTcp;
    networkClient = std::make_unique<clClientNet>(session(), core);
    networkClient->SetOverTcp(overTcp);
}

bool clConnectionManager::ConnectRemote(const std::string& host, const std::string& password) {
    NewNetworkClient(true);
    networkClient->SetJoinPassword(password);
    return networkClient->Connect(host.c_str());
}

bool clConnectionManager::ConnectLocal() {
    NewNetworkClient(false);
    // On failure the new, unconnected client stays in place, so GetNetworkClient is not null.
    return listener && networkClient->ConnectLocal(*listener);
}

bool clConnectionManager::ConnectReplay(const char* file) {
    replayFile = file ? file : "";
    NewNetworkClient(false);
    return networkClient->OpenReplay(replayFile.c_str());
}

void clConnectionManager::Disconnect() {
    // Only a live connection is closed explicitly; the client is deleted either way, while server
    // and listener stay.
    if (networkClient && networkClient->GetConnection() && networkClient->GetConnection()->IsConnected())
        networkClient->Disconnect(clDisconnectReason::None);
    networkClient.reset();
}
