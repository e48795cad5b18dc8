#include "Tests/Game/Server/Core/ServerFixture.h"

#include "Game/Common/Net/svrIClientConnection.h"
#include "Stockpile/CfgVar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tests {
namespace {

// The program's setting, which the server finds by name.
Cfg::Var<bool> g_cheats_enabled("g_cheats_enabled", false, "Cheats");

class GameFlow : public ServerTest {
protected:
    void SetUp() override {
        ASSERT_NE(MakeServer(), nullptr);
        good = &AddPlayer(1, 1, static_cast<uint32_t>(PlayerType::Network));
        evil = &AddPlayer(2, 2, static_cast<uint32_t>(PlayerType::Network));
    }
    void TearDown() override { g_cheats_enabled.Set(false); }

    float LastSpeed(const RecordingPlayer& player) const {
        kaNetPacket packet = player.received.back();
        EXPECT_EQ(packet.GetType(), PackGameSpeed);
        return packet.ReadFloat();
    }

    RecordingPlayer* good = nullptr;
    RecordingPlayer* evil = nullptr;
};

TEST_F(GameFlow, EveryUpdateEndsWithATickAfterThePlayersWereUpdated) {
    Advance(0.1);
    Server().Tick();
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
    EXPECT_EQ(good->gameStarts, 1);
    Server().CheckAllLoaded();
    EXPECT_FALSE(Server().IsGameRunning());
    evil->loaded = true;
    Server().CheckAllLoaded();
    ASSERT_TRUE(Server().IsGameRunning());
    EXPECT_EQ(good->Types(), (std::vector<PacketType>{PackGameStart, PackGameSpeed}));
    EXPECT_FALSE(Server().StartLevel());
}

TEST_F(GameFlow, APlayerWhoseJoinWasNotAcceptedIsDroppedWhenTheLevelStarts) {
    RecordingPlayer& silent = AddPlayer(3, 1, static_cast<uint32_t>(PlayerType::Network));
    silent.joined = false;
    silent.loaded = false;
    ASSERT_TRUE(Server().StartLevel());
    EXPECT_EQ(Server().FindPlayer(3), nullptr);
    EXPECT_EQ(good->gameStarts, 1);
    // Without the silent one everybody has loaded.
    Server().CheckAllLoaded();
    EXPECT_TRUE(Server().IsGameRunning());
}

TEST_F(GameFlow, WhenTheLastPlayerStillLoadingLeavesTheGameStarts) {
    evil->loaded = false;
    ASSERT_TRUE(Server().StartLevel());
    evil->connected = false;
    Server().Tick();
    EXPECT_EQ(Server().FindPlayer(2), nullptr);
    EXPECT_TRUE(Server().IsGameRunning());
    EXPECT_EQ(good->Count(PackPlayerLeft), 1u);
    EXPECT_EQ(good->Count(PackGameStart), 1u);
}

TEST_F(GameFlow, GameSpeedIsACheatClampedIntoItsRangeAndANaNIsIgnored) {
    EXPECT_TRUE(Server().SetGameSpeed(2.0));
    EXPECT_EQ(Server().GetGameTimer().GetSpeed(), 1.0);
    g_cheats_enabled.Set(true);
    const struct {
        double asked;
        double set;
    } cases[] = {{5000, 1000}, {0, 0.001}, {2.5, 2.5}};
    for (const auto& c : cases) {
        EXPECT_TRUE(Server().SetGameSpeed(c.asked));
        EXPECT_EQ(Server().GetGameTimer().GetSpeed(), c.set);
        EXPECT_FLOAT_EQ(LastSpeed(*good), static_cast<float>(c.set));
    }
    const size_t sent = good->received.size();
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
    EXPECT_EQ(LastSpeed(*good), 0.0f);
    EXPECT_EQ(good->received.back().GetPayload()[4], 1); // the pausing player
    Server().SetGameSpeed(3.0);
    Advance(1.0);
    Server().Tick();
    EXPECT_EQ(good->updates.back(), 0.0f);
    EXPECT_TRUE(Server().TogglePause(1, true));
    EXPECT_EQ(Server().GetGameTimer().GetSpeed(), 2.0);
    EXPECT_EQ(good->received.back().GetType(), PackTick); // quiet: no speed packet
}

TEST_F(GameFlow, TheTimeLimitIsReachedOnlyPastItsMinutes) {
    Server().SetTimeLimit(10);
    Server().StartGame();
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
    good->SetScoreAbs(101);
    EXPECT_TRUE(Server().IsPointsLimitReached());
    good->SetScoreAbs(0);
    evil->SetScoreAbs(101);
    EXPECT_TRUE(Server().IsPointsLimitReached());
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
    int Release() override {
        delete this;
        return 0;
    }
    bool Connect(const char*) override { return true; }
    bool Disconnect(bool) override { return true; }
    bool IsConnected() const override { return true; }
    bool HasData() override { return false; }
    bool SendPacket(const kaNetPacket& packet) override { return packet.IsOk(); }
    int Send(const void*, int length) override { return length; }
    int Receive(void*, int) override { return 0; }
    bool SetPeer(svrIClientConnection*) override { return false; }
};

Cfg::Var<bool>& SinglePlayerEvil() {
    return *Cfg::FindVar<bool>("g_singleplayer_evil");
}

class Joining : public ServerTest {
protected:
    void SetUp() override { ASSERT_NE(MakeServer(), nullptr); }
    void TearDown() override { SinglePlayerEvil().Set(false); }
};

TEST_F(Joining, NetworkPlayersTakeTheSlotsAfterTheSpawnersAndAlternateSides) {
    ASSERT_TRUE(Server().AddNetworkPlayer(new QuietConnection));
    ASSERT_TRUE(Server().AddNetworkPlayer(new QuietConnection));
    EXPECT_EQ(Server().GetSlot(1)->GetSide(), 1);
    EXPECT_EQ(Server().GetSlot(2)->GetSide(), 2);
    EXPECT_EQ(Server().GetPlayerCount(), 2u);
}

TEST_F(Joining, ASingleGameOnTheEvilSidePutsTheFirstPlayerThere) {
    SinglePlayerEvil().Set(true);
    ASSERT_TRUE(Server().AddNetworkPlayer(new QuietConnection));
    EXPECT_EQ(Server().GetSlot(1)->GetSide(), 2);
}

TEST_F(Joining, NoOneJoinsOnceTheLevelStarts) {
    ASSERT_TRUE(Server().AddNetworkPlayer(new QuietConnection));
    Server().StartLevel();
    QuietConnection late;
    EXPECT_FALSE(Server().AddNetworkPlayer(&late));
}

} // namespace
} // namespace Tests
