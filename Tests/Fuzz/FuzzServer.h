// A real server on the fuzz world's core whose ticks the caller turns, and one client at the far end of
// an in-process pipe that the caller walks through the handshake by the program's own packets. What the
// server sends the client is read and dropped.
//
//     Fuzz::ServerGame game("test.xml");
//     if (game.IsUp() && game.Reach(Fuzz::Stage::InGame)) {
//         game.SendBytes(data, size);
//         game.Tick(10);
//     }
#pragma once

#include "Game/Common/Net/kaNetPacket.h"
#include "Tests/Support/Server/TestListener.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class svrLocalClientConnection;
class svrServer;

namespace Fuzz {

// How far the client has come, in the order a client walks.
enum class Stage : uint8_t { Connected, VersionChecked, ClockSynchronised, Lobby, InGame };
inline constexpr uint8_t kStages = 5;

class ServerGame {
public:
    enum class Kind { Multiplayer, Local, Resumed };

    // A new game on the map, a local one (no lobby; it may save), or a resumed saved game of that name,
    // which loads when the client connects. The server's generator is seeded the same every time.
    explicit ServerGame(const std::string& game, Kind kind = Kind::Multiplayer);
    ~ServerGame();
    ServerGame(const ServerGame&) = delete;
    ServerGame& operator=(const ServerGame&) = delete;

    bool IsUp() const { return server != nullptr; }
    svrServer& Server() const { return *server; }
    // Connects the client (as the host, over the loopback address) and walks it up to `stage`; false
    // when the server let it go on the way.
    bool Reach(Stage stage);
    void Send(const kaNetPacket& packet);
    void SendBytes(const uint8_t* data, size_t size);
    // One server tick per period of the held clock; the client's mail is dropped after each.
    void Tick(int count = 1);
    bool IsClientConnected() const;

private:
    void Drain();

    Tests::TestListener listener;
    Kind kind;
    svrServer* server = nullptr;
    std::unique_ptr<svrLocalClientConnection> client;
};

} // namespace Fuzz
