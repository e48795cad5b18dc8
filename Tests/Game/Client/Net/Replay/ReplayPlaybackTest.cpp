// A game on the real server, recorded by the program's network client, kept under a name, listed and
// played back through the replay reader: the playback shows the game as it was, pause included, at
// the normal and at double speed, and a damaged replay ends with its message.
#include "Game/Client/Catalogues/kaMessagesManager.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Net/clReplayList.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Game/Client/Net/Replay/ReplayFixture.h"
#include "Tests/Game/Client/Net/Support/RecordingSession.h"
#include "Tests/Support/Server/ServerTest.h"

#include <algorithm>
#include <fstream>
#include <map>

namespace {

using Tests::RecordingSession;
using Cells = std::map<uint32_t, std::pair<int, int>>;

// A viewer who keeps the playback at a speed of their own: every recorded speed is scaled by it.
class Viewer : public RecordingSession {
public:
    // Sets gameSpeed as well, so that the viewer's speed is in place before the first recorded
    // speed arrives.
    explicit Viewer(float factor) : factor(factor) { gameSpeed = factor; }
    void OnGameSpeed(float speed, uint8_t playerId, bool quiet) override {
        // Multiplying leaves a recorded pause a pause: at factor 2 a speed of 1 becomes 2, but 0
        // stays 0.
        RecordingSession::OnGameSpeed(speed * factor, playerId, quiet);
    }
    float factor;
};

// Where each unit's last walk ended, as the session was told.
Cells FinalCells(const RecordingSession& session) {
    Cells cells;
    // The stops are walked in the order they arrived, so a later stop of the same unit overwrites
    // the earlier one and the last cell is left. A unit that never stopped has no entry.
    for (const auto& stop : session.Of(PackUnitStop)) {
        kaNetPacket packet = stop.Packet();
        const uint32_t id = packet.ReadU32();
        const NetPoint cell = packet.ReadPoint();
        cells[id] = {cell.x, cell.y};
    }
    return cells;
}

// The same world packets, in the same order.
bool SameWorld(const RecordingSession& a, const RecordingSession& b) {
    // The sizes are compared first, because the loop below indexes both lists by the length of
    // `a`.
    if (a.world.size() != b.world.size())
        return false;
    for (size_t i = 0; i < a.world.size(); ++i)
        if (a.world[i].type != b.world[i].type || a.world[i].payload != b.world[i].payload)
            return false;
    return true;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The packet types of the records, in order.
std::vector<uint16_t> RecordTypes(const std::string& replay) {
    std::vector<uint16_t> types;
    // Four bytes of header come first. Each record is then four bytes of delay, two of length, two
    // of packet type and the payload. The length counts itself and the type but not the delay,
    // hence the step of 4 + length: a record with two payload bytes has length 6 and takes 10
    // bytes. A tail of fewer than 8 bytes ends the walk.
    for (size_t at = 4; at + 8 <= replay.size();) {
        uint16_t length = 0;
        std::memcpy(&length, replay.data() + at + 4, sizeof length);
        types.push_back(0);
        // Copied byte by byte, since nothing in the file keeps a record at an aligned address.
        std::memcpy(&types.back(), replay.data() + at + 6, sizeof types.back());
        at += 4 + length;
    }
    return types;
}

// The offset of the first payload byte of every record that has payload.
std::vector<size_t> PayloadOffsets(const std::string& replay) {
    std::vector<size_t> offsets;
    for (size_t at = 4; at + 8 <= replay.size();) {
        uint16_t length = 0;
        std::memcpy(&length, replay.data() + at + 4, sizeof length);
        // A length of 4 is a record of the type alone, so it has no payload byte to point at.
        if (length > 4)
            offsets.push_back(at + 8);
        at += 4 + length;
    }
    return offsets;
}

class ReplayPlayback : public Tests::ServerTest {
protected:
    // Set in the constructor, so that the option is in place before SetUp starts the base fixture.
    ReplayPlayback() { options.localGame = true; }

    void SetUp() override {
        ServerTest::SetUp();
        std::error_code error;
        // Replays left by an earlier run would spoil the count of listed files. With the error
        // code the call reports a failure there instead of throwing.
        std::filesystem::remove_all(Folders::UserFolder() / "Replay", error);
        net = std::make_unique<clClientNet>(session, Core());
    }
    void TearDown() override {
        // The client holds on to the session and the engine, so it goes before the base fixture
        // takes its part down.
        net.reset();
        ServerTest::TearDown();
    }

    // Runs server and client in step until the condition holds. The condition is tested before
    // each tick, so one that already holds costs no tick. After 600 ticks the loop gives up
    // without failing the test, so callers check the condition again where it matters.
    template <typename Done>
    void TickUntil(Done done) {
        for (int tick = 0; tick < 600 && !done(); ++tick) {
            Tick();
            net->Update();
        }
    }

    void RunTicks(int count) {
        // The end is worked out once, when the lambda is made: called at tick 100 with a count of
        // 5, it stops at tick 105. The limit of TickUntil still applies.
        TickUntil([&, end = ServerTest::Ticks() + count] { return ServerTest::Ticks() >= end; });
    }

    std::vector<uint32_t> OwnUnits() const { return session.UnitsCreatedFor(net->GetLocalPlayerId()); }

    bool StoppedAt(uint32_t unit, NetPoint goal) const {
        const auto cells = FinalCells(session);
        const auto found = cells.find(unit);
        // False for a unit without any stop so far, and also when its last stop was at another
        // cell.
        return found != cells.end() && found->second == std::pair<int, int>(goal.x, goal.y);
    }

    // Two units walk, the game is paused and resumed between, and the recording is kept.
    void PlayAndKeep(const std::string& name) {
        ASSERT_TRUE(net->ConnectLocal(Listener()));
        ASSERT_TRUE(net->IsRecording());
        // Entering the game is not enough: the units arrive as world packets, and both walks need
        // a unit of the local player.
        TickUntil([&] { return session.gamesEntered > 0 && OwnUnits().size() >= 2; });
        const std::vector<uint32_t> own = OwnUnits();
        ASSERT_GE(own.size(), 2u);
        // The time starts here, after the login and loading, and the pause counts as part of it.
        const uint32_t started = Ticks();

        ASSERT_TRUE(net->SendUnitMoveRequest(own[0], 1, 1, {50, 50}, 0, 1));
        // Puts a few ticks between the first order and the pause, so the recording has running
        // time before it.
        RunTicks(5);
        ASSERT_TRUE(net->SendPauseRequest(0));
        TickUntil([&] { return session.gameSpeed == 0.0f; });
        ASSERT_EQ(session.gameSpeed, 0.0f);
        RunTicks(pauseTicks);
        // The same request with the same argument ends the pause; the speed seen by the session
        // tells which way it went.
        ASSERT_TRUE(net->SendPauseRequest(0));
        TickUntil([&] { return session.gameSpeed == 1.0f; });
        ASSERT_TRUE(net->SendUnitMoveRequest(own[1], 1, 1, {60, 40}, 0, 2));
        TickUntil([&] { return StoppedAt(own[0], {50, 50}) && StoppedAt(own[1], {60, 40}); });
        // Asked again, because TickUntil also returns when its ticks run out.
        ASSERT_TRUE(StoppedAt(own[0], {50, 50}) && StoppedAt(own[1], {60, 40}));
        recordedSeconds = (Ticks() - started) * kTickSeconds;
        for (const uint32_t unit : {own[0], own[1]}) {
            // The cells are taken from the server's own units, so the playback is later compared
            // with the game itself and not just with what the first client was told.
            const UnitCell cell = Server().GetUnit(static_cast<int32_t>(unit))->GetCell();
            serverCells[unit] = {cell.x, cell.y};
        }
        ASSERT_TRUE(KeepLastReplay(name, net.get()));
        EXPECT_FALSE(net->IsRecording()) << "keeping ends the recording";
    }

    // Plays the file to its end in frames of 10 ms; the frames' engine time.
    double PlayBack(RecordingSession& viewer, const std::string& file, bool& ended) {
        // A second client with its own session plays the file, while the recording client stays as
        // it is.
        clClientNet player(viewer, Core());
        EXPECT_TRUE(player.OpenReplay(file.c_str()));
        EXPECT_TRUE(player.IsReplayMode());
        EXPECT_FALSE(player.IsRecording());
        constexpr double kFrame = 0.01;
        int frames = 0;
        // The connection counts as open until the replay is used up, which ends the loop. The
        // bound of 100000 frames, 1000 seconds of engine time, keeps a playback that never ends
        // from hanging the test.
        for (; frames < 100000 && player.GetConnection()->IsConnected(); ++frames) {
            // The clock moves before the update, because the reader releases records by the engine
            // time that has passed.
            Core().GetTimer()->Advance(kFrame);
            player.Update();
        }
        // Tells a replay that ran out from a loop that hit its bound.
        ended = !player.GetConnection()->IsConnected();
        kaMessagesManager messages(Core());
        EXPECT_TRUE(messages.Load());
        player.GetDisconnectMessage(&messages, endMessage);
        return frames * kFrame;
    }

    // Used for playing the pause and again for the expected playback time, so the two agree.
    static constexpr int pauseTicks = 20;
    RecordingSession session;
    std::unique_ptr<clClientNet> net;
    Cells serverCells;
    double recordedSeconds = 0.0;
    std::string endMessage;
};

TEST_F(ReplayPlayback, AGameWithAPauseIsPlayedBackToTheSameCellsAlsoAtDoubleSpeed) {
    ASSERT_NO_FATAL_FAILURE(PlayAndKeep("Evening.rep"));
    kaArray<kaReplayInfo> replays;
    ASSERT_EQ(ListReplays(replays), 1u);
    EXPECT_EQ(replays[0].fileName, "Evening.rep");
    // The handshake is not recorded: a playback starts with the login answer.
    const std::filesystem::path kept = Folders::UserFolder() / "Replay" / "Evening.rep";
    const std::string bytes = ReadFile(kept);
    // More than the header and one bare record: 4 + 8 bytes.
    ASSERT_GT(bytes.size(), 12u);
    EXPECT_EQ(bytes.substr(0, 4), std::string(4, '\0'));
    const std::vector<uint16_t> types = RecordTypes(bytes);
    EXPECT_EQ(std::count(types.begin(), types.end(), PackHello), 0);
    EXPECT_EQ(std::count(types.begin(), types.end(), PackClockSyncReply), 0);
    EXPECT_EQ(std::count(types.begin(), types.end(), PackJoinReply), 1);
    // The game goes on for ten ticks after the recording was kept; the file must not grow with it.
    RunTicks(10);
    EXPECT_EQ(ReadFile(kept), bytes) << "the rest of the game is not recorded";

    std::map<float, double> seconds;
    // The same two float values serve as keys when the times are read back, so the lookups below
    // match exactly.
    for (const float factor : {1.0f, 2.0f}) {
        Viewer viewer(factor);
        bool ended = false;
        // Kept as "Evening.rep" but opened in lower case and with a backslash, so the lookup must
        // accept both.
        seconds[factor] = PlayBack(viewer, "Replay\\evening.rep", ended);
        ASSERT_TRUE(ended) << "at speed " << factor;
        EXPECT_EQ(endMessage, "The replay has ended.");
        EXPECT_EQ(viewer.gamesEntered, 1);
        EXPECT_TRUE(SameWorld(viewer, session)) << "at speed " << factor;
        const Cells cells = FinalCells(viewer);
        for (const auto& [unit, cell] : serverCells)
            EXPECT_EQ(cells.at(unit), cell) << "unit " << unit << " at speed " << factor;
    }
    // The pause passes at real time at either speed; the rest at the viewer's speed.
    const double paused = pauseTicks * kTickSeconds;
    RecordProperty("recorded_seconds", std::to_string(recordedSeconds));
    RecordProperty("playback_seconds_at_1", std::to_string(seconds[1.0f]));
    RecordProperty("playback_seconds_at_2", std::to_string(seconds[2.0f]));
    std::cout << "recorded " << recordedSeconds << " s, played back in " << seconds[1.0f]
              << " s at speed 1 and " << seconds[2.0f] << " s at speed 2\n";
    EXPECT_NEAR(seconds[1.0f], recordedSeconds, 0.5);
    // Only the time outside the pause is halved. A recording of 12 s with 2 s of pause would take
    // (12 - 2) / 2 + 2 = 7 s.
    EXPECT_NEAR(seconds[2.0f], (recordedSeconds - paused) / 2 + paused, 0.5);
}

TEST_F(ReplayPlayback, ADamagedReplayEndsEarlyWithItsMessage) {
    ASSERT_NO_FATAL_FAILURE(PlayAndKeep("damaged.rep"));
    const std::filesystem::path file = Folders::UserFolder() / "Replay" / "damaged.rep";
    std::string bytes = ReadFile(file);
    const std::vector<size_t> payloads = PayloadOffsets(bytes);
    ASSERT_GT(payloads.size(), 10u);
    // Cuts the file just after the first payload byte of the middle record in the list: of 40
    // offsets, the one at index 20. About half of the records before it stay whole, so the
    // playback starts normally.
    bytes.resize(payloads[payloads.size() / 2] + 1);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the playback opens the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    RecordingSession viewer;
    bool ended = false;
    PlayBack(viewer, "Replay\\damaged.rep", ended);
    EXPECT_TRUE(ended);
    EXPECT_EQ(endMessage, "The replay has ended.");
    // The viewer must have missed part of the world that the recording session saw.
    EXPECT_LT(viewer.world.size(), session.world.size());
}

} // namespace
