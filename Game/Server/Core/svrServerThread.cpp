// The server thread: the loop that accepts connections and updates the game about ten times a second.
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Net/svrIClientConnection.h"
#include "Game/Common/Net/svrIServerConnection.h"
#include "Game/Common/Util/kaFloatToInt.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrAIPlayer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Platform/Sleep.h"
#include "Stockpile/Log.h"

int svrServer::Run() {
    // The thread starts inside construction, before CreateServerInterface has stored the server.
    // A newer server may have taken its place before it ever ran; then only a stop is left to see.
    while (CurrentServer() != this) {
        if (!KeepRunning())
            return 0;
        Platform::Sleep(0);
    }
    TakePopulationSlot();
    kaScaledTimer loopTimer(*core->GetTimer(), kaScaledTimer::Reading::Time1, 1.0);
    running = true;
    if (awaitingLoader) {
        if (!WaitForLoader()) {
            running = false;
            return HasLoadFailed() ? 1 : 0;
        }
    }
    SetPriority(Platform::ThreadPriority::AboveNormal);
    watchdog.Start();
    RunLoop(loopTimer);
    running = false;
    return 0;
}

// Slot 0 belongs to the population spawner from the thread's start, before any client joins.
void svrServer::TakePopulationSlot() {
    players[0] = std::make_unique<svrAIPlayer>(*this, 0, true);
    ++playerCount;
    reporter.StateChanged();
}

void svrServer::RunLoop(kaScaledTimer& loopTimer) {
    while (KeepRunning()) {
        loopTimer.Tick();
        lastLoopTime = kaFloatToInt<int32_t>(loopTimer.GetDelta() * kMillisecondsPerSecond);
        const double top = loopTimer.Now();
        Tick();
        const int32_t spentMs = kaFloatToInt<int32_t>((loopTimer.Now() - top) * kMillisecondsPerSecond);
        const int32_t restMs = kLoopPeriodMs - spentMs;
        Platform::Sleep(restMs > 0 ? static_cast<uint32_t>(restMs) : 0);
        watchdog.Kick();
    }
}

bool svrServer::Tick() {
    reporter.Think();
    if (loadFailed)
        return true;
    AcceptConnections();
    if (!gameOver && !awaitingLoader && !loadFailed)
        UpdateGame();
    return true;
}

// The loader's wait: polled every 10 ms, with a look at the stop request after each pass.
bool svrServer::WaitForLoader() {
    while (KeepRunning()) {
        if (!serverConnection || !serverConnection->HasPendingConnection()) {
            Platform::Sleep(kLoaderPollMs);
            continue;
        }
        if (svrIClientConnection* connection = serverConnection->Accept())
            return ResumeSavedGame(connection);
    }
    return false;
}

bool svrServer::ResumeSavedGame(svrIClientConnection* connection) {
    std::string name;
    {
        std::lock_guard guard(settingsLock);
        name = savegameName;
    }
    loadPending = false;
    awaitingLoader = false;
    loaderConnection.reset(connection);
    if (LoadGame(name))
        return true;
    SC_LOG(srv, Error) << "Failed to load savegame: '" << name << "'.";
    loadFailed = true;
    kaNetPacket packet;
    connection->SendPacket(BuildPackDisconnect(packet, DisconnectReason::SaveGameFailed));
    connection->Disconnect(true);
    // The connection is released with its owner: the loader itself, or the player that took it.
    loaderConnection.reset();
    scheduledEvents.Clear();
    DeleteUnits();
    for (uint32_t slot = kPlayerSlots; slot-- > 0;)
        players[slot].reset();
    return false;
}

void svrServer::AcceptConnections() {
    if (!serverConnection)
        return;
    // A server that resumes a saved game takes its first connection as the loader.
    if (awaitingLoader) {
        if (!serverConnection->HasPendingConnection())
            return;
        svrIClientConnection* connection = serverConnection->Accept();
        if (!connection || !ResumeSavedGame(connection))
            return;
    }
    while (serverConnection->HasPendingConnection()) {
        svrIClientConnection* connection = serverConnection->Accept();
        if (connection && !AddNetworkPlayer(connection))
            Refuse(*connection);
    }
}

void svrServer::Refuse(svrIClientConnection& connection) {
    kaNetPacket packet;
    connection.SendPacket(BuildPackDisconnect(packet, DisconnectReason::Refused));
    connection.Disconnect(true);
    connection.Release();
}

void svrServer::UpdateGame() {
    gameTimer.Tick();
    statsTimer.Tick();
    const float dt = static_cast<float>(gameTimer.GetDelta());
    if (gameRunning)
        g_scriptManager.OnTick();
    if (map)
        map->Update(dt);
    UpdatePlayers(dt);
    kaNetPacket tick;
    SendToAll(BuildPackTick(tick));
    scheduledEvents.Update();
    onlineStats.Snapshot();
}

void svrServer::UpdatePlayers(float dt) {
    for (std::unique_ptr<svrPlayer>& player : players) {
        if (!player)
            continue;
        if (player->IsConnected())
            player->Update(dt);
        else
            RemovePlayer(player.get());
    }
}
