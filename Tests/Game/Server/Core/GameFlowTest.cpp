/*
 * Follows a game on the server from joining and level start through loading, ticks, pauses and
 * speed changes to its time and points limits. The first fixture uses two recording players and
 * checks the order of the packets they get. The second joins quiet connections to a server without
 * players, and the third builds its own map to test how start zones are handed out. Starting is a
 * sequence: the level starts, the players load, and only when nobody is still loading does the
 * game run. Settings are global to the program, so the fixtures that change one put it back
 * afterwards.
 */
#include "NetworkPlayersGame.h"

#include "Engine/Api/wkIMap.h"
#include "Game/Common/Net/svrIClientConnection.h"
#include "Stockpile/CfgVar.h"

#include "Stockpile/Folders.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace Tests {
namespace {

// The program's setting, which the server finds by name.
Cfg::Var<bool> g_cheats_enabled("g_cheats_enabled", false, "Cheats");

class GameFlow : public NetworkPlayersGame {
protected:
    // The setting outlives the fixture; left on, it would let speed requests through in later
    // tests.
    void TearDown() override { g_cheats_enabled.Set(false); }

    // Reads from a copy, because reading moves the packet's read position and the recorded packet
    // should stay as it came. At least one packet must have been received.
    float LastSpeed(const RecordingPlayer& player) const {
        kaNetPacket packet = player.received.back();
        EXPECT_EQ(packet.GetType(), PackGameSpeed);
        return packet.ReadFloat();
    }
};

TEST_F(GameFlow, EveryUpdateEndsWithATickAfterThePlayersWereUpdated) {
    Advance(0.1);
    Server().Tick();
    // One tick gives one update and one packet, however much time has passed since the last.
    ASSERT_EQ(good->updates.size(), 1u);
    EXPECT_EQ(good->Types(), std::vector<PacketType>{PackTick});
    EXPECT_EQ(evil->Types(), std::vector<PacketType>{PackTick});
}

TEST_F(GameFlow, AfterGameOverNothingIsUpdatedOrSent) {
    Server().SetGameOver();
    Server().Tick();
    EXPECT_TRUE(good->updates.empty());
    EXPECT_TRUE(good->received.empty());
}

TEST_F(GameFlow, ThePlayersEnterWhenTheLevelStartsAndTheGameStartsWhenAllHaveLoaded) {
    evil->loaded = false;
    ASSERT_TRUE(Server().StartLevel());
    // The player is told of the start by a call when the level starts, while the packet for it
    // goes out only once the game runs.
    EXPECT_EQ(good->gameStarts, 1);
    Server().CheckAllLoaded();
    EXPECT_FALSE(Server().IsGameRunning());
    evil->loaded = true;
    Server().CheckAllLoaded();
    ASSERT_TRUE(Server().IsGameRunning());
    EXPECT_EQ(good->Types(), (std::vector<PacketType>{PackGameStart, PackGameSpeed}));
    // A level that has been started cannot be started again.
    EXPECT_FALSE(Server().StartLevel());
}

TEST_F(GameFlow, APlayerWhoseJoinWasNotAcceptedIsDroppedWhenTheLevelStarts) {
    // StartLevel drops this player, so the reference must not be used after that call.
    RecordingPlayer& silent = AddPlayer(3, 1, static_cast<uint32_t>(PlayerType::Network));
    silent.joined = false;
    silent.loaded = false;
    ASSERT_TRUE(Server().StartLevel());
    // Its seat goes to the test map's first scripted side, whose id is the count of players ever seated.
    ASSERT_NE(Server().FindPlayer(3), nullptr);
    // The id alone would not show that the silent player is gone, since the new one has the same
    // id; the type does.
    EXPECT_EQ(Server().FindPlayer(3)->GetPlayerType(), static_cast<uint32_t>(PlayerType::Scripted));
    EXPECT_EQ(good->gameStarts, 1);
    // Without the silent one everybody has loaded.
    Server().CheckAllLoaded();
    EXPECT_TRUE(Server().IsGameRunning());
}

TEST_F(GameFlow, WhenTheLastPlayerStillLoadingLeavesTheGameStarts) {
    evil->loaded = false;
    ASSERT_TRUE(Server().StartLevel());
    // The tick notices the lost connection, removes the player and, with nobody left to wait for,
    // starts the game in the same pass.
    evil->connected = false;
    Server().Tick();
    // Asked by id, because the pointer to the removed player can no longer be used.
    EXPECT_EQ(Server().FindPlayer(2), nullptr);
    EXPECT_TRUE(Server().IsGameRunning());
    EXPECT_EQ(good->Count(PackPlayerLeft), 1u);
    EXPECT_EQ(good->Count(PackGameStart), 1u);
}

TEST_F(GameFlow, GameSpeedIsACheatClampedIntoItsRangeAndANaNIsIgnored) {
    // A request that is ignored still returns true, so the timer has to be checked to see whether
    // it took effect.
    EXPECT_TRUE(Server().SetGameSpeed(2.0));
    EXPECT_EQ(Server().GetGameTimer().GetSpeed(), 1.0);
    g_cheats_enabled.Set(true);
    // 5000 is cut to 1000 and 0 is raised to 0.001, while 2.5 lies inside the range and stays. A
    // speed request can therefore not bring the clock to a halt; a pause does that.
    const struct {
        double asked;
        double set;
    } cases[] = {{5000, 1000}, {0, 0.001}, {2.5, 2.5}};
    for (const auto& c : cases) {
        EXPECT_TRUE(Server().SetGameSpeed(c.asked));
        EXPECT_EQ(Server().GetGameTimer().GetSpeed(), c.set);
        // The timer keeps a double but the packet carries a float, so the expected value is
        // narrowed before the comparison.
        EXPECT_FLOAT_EQ(LastSpeed(*good), static_cast<float>(c.set));
    }
    const size_t sent = good->received.size();
    // Neither the speed already set nor a NaN may cause a packet. A NaN compares false with both
    // bounds, so plain comparisons would not catch it.
    EXPECT_TRUE(Server().SetGameSpeed(2.5));
    EXPECT_TRUE(Server().SetGameSpeed(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(good->received.size(), sent);
    EXPECT_EQ(Server().GetGameTimer().GetSpeed(), 2.5);
    EXPECT_EQ(Server().GetGameStatsTimer().GetSpeed(), 2.5);
}

TEST_F(GameFlow, APauseStopsTheTimersAndIgnoresSpeedRequestsUntilItEnds) {
    g_cheats_enabled.Set(true);
    Server().SetGameSpeed(2.0);
    EXPECT_TRUE(Server().TogglePause(1, false));
    // Clients learn of a pause as a game speed of 0.
    EXPECT_EQ(LastSpeed(*good), 0.0f);
    // Payload bytes 0 to 3 hold the speed as a float, so the player's id is byte 4.
    EXPECT_EQ(good->received.back().GetPayload()[4], 1); // the pausing player
    // This request is dropped, not kept for later: after the pause the speed is the 2.0 set before
    // it.
    Server().SetGameSpeed(3.0);
    Advance(1.0);
    Server().Tick();
    // A whole second has gone by, yet the player is updated with no elapsed time.
    EXPECT_EQ(good->updates.back(), 0.0f);
    EXPECT_TRUE(Server().TogglePause(1, true));
    EXPECT_EQ(Server().GetGameTimer().GetSpeed(), 2.0);
    EXPECT_EQ(good->received.back().GetType(), PackTick); // quiet: no speed packet
}

TEST_F(GameFlow, TheTimeLimitIsReachedOnlyPastItsMinutes) {
    Server().SetTimeLimit(10);
    Server().StartGame();
    // Ten minutes are 600 seconds. Exactly 600 does not reach the limit, 600.01 does.
    Advance(600.0);
    Server().Tick();
    EXPECT_FALSE(Server().IsTimeLimitReached());
    Advance(0.01);
    Server().Tick();
    EXPECT_TRUE(Server().IsTimeLimitReached());
}

TEST_F(GameFlow, ThePointsLimitIsALeadOfEitherSide) {
    Server().SetPointsLimit(100);
    EXPECT_FALSE(Server().IsPointsLimitReached());
    // 101 to 0 is a lead of 101, more than the limit of 100. The second half swaps the scores to
    // show that either side can reach it.
    good->SetScoreAbs(101);
    EXPECT_TRUE(Server().IsPointsLimitReached());
    good->SetScoreAbs(0);
    evil->SetScoreAbs(101);
    EXPECT_TRUE(Server().IsPointsLimitReached());
    // With evil gone its 101 points no longer count, and good has 0.
    Server().RemovePlayer(evil);
    EXPECT_FALSE(Server().IsPointsLimitReached());
}

TEST_F(GameFlow, ShuffleKeepsTheEntriesAndLeavesShortListsAlone) {
    kaArray<int32_t> one;
    one.PushBack(7);
    svrServer::Shuffle(one);
    EXPECT_EQ(one[0], 7);
    kaArray<int32_t> list;
    for (int32_t i = 0; i < 10; ++i)
        list.PushBack(i);
    // The resulting order is random, so the entries are sorted first; getting 0 to 9 back shows
    // that none was lost or doubled.
    svrServer::Shuffle(list);
    std::vector<int32_t> sorted(list.begin(), list.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

} // namespace
} // namespace Tests

namespace Tests {
namespace {

// An endpoint that is open and quiet.
class QuietConnection : public svrIClientConnection {
public:
    uint32_t GetAddress() const override { return 0; }
    uint16_t GetPort() const override { return 0; }
    // The object deletes itself, so Release may only be called on a connection made with new.
    int Release() override {
        delete this;
        return 0;
    }
    bool Connect(const char*) override { return true; }
    bool Disconnect(bool) override { return true; }
    bool IsConnected() const override { return true; }
    bool HasData() override { return false; }
    bool SendPacket(const kaNetPacket& packet) override { return packet.IsOk(); }
    // Reports the full length as sent, so a caller sees no partial write.
    int Send(const void*, int length) override { return length; }
    int Receive(void*, int) override { return 0; }
    bool SetPeer(svrIClientConnection*) override { return false; }
};

// The setting must be registered under this name, because the result of the search is dereferenced
// at once.
Cfg::Var<bool>& SinglePlayerEvil() {
    return *Cfg::FindVar<bool>("g_singleplayer_evil");
}

// Starts without the recording players, so the slots are filled by the connections under test
// alone.
class Joining : public SimulationTest {
protected:
    void SetUp() override { ASSERT_NE(MakeServer(), nullptr); }
    void TearDown() override { SinglePlayerEvil().Set(false); }
};

TEST_F(Joining, NetworkPlayersTakeTheSlotsAfterTheSpawnersAndAlternateSides) {
    ASSERT_TRUE(Server().AddNetworkPlayer(new QuietConnection));
    ASSERT_TRUE(Server().AddNetworkPlayer(new QuietConnection));
    // Slot 0 is passed over: the first to join gets slot 1 and side 1, the second slot 2 and side
    // 2.
    EXPECT_EQ(Server().GetSlot(1)->GetSide(), 1);
    EXPECT_EQ(Server().GetSlot(2)->GetSide(), 2);
    EXPECT_EQ(Server().GetPlayerCount(), 2u);
}

TEST_F(Joining, ASingleGameOnTheEvilSidePutsTheFirstPlayerThere) {
    // Must be set before the player joins, as the side is already chosen when AddNetworkPlayer
    // returns.
    SinglePlayerEvil().Set(true);
    ASSERT_TRUE(Server().AddNetworkPlayer(new QuietConnection));
    EXPECT_EQ(Server().GetSlot(1)->GetSide(), 2);
}

TEST_F(Joining, NoOneJoinsOnceTheLevelStarts) {
    ASSERT_TRUE(Server().AddNetworkPlayer(new QuietConnection));
    Server().StartLevel();
    // May live on the stack only because a refused connection stays with the caller; if the server
    // released it, it would delete a stack object.
    QuietConnection late;
    EXPECT_FALSE(Server().AddNetworkPlayer(&late));
}

} // namespace
} // namespace Tests

namespace Tests {
namespace {

// Binary mode keeps the bytes exactly as they are on disk, which the fingerprint and the patched
// grids depend on. A file that can't be opened gives an empty string, which SetUp catches with its
// checks.
std::string ReadShipped(const std::string& name) {
    std::ifstream file(Folders::DataFolder() / name, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The fingerprint of a map's plan that its grid files carry: 32-bit FNV-1a of the plan's bytes.
uint32_t Fingerprint(const std::string& plan) {
    uint32_t value = 0x811C9DC5u;
    // The cast stops bytes above 127 from being sign-extended into the upper 24 bits. The product
    // wraps at 32 bits, and an empty plan would give the start value itself.
    for (const char byte : plan)
        value = (value ^ static_cast<uint8_t>(byte)) * 0x01000193u;
    return value;
}

// Two top starts, one bottom start and a zone whose first property is no start mark, added to the test
// map, whose grids the new plan takes over.
constexpr const char* kStartZones = R"(
  <zone name="TopA" x1="2" y1="2" x2="8" y2="8"><property name="playerside" value="multiplayer_top"/></zone>
  <zone name="Other" x1="20" y1="2" x2="28" y2="8">
    <property name="color" value="0x00FF00"/><property name="playerside" value="multiplayer"/>
  </zone>
  <zone name="Bottom" x1="2" y1="50" x2="8" y2="58">
    <property name="playerside" value="multiplayer_bottom"/>
  </zone>
  <zone name="TopB" x1="40" y1="2" x2="48" y2="8"><property name="playerside" value="multiplayer_top"/></zone>
)";

// Makes a map named starts out of the test map. The plan gets four more zones, and the grids are
// copies that differ only in the fingerprint, which has to match the changed plan.
class StartPositions : public SimulationTest {
protected:
    // The offset of the plan's fingerprint in a grid file: after the magic and the format version.
    static constexpr size_t kFingerprintOffset = 8;

    void SetUp() override {
        std::string plan = ReadShipped("maps/test.xml");
        // The new zones go in front of the first existing one, which places them among the plan's
        // other zones.
        const size_t zonesAt = plan.find("  <zone ");
        ASSERT_NE(zonesAt, std::string::npos);
        plan.insert(zonesAt, kStartZones);
        data.Write("maps/starts.xml", plan);
        const uint32_t fingerprint = Fingerprint(plan);
        for (const std::string grid : {".cm", ".gm", ".hm"}) {
            std::string bytes = ReadShipped("maps/test" + grid);
            // The four bytes of the fingerprint go to offsets 8 to 11, so a shorter file would be
            // overrun by the copy below.
            ASSERT_GT(bytes.size(), kFingerprintOffset + sizeof fingerprint);
            std::memcpy(bytes.data() + kFingerprintOffset, &fingerprint, sizeof fingerprint);
            data.Write("maps/starts" + grid, bytes);
        }
        // Made only now, so that the core and the server built on it find the files written above.
        core = data.MakeCore();
        core->GetTimer()->Hold();
        ASSERT_NE(MakeServer("starts.xml"), nullptr);
        const wkIMap& map = *Server().GetMap();
        // The search includes the index it is given and ends with a negative one; going on from
        // index + 1 keeps it from finding the same zone forever.
        for (int32_t index = map.FindNextObject(kMapObjectZone, 0); index >= 0;
             index = map.FindNextObject(kMapObjectZone, index + 1)) {
            std::string name;
            std::string value;
            // Property 0 alone decides. The zone Other has its colour there and its start mark
            // second, so it lands in others.
            if (map.GetObjectProperty(static_cast<uint32_t>(index), 0, name, value))
                (value == "multiplayer_top"      ? tops
                 : value == "multiplayer_bottom" ? bottoms
                                                 : others)
                    .push_back(index);
        }
        // Exact counts show that the added zones were read and that the test map brings no start
        // marks of its own.
        ASSERT_EQ(tops.size(), 2u);
        ASSERT_EQ(bottoms.size(), 1u);
    }
    RecordingPlayer& Network(uint8_t id, uint8_t side) {
        return AddPlayer(id, side, static_cast<uint32_t>(PlayerType::Network));
    }
    bool IsTop(int32_t zone) const { return std::find(tops.begin(), tops.end(), zone) != tops.end(); }

    DataCopy data;
    std::vector<int32_t> tops;
    std::vector<int32_t> bottoms;
    std::vector<int32_t> others;
};

TEST_F(StartPositions, GoodPlayersTakeTheTopFirstTheEvilOneTheBottomAndEachGroupAllies) {
    RecordingPlayer& first = Network(1, 1);
    RecordingPlayer& evil = Network(2, 2);
    RecordingPlayer& second = Network(3, 1);
    RecordingPlayer& late = Network(4, 1);
    // On the good side like three of the others, but a spawner gets no start zone.
    RecordingPlayer& spawner = AddPlayer(5, 1, static_cast<uint32_t>(PlayerType::Spawner));
    Server().AssignStartPositions();
    EXPECT_TRUE(IsTop(first.GetNativeZone()));
    EXPECT_TRUE(IsTop(second.GetNativeZone()));
    // Which of the two top zones goes to whom is left open; they only have to differ.
    EXPECT_NE(first.GetNativeZone(), second.GetNativeZone());
    EXPECT_EQ(evil.GetNativeZone(), bottoms[0]);
    // The zone marked second in its properties is no start, so the lists are used up.
    EXPECT_EQ(late.GetNativeZone(), -1);
    EXPECT_EQ(spawner.GetNativeZone(), -1);
    // An ally list holds the ids of the group and includes the player itself. Player 4 is on the
    // same side but has no start, so it is missing here and its own list stays empty.
    EXPECT_EQ(first.allies, (std::vector<uint8_t>{1, 3}));
    EXPECT_EQ(second.allies, (std::vector<uint8_t>{1, 3}));
    EXPECT_EQ(evil.allies, (std::vector<uint8_t>{2}));
    EXPECT_TRUE(late.allies.empty());
}

} // namespace
} // namespace Tests
