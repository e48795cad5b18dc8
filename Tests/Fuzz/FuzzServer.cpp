/*
 * Walks one client through the handshake by hand: each step queues a packet and then ticks, so the
 * server can read it before the next one is sent. A tick moves the held clock, runs the server and
 * empties the client's pipe, in that order.
 */
#include "FuzzServer.h"

#include "FuzzWorld.h"
#include "Game/Client/Net/svrLocalClientConnection.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"

#include <vector>

namespace Fuzz {
namespace {

constexpr double kTickSeconds = 0.1;
constexpr uint32_t kLoopbackAddress = 0x0100007f;
constexpr uint32_t kClockRounds = 10;
constexpr uint32_t kClockStepMs = 100;

kaNetPacket Bare(PacketType type) {
    kaNetPacket packet;
    packet.Begin(type);
    return packet;
}

} // namespace

ServerGame::ServerGame(const std::string& game, Kind kind) : kind(kind) {
    World& world = World::Get();
    // Seeded before the server exists, so that numbers drawn during its creation repeat too.
    svrRandom::Seed(1);
    server = svrServer::CreateTickedByCaller(&world.Core(), &listener, game.c_str(),
                                             kind != Kind::Multiplayer, kind == Kind::Resumed);
}

ServerGame::~ServerGame() {
    // Released in the body, while the client's end and the listener that the server was given
    // still exist.
    if (server)
        server->Release();
    client.reset();
}

bool ServerGame::Reach(Stage stage) {
    client = listener.NewClient(kLoopbackAddress);
    Tick();
    // Stages add up: Lobby takes 1 tick to connect, 1 for the hello, 10 for the clock and 1 to
    // join, 13 in all.
    if (stage >= Stage::VersionChecked) {
        kaNetPacket hello = Bare(PackHello);
        hello.WriteU32(kProtocolVersion);
        Send(hello);
        Tick();
    }
    if (stage >= Stage::ClockSynchronised) {
        for (uint32_t round = 0; round < kClockRounds; ++round) {
            kaNetPacket sync = Bare(PackClockSync);
            // Sends 0, 100 and so on to 900, in step with the 0.1 s that each tick adds.
            sync.WriteU32(round * kClockStepMs);
            Send(sync);
            Tick();
        }
    }
    if (stage >= Stage::Lobby) {
        kaNetPacket join = Bare(PackJoinRequest);
        join.WriteString("Fuzz");
        Send(join);
        Tick();
    }
    if (stage >= Stage::InGame) {
        // Only a game with a lobby waits for the host to start it.
        if (kind == Kind::Multiplayer) {
            Send(Bare(PackStartGameRequest));
            Tick();
        }
        Send(Bare(PackLevelLoaded));
        Tick(2);
    }
    return IsClientConnected();
}

void ServerGame::Send(const kaNetPacket& packet) {
    if (client)
        client->SendPacket(packet);
}

void ServerGame::SendBytes(const uint8_t* data, size_t size) {
    if (client && size > 0)
        client->Send(data, static_cast<int>(size));
}

void ServerGame::Tick(int count) {
    // Needs a server, so callers check IsUp() first.
    for (int i = 0; i < count; ++i) {
        World::Get().Advance(kTickSeconds);
        server->Tick();
        Drain();
    }
}

bool ServerGame::IsClientConnected() const {
    return client && client->IsConnected();
}

void ServerGame::Drain() {
    if (!client)
        return;
    // A backlog above 16384 bytes takes several rounds; a read that yields nothing ends the loop
    // even if data is still reported.
    std::vector<uint8_t> bytes(0x4000);
    while (client->HasData() && client->Receive(bytes.data(), static_cast<int>(bytes.size())) > 0) {
    }
}

} // namespace Fuzz
