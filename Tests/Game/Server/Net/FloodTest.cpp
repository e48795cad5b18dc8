// Thirty-two players over real TCP in one game on the server's own thread, while some of them flood it
// with chat, queued orders or garbage, some stop reading and some vanish. The others keep getting their
// ticks; the only gaps are the send time-outs that end the players who stopped reading, and the
// process's memory stays level through the flood.
#include "Engine/Api/wkICore.h"
#include "Game/Client/Net/svrTcpServerConnection.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Common/Net/kaNetReceiveBuffer.h"
#include "Game/Server/Core/svrServer.h"
#include "Tests/Support/LoadedCore.h"
#include "Tests/Support/PrivateNetwork.h"
#include "Tests/Support/ResidentMemory.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

const bool kPrivateNetwork = Tests::UsePrivateNetwork();

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr uint16_t kGamePort = 31321;
constexpr int kPlayers = 32;
constexpr int kClockRounds = 10;
// The accepted socket's send time-out.
constexpr double kSendTimeoutSeconds = 5.0;
// What a busy machine adds to a gap between two ticks.
constexpr double kSlackSeconds = 1.5;

// A chat flood at a pace that the server keeps up with, and one far beyond it, whose unread bytes pass
// the server's limit.
enum class Role {
    Plays,
    FloodsChat,
    FloodsChatFast,
    FloodsOrders,
    FloodsGarbage,
    StopsReading,
    Vanishes,
    Resets
};

// Long lines, so that what the server passes on to everybody fills a stalled reader's buffers in a few
// seconds: 160 KiB a second from each of the paced flooders.
constexpr auto kChatInterval = std::chrono::milliseconds(50);
constexpr size_t kChatBytes = 8000;
// Short lines as fast as they go: each costs the server a send to every player, more than it gets
// through in its time for one player's packets.
constexpr size_t kFastChatBytes = 60;
constexpr int kFastChatsPerRound = 40;

// One player's end of a TCP connection, driven without waiting from the test's one thread: it walks the
// handshake as the program does, answers the level start, and counts the ticks as they come.
class WireClient {
public:
    explicit WireClient(Role role) : role(role) {}
    ~WireClient() { Close(); }

    bool Connect() {
        socket = ::socket(AF_INET, SOCK_STREAM, 0);
        if (role == Role::StopsReading) {
            // A small window and small segments, which the server's send buffer is sized by, so that
            // its sends back up within a few seconds of the flood rather than after megabytes.
            const int window = 4096;
            setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
            const int segment = 536;
            setsockopt(socket, IPPROTO_TCP, TCP_MAXSEG, &segment, sizeof segment);
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(kGamePort);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return false;
        kaNetPacket hello;
        hello.Begin(PackHello);
        hello.WriteU32(kProtocolVersion);
        return Send(hello);
    }

    // Sends what fits now; a frame that does not fit whole is dropped, as a flood may drop its own.
    bool Send(const kaNetPacket& packet) { return SendBytes(packet.GetFrame(), packet.GetTotalLength()); }
    bool SendBytes(const uint8_t* bytes, size_t count) {
        if (socket < 0)
            return false;
        return ::send(socket, bytes, count, MSG_DONTWAIT | MSG_NOSIGNAL) == static_cast<ssize_t>(count);
    }

    // Reads what has come, unless the client stopped reading; false once the stream has ended.
    bool Pump() {
        if (socket < 0 || !reading)
            return socket >= 0;
        uint8_t bytes[0x4000];
        for (;;) {
            const ssize_t count = recv(socket, bytes, sizeof bytes, MSG_DONTWAIT);
            if (count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                ended = true;
                Close();
                return false;
            }
            if (count < 0)
                return true;
            if (!buffer.Append(bytes, static_cast<uint32_t>(count)))
                return false;
            Handle();
        }
    }

    void StopReading() { reading = false; }
    void ReadAgain() { reading = true; }
    // Gone without a word: with `reset` the peer sees the connection torn down rather than closed.
    void Vanish(bool reset) {
        if (reset) {
            const linger abrupt{1, 0};
            setsockopt(socket, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
        }
        Close();
    }

    // One round of the client's own flood.
    void Flood() {
        if (role == Role::FloodsChat && Clock::now() >= nextChat) {
            nextChat = Clock::now() + kChatInterval;
            Chat(1, kChatBytes);
        } else if (role == Role::FloodsChatFast) {
            Chat(kFastChatsPerRound, kFastChatBytes);
        } else if (role == Role::FloodsOrders) {
            for (int i = 0; i < 100; ++i) {
                kaNetPacket move;
                move.Begin(PackUnitMoveRequest);
                move.WriteU32(ownUnit);
                move.WriteU8(0);
                move.WriteU8(1);
                move.WritePoint({static_cast<int16_t>(40 + i % 30), 80});
                move.WriteU8(0);
                move.WriteU16(1);
                Send(move);
            }
        } else if (role == Role::FloodsGarbage) {
            std::vector<uint8_t> junk(4096);
            for (size_t i = 0; i < junk.size(); ++i)
                junk[i] = static_cast<uint8_t>(i * 131 + 7);
            SendBytes(junk.data(), junk.size());
        }
    }

    const Role role;
    int32_t id = -1;
    uint32_t ownUnit = 0;
    bool inGame = false;
    bool ended = false;
    std::vector<Clock::time_point> ticks;

private:
    // To everybody, who all get it from the server.
    void Chat(int count, size_t bytes) {
        for (int i = 0; i < count; ++i) {
            kaNetPacket chat;
            chat.Begin(PackChat);
            chat.WriteU8(static_cast<uint8_t>(id));
            chat.WriteU8(2);
            chat.WriteString(std::string(bytes, 'w'));
            Send(chat);
        }
    }

    void Close() {
        if (socket >= 0)
            ::close(socket);
        socket = -1;
    }

    void Handle() {
        kaNetPacket packet;
        while (buffer.Cut(packet) == kaNetPacket::ParseResult::Complete) {
            On(packet);
            buffer.Consume(packet.GetTotalLength());
        }
    }

    void On(kaNetPacket& packet) {
        switch (packet.GetType()) {
        case PackHello:
        case PackClockSyncReply:
            if (syncRounds++ < kClockRounds) {
                kaNetPacket sync;
                sync.Begin(PackClockSync);
                sync.WriteU32(static_cast<uint32_t>(syncRounds * 100));
                Send(sync);
            } else {
                kaNetPacket join;
                join.Begin(PackJoinRequest);
                join.WriteString("Player" + std::to_string(syncRounds));
                Send(join);
            }
            break;
        case PackJoinReply:
            if (packet.ReadU8() == 0)
                id = packet.ReadU8();
            break;
        case PackStartLevel: {
            kaNetPacket loaded;
            loaded.Begin(PackLevelLoaded);
            Send(loaded);
            break;
        }
        case PackGameStart:
            inGame = true;
            break;
        case PackUnitCreate:
            if (packet.ReadU8() == id && ownUnit == 0)
                ownUnit = packet.ReadU32();
            break;
        case PackTick:
            ticks.push_back(Clock::now());
            break;
        default:
            break;
        }
    }

    int socket = -1;
    bool reading = true;
    int syncRounds = 0;
    Clock::time_point nextChat;
    kaNetReceiveBuffer buffer;
};

// The longest wait between two ticks within the span, counting from its start and to its end.
double LongestGap(const std::vector<Clock::time_point>& ticks, Clock::time_point from, Clock::time_point to) {
    double longest = 0;
    Clock::time_point last = from;
    for (const Clock::time_point tick : ticks) {
        if (tick < from || tick > to)
            continue;
        longest = std::max(longest, Seconds(tick - last).count());
        last = tick;
    }
    return std::max(longest, Seconds(to - last).count());
}

class Flood : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(engine.Load());
        core = engine.Get();
        ASSERT_TRUE(listener.Listen());
        server = svrServer::Create(core, &listener, "test.xml", false, false, false);
        ASSERT_TRUE(server);
        server->SetMaxPlayers(kPlayers);
    }

    void TearDown() override {
        clients.clear();
        if (server)
            server->Release();
        engine.Release();
    }

    // Pumps every client, and runs `each` once a round, until `done` or the time is up.
    bool RunUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& each = {}) {
        const auto deadline = Clock::now() + Seconds(seconds);
        while (!done()) {
            if (Clock::now() > deadline)
                return false;
            for (auto& client : clients)
                client->Pump();
            if (each)
                each();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    void RunFor(double seconds, const std::function<void()>& each = {}) {
        const auto end = Clock::now() + Seconds(seconds);
        RunUntil([&] { return Clock::now() >= end; }, seconds + 1, each);
    }

    bool All(const std::function<bool(const WireClient&)>& test) const {
        return std::all_of(clients.begin(), clients.end(), [&](const auto& client) { return test(*client); });
    }

    Tests::LoadedCore engine;
    wkICore* core = nullptr;
    svrTcpServerConnection listener{svrTcpServerConnection::Reach::LoopbackOnly};
    svrIServer* server = nullptr;
    std::vector<std::unique_ptr<WireClient>> clients;
};

TEST_F(Flood, ThePlayersWhoPlayGetTheirTicksWhileOthersFloodStallOrVanish) {
    const std::vector<Role> odd = {Role::FloodsChat,    Role::FloodsChat,     Role::FloodsChat,
                                   Role::FloodsChat,    Role::FloodsChatFast, Role::FloodsOrders,
                                   Role::FloodsGarbage, Role::StopsReading,   Role::StopsReading,
                                   Role::Vanishes,      Role::Vanishes,       Role::Resets};
    for (int i = 0; i < kPlayers; ++i) {
        const Role role = i > 0 && i <= static_cast<int>(odd.size()) ? odd[i - 1] : Role::Plays;
        clients.push_back(std::make_unique<WireClient>(role));
        ASSERT_TRUE(clients.back()->Connect()) << "player " << i;
    }
    ASSERT_TRUE(RunUntil([&] { return All([](const WireClient& c) { return c.id >= 0; }); }, 30))
        << "every player joins";
    kaNetPacket start;
    start.Begin(PackStartGameRequest);
    ASSERT_TRUE(clients[0]->Send(start));
    ASSERT_TRUE(RunUntil([&] { return All([](const WireClient& c) { return c.inGame; }); }, 60))
        << "the game starts for everybody";
    RunFor(2.0);

    const auto floodStart = Clock::now();
    std::vector<WireClient*> stalling;
    for (auto& client : clients) {
        if (client->role == Role::StopsReading)
            stalling.push_back(client.get());
        else if (client->role == Role::Vanishes || client->role == Role::Resets)
            client->Vanish(client->role == Role::Resets);
    }
    // One stops reading at once, the other once the first has timed out: each costs the others one
    // time-out of their ticks.
    constexpr double kSecondStallAfter = kSendTimeoutSeconds + 5.0;
    stalling[0]->StopReading();
    size_t residentAtStart = 0;
    const auto flood = [&] {
        for (auto& client : clients)
            client->Flood();
        const auto elapsed = Clock::now() - floodStart;
        if (elapsed > Seconds(kSecondStallAfter))
            stalling[1]->StopReading();
        if (residentAtStart == 0 && elapsed > Seconds(3.0))
            residentAtStart = Tests::ResidentBytes();
    };
    constexpr double kFloodSeconds = kSecondStallAfter + kSendTimeoutSeconds + 7.0;
    RunFor(kFloodSeconds, flood);
    const size_t residentAtEnd = Tests::ResidentBytes();
    const auto floodEnd = Clock::now();
    RunFor(1.0);

    for (const auto& client : clients) {
        if (client->role != Role::Plays)
            continue;
        SCOPED_TRACE("player " + std::to_string(client->id));
        EXPECT_FALSE(client->ended) << "a player who plays stays in the game";
        EXPECT_LE(LongestGap(client->ticks, floodStart, floodEnd), kSendTimeoutSeconds + kSlackSeconds);
        const auto during =
            std::count_if(client->ticks.begin(), client->ticks.end(),
                          [&](Clock::time_point t) { return t >= floodStart && t <= floodEnd; });
        // Ten a second, less the two time-outs, with room for a busy machine.
        EXPECT_GE(during, static_cast<long>((kFloodSeconds - 2 * kSendTimeoutSeconds) * 10 / 2));
    }
    for (auto& client : clients) {
        const Role role = client->role;
        SCOPED_TRACE("role " + std::to_string(static_cast<int>(role)));
        if (role == Role::StopsReading || role == Role::FloodsGarbage || role == Role::FloodsChatFast) {
            client->ReadAgain();
            EXPECT_TRUE(RunUntil([&] { return client->ended; }, 10)) << "the server let it go";
        }
    }
    // Freed memory waits in the address sanitizer's quarantine, so the figure means something only
    // without it.
    if (Tests::kAddressSanitizer)
        return;
    ASSERT_GT(residentAtStart, 0u);
    RecordProperty("resident_kib_after_3s", static_cast<int>(residentAtStart / 1024));
    RecordProperty("resident_kib_at_end", static_cast<int>(residentAtEnd / 1024));
    EXPECT_LT(residentAtEnd, residentAtStart + 64u * 1024 * 1024)
        << "resident " << residentAtStart / 1024 << " KiB, then " << residentAtEnd / 1024 << " KiB";
}

} // namespace
