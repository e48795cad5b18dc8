// The story's missions as a player meets them: each is won by doing what its objectives ask, never by
// waiting, in 10 to 15 minutes of game time for a player who plays it well; the Ashen Court attacks,
// comes back and takes back what it lost; each mission is lost in more than one way, and no run
// reports a script fault.
#include "MissionPlayer.h"

#include "Engine/Api/wkICore.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Stockpile/CfgVar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace Tests {
namespace {

// Longer than any mission of the story is meant to take, in seconds of game time.
constexpr int kLongerThanAMission = 20 * 60;
// What a mission takes a player who plays it well, in seconds of game time.
constexpr double kShortestWin = 10 * 60;
constexpr double kLongestWin = 15 * 60;
// The objectives' states: done and failed.
constexpr uint8_t kDone = 1;
constexpr uint8_t kFailed = 2;

// The slot of the Ashen Court's scripted side, after the population and the player.
constexpr uint8_t kAshenCourt = 2;

// Where the position of one id comes in the list, or the list's size when it is missing.
size_t Place(const std::vector<uint32_t>& ids, uint32_t id) {
    return static_cast<size_t>(std::find(ids.begin(), ids.end(), id) - ids.begin());
}

// The last state the server gave the objective, or 0 when it never set one.
uint8_t Last(const std::vector<uint8_t>& states) {
    return states.empty() ? 0 : states.back();
}

class LanternGate : public MissionPlayer {
protected:
    LanternGate() : MissionPlayer("lantern_gate.xml") {}

    // Objectives and texts of the mission.
    static constexpr uint32_t kHoldTheGate = 61001;
    static constexpr uint32_t kStandUnderTheLantern = 61003;
    static constexpr uint32_t kTakeTheShop = 61005;
    static constexpr uint32_t kLoseNoMoreThanTwo = 61007;
    static constexpr uint32_t kLampsLit = 61013;
    static constexpr uint32_t kRoundStarts = 61014;
    static constexpr uint32_t kFirstBand = 61016;
    static constexpr uint32_t kGateTaken = 61019;
    static constexpr uint32_t kSecondLamp = 61040;
    static constexpr uint32_t kThirdLamp = 61041;
    static constexpr uint32_t kShopFree = 61045;
    static constexpr uint32_t kShopRetaken = 61047;
    // The sixth lamp: one band is left.
    static constexpr uint32_t kSixthLamp = 61044;

    // In the street under the great lantern, and before the corner shop.
    static constexpr NetPoint kUnderTheLantern{28, 28};
    static constexpr NetPoint kShopFront{61, 24};
    // Back at the watch house, far from the lantern.
    static constexpr NetPoint kWatchHouse{8, 16};
    // How far from the lantern the wardens look out for the Court, and where the medic waits behind them.
    static constexpr int kGateWatch = 14;
    static constexpr NetPoint kBehindTheGate{24, 22};

    // Gathers everybody under the lantern and beats the Court's bands there until the text comes.
    bool HoldTheGateUntil(uint32_t text) {
        SendTo(OwnOf("Medic", true), kUnderTheLantern, false);
        SendTo(OwnOf("Medic"), kBehindTheGate, false);
        fallback = kBehindTheGate;
        return DefendUntilShown(kUnderTheLantern, kGateWatch, text, 10 * 60);
    }
    // Takes everybody to the corner shop, fighting on the way, until its riflemen are gone.
    bool ClearTheShop() {
        resting.clear();
        SendTo(OwnUnits(), kShopFront, true);
        return DefendUntilShown(kShopFront, 10, kShopFree, 2 * 60);
    }
};

TEST_F(LanternGate, AWardenUnderTheLanternStartsTheRoundAndBeatingEveryBandWinsWithTheShopKept) {
    Begin();
    ASSERT_EQ(OwnUnits().size(), 9u);
    MakeReady(OwnUnits());
    ASSERT_TRUE(HoldTheGateUntil(kRoundStarts));
    EXPECT_EQ(ObjectiveStates(kStandUnderTheLantern), std::vector<uint8_t>{kDone});

    // Between the first band and the second the wardens drive the riflemen from the shop; the Court
    // takes it back with the next band, and loses it again after that band is beaten.
    ASSERT_TRUE(HoldTheGateUntil(kSecondLamp));
    ASSERT_TRUE(ClearTheShop());
    EXPECT_EQ(Last(ObjectiveStates(kTakeTheShop)), kDone);
    ASSERT_TRUE(HoldTheGateUntil(kShopRetaken));
    EXPECT_EQ(Last(ObjectiveStates(kTakeTheShop)), 0) << "the shop is the Court's again";
    ASSERT_TRUE(HoldTheGateUntil(kThirdLamp));
    ASSERT_TRUE(ClearTheShop());

    ASSERT_TRUE(HoldTheGateUntil(kSixthLamp));
    ASSERT_TRUE(HoldTheGateUntil(kLampsLit));
    ASSERT_EQ(PlayFor(1), 1) << "the last lamp ends the game";
    std::printf("The Lantern Gate won after %.1f minutes of game time, %zu of 9 standing\n",
                GameSeconds() / 60, OwnOf("Medic", true).size() + OwnOf("Medic").size());
    EXPECT_GE(GameSeconds(), kShortestWin);
    EXPECT_LE(GameSeconds(), kLongestWin);
    const std::vector<uint32_t> texts = Texts();
    EXPECT_LT(Place(texts, kFirstBand), Place(texts, kLampsLit));
    EXPECT_EQ(Last(ObjectiveStates(kHoldTheGate)), kDone);
    EXPECT_EQ(Last(ObjectiveStates(kTakeTheShop)), kDone);
    EXPECT_EQ(Last(ObjectiveStates(kLoseNoMoreThanTwo)), kDone);
    EXPECT_TRUE(ScriptErrors().empty());
}

// As the real window's player does it: everybody under the lantern, and nothing more. The first band
// comes to blows with wardens who were never told to shoot on sight, and a warden struck answers.
TEST_F(LanternGate, WardensWhoStandUnderTheLanternWithoutTheStanceBeatTheFirstBand) {
    Begin();
    SendAllTo(kUnderTheLantern);
    ASSERT_TRUE(PlayUntilShown(kRoundStarts, 60));
    EXPECT_TRUE(PlayUntilShown(kSecondLamp, 3 * 60)) << "the first band is beaten";
    EXPECT_FALSE(Result()) << "the gate still stands";
    std::printf("The first band beaten by wardens without the stance, %zu of 9 standing\n",
                OwnUnits().size());
    EXPECT_GE(OwnUnits().size(), 7u);
    EXPECT_TRUE(ScriptErrors().empty());
}

TEST_F(LanternGate, TheCourtWaitsUntilTheRoundStarts) {
    Begin();
    EXPECT_FALSE(PlayFor(3 * 60));
    EXPECT_EQ(UnitsOf(kAshenCourt, true).size(), 2u) << "only the shop's riflemen";
    EXPECT_EQ(Place(Texts(), kFirstBand), Texts().size());
}

TEST_F(LanternGate, AThugUnderTheLanternWithNoWardenThereTakesTheGate) {
    Begin();
    MakeReady(OwnUnits());
    ASSERT_TRUE(HoldTheGateUntil(kRoundStarts));
    SendTo(OwnUnits(), kWatchHouse, false);
    EXPECT_EQ(PlayFor(5 * 60), 0);
    EXPECT_LT(Place(Texts(), kGateTaken), Texts().size());
    EXPECT_EQ(Last(ObjectiveStates(kHoldTheGate)), kFailed);
    EXPECT_FALSE(OwnUnits().empty()) << "lost with the wardens alive";
    EXPECT_TRUE(ScriptErrors().empty());
}

// The program's speed key makes the game 1.25 times as fast with each press; the server honours it only
// in a game with cheats on.
Cfg::Var<bool> g_cheats_enabled("g_cheats_enabled", false, "Cheats");
constexpr double kSpeedKeyStep = 1.25;

// How the program runs a game at a speed: its server turns a tick every 100 ms of real time, or later on
// a busy machine, and each tick steps the game by the real time passed times the speed. A faster game
// takes longer steps, not more of them.
struct Pace {
    const char* name;
    int speedKeyPresses;
    double secondsPerTick;
};

constexpr Pace kPaces[] = {
    {"Normal", 0, 0.1},
    {"ThreeTimes", 5, 0.1},
    {"NineTimes", 10, 0.1},
    {"NineTimesOnABusyMachine", 10, 0.15},
};

void PrintTo(const Pace& pace, std::ostream* out) {
    *out << pace.name;
}

// As the real window's new player plays it, hints in hand: every warden boxed in with the stance on, a
// right click under the lantern, the speed keys, and then nothing more until the game is over.
class HoldingTheGate : public LanternGate, public testing::WithParamInterface<Pace> {
protected:
    HoldingTheGate() { g_cheats_enabled.Set(true); }
    ~HoldingTheGate() override { g_cheats_enabled.Set(false); }

    double Speed() const { return std::pow(kSpeedKeyStep, GetParam().speedKeyPresses); }
    // Plays on at the pace until the game is over or the seconds of game time have passed.
    std::optional<uint8_t> PlayAtPaceFor(int seconds) {
        const double extra = GetParam().secondsPerTick - kTickSeconds;
        const double ticks = seconds / (Speed() * GetParam().secondsPerTick);
        for (int tick = 0; tick < ticks && !Result(); ++tick) {
            Core().GetTimer()->Advance(extra);
            Tick();
        }
        return Result();
    }
    // The speed that the server last announced.
    float AnnouncedSpeed() const { return player->Last(PackGameSpeed).ReadFloat(); }
};

TEST_P(HoldingTheGate, WinsWithWardensToSpare) {
    Begin();
    MakeReady(OwnUnits());
    SendAllTo(kUnderTheLantern);
    player->GameSpeedRequest(static_cast<float>(Speed()));
    Tick();
    ASSERT_FLOAT_EQ(AnnouncedSpeed(), static_cast<float>(Speed()));

    EXPECT_EQ(PlayAtPaceFor(kLongerThanAMission), 1);
    std::printf("Held at %.2f times the speed, %.0f ms a tick: %zu of 9 standing\n", Speed(),
                GetParam().secondsPerTick * 1000, OwnUnits().size());
    EXPECT_GE(OwnUnits().size(), 3u) << "a third of the wardens see the lamps lit";
    EXPECT_TRUE(ScriptErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(Paces, HoldingTheGate, testing::ValuesIn(kPaces),
                         [](const testing::TestParamInfo<Pace>& pace) { return pace.param.name; });

class EmberRow : public MissionPlayer {
protected:
    EmberRow() : MissionPlayer("ember_row.xml") {}

    // Objectives and texts of the mission.
    static constexpr uint32_t kTakeTheWatchHouse = 61021;
    static constexpr uint32_t kKeepTheMedic = 61023;
    static constexpr uint32_t kFollowTheMarks = 61025;
    static constexpr uint32_t kStopTheRunner = 61027;
    static constexpr uint32_t kHoldTheWatchHouse = 61034;
    static constexpr uint32_t kRowHeld = 61031;
    static constexpr uint32_t kHouseRetaken = 61033;
    static constexpr uint32_t kThirdMark = 61063;
    static constexpr uint32_t kHouseTaken = 61067;
    static constexpr uint32_t kEmbersCold = 61071;
    static constexpr uint32_t kMarkFound[] = {61061, 61062, kThirdMark, 61066};

    // At each mark, from the north.
    static constexpr NetPoint kMarks[] = {{24, 42}, {24, 82}, {24, 122}, {24, 154}};
    // Before the old watch house's door, and in the yard behind it where the medic keeps out of the way.
    static constexpr NetPoint kWatchHouseDoor{20, 170};
    static constexpr NetPoint kBehindTheHouse{12, 177};
    // Back at the start, far from the watch house.
    static constexpr NetPoint kStart{16, 20};

    // The soldiers walk up to the mark, fighting on the way, with the medic a few cells behind them.
    bool FindTheMark(int mark) {
        SendTo(OwnOf("Medic", true), kMarks[mark], true);
        SendTo(OwnOf("Medic"), {kMarks[mark].x, static_cast<int16_t>(kMarks[mark].y - 6)}, false);
        return DefendUntilShown(kMarks[mark], 30, kMarkFound[mark], 3 * 60);
    }
    // Follows the marks, beating the ambush and the runner, and takes the watch house.
    void TakeTheWatchHouse() {
        for (int mark = 0; mark < 4; ++mark) {
            ASSERT_TRUE(FindTheMark(mark)) << "mark " << mark + 1;
            if (mark == 1 || mark == 2)
                DefendFor(kMarks[mark], 30, 30);
        }
        SendTo(OwnOf("Medic", true), kWatchHouseDoor, true);
        ASSERT_TRUE(DefendUntilShown(kWatchHouseDoor, 14, kHouseTaken, 3 * 60));
    }
};

TEST_F(EmberRow, FollowingTheMarksTakingTheWatchHouseAndHoldingItWinsTheRow) {
    Begin();
    ASSERT_EQ(OwnUnits().size(), 7u);
    MakeReady(OwnUnits());
    TakeTheWatchHouse();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(ObjectiveStates(kFollowTheMarks), std::vector<uint8_t>{kDone});
    EXPECT_EQ(ObjectiveStates(kStopTheRunner), std::vector<uint8_t>{kDone});
    EXPECT_EQ(ObjectiveStates(kTakeTheWatchHouse), std::vector<uint8_t>{kDone});

    SendTo(OwnOf("Medic", true), kWatchHouseDoor, false);
    SendTo(OwnOf("Medic"), kBehindTheHouse, false);
    fallback = kBehindTheHouse;
    ASSERT_EQ(DefendFor(kWatchHouseDoor, 24, 12 * 60), 1);
    std::printf("Ember Row won after %.1f minutes of game time\n", GameSeconds() / 60);
    EXPECT_GE(GameSeconds(), kShortestWin);
    EXPECT_LE(GameSeconds(), kLongestWin);
    EXPECT_LT(Place(Texts(), kRowHeld), Texts().size());
    EXPECT_EQ(Last(ObjectiveStates(kHoldTheWatchHouse)), kDone);
    EXPECT_EQ(Last(ObjectiveStates(kKeepTheMedic)), kDone);
    EXPECT_TRUE(ScriptErrors().empty());

    // The medic alone was chosen for the player at the start, and the watch house's bell tolled once
    // and then twice as the first two bands fell.
    const std::vector<ReceivedPacket> chosen = player->Of(PackSelectUnit);
    ASSERT_EQ(chosen.size(), 1u);
    kaNetPacket selection = chosen[0].Packet();
    EXPECT_EQ(selection.ReadU32(), OwnOf("Medic").at(0).id);
    EXPECT_EQ(selection.ReadU8(), 0) << "the medic replaces whatever was chosen";
    std::vector<std::string> sounds;
    for (const auto& received : player->Of(PackPlaySound)) {
        kaNetPacket packet = received.Packet();
        packet.ReadU32();
        for (int i = 0; i < 3; ++i)
            packet.ReadFloat();
        sounds.push_back(packet.ReadString());
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"bell_toll_once", "bell_toll_twice"}));
}

TEST_F(EmberRow, AMarkCountsOnlyAfterTheOneBeforeIt) {
    Begin();
    // Down the east pavement, past the first two marks, and across to the third.
    SendAllTo({37, 20});
    EXPECT_FALSE(PlayFor(20));
    SendAllTo({37, 118});
    EXPECT_FALSE(PlayFor(100));
    ASSERT_EQ(Texts().size(), Place(Texts(), kMarkFound[0])) << "the first mark was not found";
    SendAllTo(kMarks[2]);
    EXPECT_FALSE(PlayUntilShown(kThirdMark, 60));
    EXPECT_EQ(UnitsOf(kAshenCourt, true).size(), 2u) << "no runner, only the watch house's riflemen";
}

TEST_F(EmberRow, TheCourtTakesTheWatchHouseBackFromAnEmptyDoor) {
    Begin();
    MakeReady(OwnUnits());
    TakeTheWatchHouse();
    if (HasFatalFailure())
        return;
    SendTo(OwnUnits(), kStart, false);
    EXPECT_EQ(PlayFor(5 * 60), 0);
    EXPECT_LT(Place(Texts(), kHouseRetaken), Texts().size());
    EXPECT_EQ(Last(ObjectiveStates(kHoldTheWatchHouse)), kFailed);
    EXPECT_TRUE(ScriptErrors().empty());
}

TEST_F(EmberRow, TheEmbersGoColdForAPlayerWhoWaits) {
    Begin();
    EXPECT_FALSE(PlayFor(15 * 60));
    EXPECT_EQ(PlayFor(2 * 60), 0);
    EXPECT_LT(Place(Texts(), kEmbersCold), Texts().size());
    EXPECT_EQ(Last(ObjectiveStates(kTakeTheWatchHouse)), kFailed);
    EXPECT_TRUE(ScriptErrors().empty());
}

// Every mission of the story, played by one who does nothing, one who sounds the retreat, or one who
// walks every warden into the Court's men without fighting back.
class StoryMission : public MissionPlayer, public testing::WithParamInterface<const char*> {
protected:
    StoryMission() : MissionPlayer(GetParam()) {}
};

TEST_P(StoryMission, APlayerWhoDoesNothingDoesNotWin) {
    Begin();
    EXPECT_NE(PlayFor(kLongerThanAMission), 1);
    EXPECT_FALSE(OwnUnits().empty());
    EXPECT_TRUE(ScriptErrors().empty());
}

TEST_P(StoryMission, SoundingTheRetreatLosesIt) {
    Begin();
    PressNumpad(0);
    EXPECT_EQ(PlayFor(5), 0);
    EXPECT_TRUE(ScriptErrors().empty());
}

TEST_P(StoryMission, LosingEveryWardenLosesIt) {
    Begin();
    const std::vector<Seen> court = UnitsOf(kAshenCourt, false);
    ASSERT_FALSE(court.empty());
    const kaServerUnit* rifleman = Server().GetUnit(static_cast<int32_t>(court[0].id));
    ASSERT_NE(rifleman, nullptr);
    SendAllTo({rifleman->GetCell().x, rifleman->GetCell().y});
    EXPECT_EQ(PlayFor(kLongerThanAMission), 0);
    EXPECT_TRUE(OwnUnits().empty());
    EXPECT_TRUE(ScriptErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(Story, StoryMission, testing::Values("lantern_gate.xml", "ember_row.xml"));

} // namespace
} // namespace Tests
