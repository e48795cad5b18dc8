// The two tutorials as a player meets them: each lesson shows its hint and waits for what the hint asks
// before the next one, and the last lesson wins; a player who does nothing, or who does a later lesson
// first, does not win. No run reports a script fault.
#include "MissionPlayer.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace Tests {
namespace {

constexpr int kLongerThanATutorial = 20 * 60;
constexpr uint8_t kNeutral = 0;
constexpr uint8_t kGood = 1;
constexpr uint8_t kEvil = 2;
constexpr uint8_t kDone = 1;

// The help marks that the script showed, in their order: the part of the display each points at.
std::vector<uint32_t> MarksShown(const TestClient& player) {
    std::vector<uint32_t> ids;
    for (const auto& received : player.Of(PackShowHelp)) {
        kaNetPacket packet = received.Packet();
        ids.push_back(packet.ReadU32());
    }
    return ids;
}

class LanternQuarter : public MissionPlayer {
protected:
    LanternQuarter() : MissionPlayer("lantern_quarter.xml") {}

    // The lessons' hints, in their order, and the objectives that they tick off.
    static constexpr uint32_t kLookAround = 62020;
    static constexpr uint32_t kTurnTheView = 62021;
    static constexpr uint32_t kChoose = 62022;
    static constexpr uint32_t kSend = 62023;
    static constexpr uint32_t kWalkOn = 62024;
    static constexpr uint32_t kObjectives[] = {62003, 62005, 62007, 62009, 62011, 62001};
    // On the avenue by the lamp south of the start, and in the square before the lantern hall.
    static constexpr NetPoint kByTheLamp{32, 79};
    static constexpr NetPoint kHallSquare{96, 60};

    uint32_t LastText() const { return Texts().empty() ? 0 : Texts().back(); }
    // Starts the mission and does its two camera lessons, the view moved and then turned; the wardens as
    // they stood at the start.
    std::vector<Seen> BeginWithTheCameraLessons() {
        Begin();
        std::vector<Seen> wardens = OwnUnits();
        Report(CameraMoved);
        EXPECT_FALSE(PlayFor(1));
        Report(CameraTurned);
        EXPECT_FALSE(PlayFor(1));
        return wardens;
    }
};

TEST_F(LanternQuarter, EachLessonWaitsForItsStepAndTheWalkToTheHallWins) {
    Begin();
    const std::vector<Seen> wardens = OwnUnits();
    ASSERT_FALSE(wardens.empty());
    EXPECT_EQ(Texts(), std::vector<uint32_t>{kLookAround});

    // A step of a later lesson does not count before its turn.
    Report(UnitSelected, wardens[0].id);
    Report(CameraTurned);
    EXPECT_FALSE(PlayFor(30));
    EXPECT_EQ(LastText(), kLookAround);

    const struct {
        ClientEvent event;
        uint32_t next;
    } steps[] = {{CameraMoved, kTurnTheView}, {CameraTurned, kChoose}, {UnitSelected, kSend}};
    for (const auto& step : steps) {
        Report(step.event, step.event == UnitSelected ? wardens[0].id : 0xFFFFFFFFu);
        EXPECT_FALSE(PlayFor(1));
        EXPECT_EQ(LastText(), step.next) << "after event " << int{step.event};
    }
    SendAllTo(kByTheLamp);
    ASSERT_TRUE(PlayUntil([&] { return LastText() == kWalkOn; }, 60));
    EXPECT_FALSE(Result()) << "the lamp is not the end";
    SendAllTo(kHallSquare);
    EXPECT_EQ(PlayFor(3 * 60), 1);
    for (const uint32_t objective : kObjectives)
        EXPECT_EQ(ObjectiveStates(objective), std::vector<uint8_t>{kDone}) << objective;
    EXPECT_TRUE(ScriptErrors().empty());
}

// Each hint that sends the player somewhere says that Backspace looks there, so it carries that place:
// the wardens' start for the choosing lesson, since the view has left it while it turned.
TEST_F(LanternQuarter, EachHintThatPointsSomewhereCarriesThePlaceBackspaceLooksAt) {
    const std::vector<Seen> wardens = BeginWithTheCameraLessons();
    ASSERT_FALSE(wardens.empty());
    Report(UnitSelected, wardens[0].id);
    EXPECT_FALSE(PlayFor(1));
    SendAllTo(kByTheLamp);
    ASSERT_TRUE(PlayUntil([&] { return LastText() == kWalkOn; }, 60));

    std::map<uint32_t, NetPoint> places;
    for (const auto& received : player->Of(PackMessage)) {
        kaNetPacket packet = received.Packet();
        const uint32_t text = packet.ReadU32();
        packet.ReadU8();
        places[text] = packet.ReadPoint();
    }
    const auto near = [](NetPoint a, NetPoint b) {
        return std::abs(a.x - b.x) <= 4 && std::abs(a.y - b.y) <= 4;
    };
    ASSERT_TRUE(places.contains(kChoose));
    EXPECT_TRUE(near(places[kChoose], wardens[0].cell))
        << places[kChoose].x << "; " << places[kChoose].y << " is not by the wardens";
    EXPECT_TRUE(near(places[kSend], kByTheLamp));
    EXPECT_TRUE(near(places[kWalkOn], kHallSquare));
    EXPECT_TRUE(ScriptErrors().empty());
}

// A mark points at a part of the display that is there: the unit's panel, shown only while someone is
// chosen, is marked once the wardens are, and no mark stays on the compass while they are not.
TEST_F(LanternQuarter, TheUnitsPanelIsMarkedOnceSomeoneIsChosen) {
    constexpr uint32_t kMiniMap = 4, kCompass = 5, kUnitPanel = 6, kNone = 11;
    const std::vector<Seen> wardens = BeginWithTheCameraLessons();
    ASSERT_FALSE(wardens.empty());
    EXPECT_EQ(MarksShown(*player), (std::vector<uint32_t>{kMiniMap, kCompass, kNone}));
    Report(UnitSelected, wardens[0].id);
    EXPECT_FALSE(PlayFor(1));
    EXPECT_EQ(MarksShown(*player).back(), kUnitPanel);
    SendAllTo(kByTheLamp);
    ASSERT_TRUE(PlayUntil([&] { return LastText() == kWalkOn; }, 60));
    EXPECT_EQ(MarksShown(*player).back(), kMiniMap) << "the map pings the hall";
    EXPECT_TRUE(ScriptErrors().empty());
}

TEST_F(LanternQuarter, WalkingToTheHallWithoutTheLessonsDoesNotWin) {
    Begin();
    SendAllTo(kHallSquare);
    EXPECT_FALSE(PlayFor(5 * 60));
    EXPECT_EQ(Texts(), std::vector<uint32_t>{kLookAround});
    EXPECT_TRUE(ScriptErrors().empty());
}

class OldStation : public MissionPlayer {
protected:
    OldStation() : MissionPlayer("old_station.xml") {}

    static constexpr uint32_t kRecruit = 62120;
    static constexpr uint32_t kBuy = 62121;
    static constexpr uint32_t kUpgrade = 62122;
    static constexpr uint32_t kTrain = 62123;
    static constexpr uint32_t kHeal = 62124;
    static constexpr uint32_t kFight = 62125;
    static constexpr uint32_t kObjectives[] = {62103, 62105, 62107, 62109, 62111, 62113, 62101};
    // The seconds of game time that winning the townsman over may take, the walk to him included.
    static constexpr double kQuickRecruit = 25;

    uint32_t RecruitBuyAndRemodel();
    uint32_t One(const char* name, uint8_t side) const {
        const std::vector<uint32_t> ids = UnitsNow(name, side);
        EXPECT_EQ(ids.size(), 1u) << name;
        return ids.empty() ? 0 : ids[0];
    }
    // Plays until the hint shows, for at most two minutes.
    bool Until(uint32_t hint) {
        return PlayUntil([&] { return Shown(hint); }, 120);
    }
    // As a player does: every few seconds the guardsmen still standing are sent against the first thug
    // still standing, until none is left or three minutes have passed.
    bool FightTheThugs(const std::vector<uint32_t>& guardsmen) {
        for (int round = 0; round < 60 && !UnitsNow("Thug", kEvil).empty(); ++round) {
            const uint32_t thug = UnitsNow("Thug", kEvil)[0];
            for (const uint32_t guardsman : guardsmen)
                if (Server().GetUnit(static_cast<int32_t>(guardsman)))
                    Attack(guardsman, thug);
            PlayFor(3);
        }
        return UnitsNow("Thug", kEvil).empty();
    }
    float Health(uint32_t id) const {
        const kaServerUnit* unit = Server().GetUnit(static_cast<int32_t>(id));
        return unit ? unit->GetHealth() : 0.0f;
    }
};

// The first three lessons as a player does them; the barracks' id, or 0 when a lesson did not end.
uint32_t OldStation::RecruitBuyAndRemodel() {
    EXPECT_EQ(Texts(), std::vector<uint32_t>{kRecruit});
    const uint32_t townsman = One("CivilianMan", kNeutral);
    // He stands still by the station, where a click finds him: a townsman who roams is gone before it
    // lands.
    const UnitCell corner = Server().GetUnit(static_cast<int32_t>(townsman))->GetCell();
    EXPECT_LT(corner.x, 30) << "he waits by the station";
    const auto steps = [&] {
        const UnitCell at = Server().GetUnit(static_cast<int32_t>(townsman))->GetCell();
        return at.x != corner.x || at.y != corner.y;
    };
    EXPECT_FALSE(PlayUntil(steps, 30)) << "he stands on his corner";
    UseAbility(One("Preacher", kGood), "Recruit", townsman);
    const double asked = GameSeconds();
    if (!Until(kBuy))
        return 0;
    std::printf("The townsman came over %.1f s after the order\n", GameSeconds() - asked);
    EXPECT_LT(GameSeconds() - asked, kQuickRecruit) << "the preacher wins him over while the player watches";
    EXPECT_EQ(UnitsNow("Volunteer", kGood).size(), 1u) << "the townsman came over";
    const uint32_t station = One("NeutralStation", kNeutral);
    UseAbility(One("Builder", kGood), "Build", station);
    if (!Until(kUpgrade))
        return 0;
    Upgrade(station, 0);
    if (!Until(kTrain))
        return 0;
    EXPECT_EQ(UnitsNow("Barracks", kGood), std::vector<uint32_t>{station});
    return station;
}

TEST_F(OldStation, RecruitingBuyingUpgradingTrainingHealingAndFightingWinIt) {
    Begin();
    const uint32_t station = RecruitBuyAndRemodel();
    ASSERT_NE(station, 0u) << "the lessons stopped at hint " << Texts().back();
    Train(station, 0);
    ASSERT_TRUE(Until(kHeal)) << "no guardsman was trained";

    const std::vector<uint32_t> guardsmen = UnitsNow("Soldier", kGood);
    ASSERT_EQ(guardsmen.size(), 3u);
    const float hurt = Health(guardsmen[0]);
    EXPECT_LT(hurt, 100.0f) << "the stones hurt them";
    UseAbility(One("Medic", kGood), "Heal", guardsmen[0]);
    ASSERT_TRUE(Until(kFight)) << "the medic did not heal";

    ASSERT_EQ(UnitsNow("Thug", kEvil).size(), 2u);
    EXPECT_TRUE(FightTheThugs(guardsmen));
    EXPECT_EQ(PlayFor(5), 1);
    for (const uint32_t objective : kObjectives)
        EXPECT_EQ(ObjectiveStates(objective), std::vector<uint8_t>{kDone}) << objective;
    EXPECT_TRUE(ScriptErrors().empty());
}

// The lessons mark the command bar, which shows only while someone is chosen: each chooses the one whose
// bar it means for the player, the preacher with his Recruit, the station house and then the barracks
// with what they make, and the medic with his Heal.
TEST_F(OldStation, EachLessonThatMarksTheCommandBarChoosesWhoseBarItIs) {
    constexpr uint32_t kCommandBar = 7;
    const auto chosen = [&] {
        std::vector<uint32_t> ids;
        for (const auto& received : player->Of(PackSelectUnit)) {
            kaNetPacket packet = received.Packet();
            ids.push_back(packet.ReadU32());
        }
        return ids;
    };
    Begin();
    EXPECT_EQ(MarksShown(*player), std::vector<uint32_t>{kCommandBar});
    const uint32_t preacher = One("Preacher", kGood);
    // Each choice empties the one before (the unit id of none), since the program adds to it.
    constexpr uint32_t kNone = 0xFFFFFFFFu;
    EXPECT_EQ(chosen(), (std::vector<uint32_t>{kNone, preacher}));
    const uint32_t station = RecruitBuyAndRemodel();
    ASSERT_NE(station, 0u);
    Train(station, 0);
    ASSERT_TRUE(Until(kHeal));
    EXPECT_EQ(chosen(), (std::vector<uint32_t>{kNone, preacher, kNone, station, kNone, station, kNone,
                                               One("Medic", kGood)}));
    const std::vector<uint32_t> marks = MarksShown(*player);
    EXPECT_EQ(std::count(marks.begin(), marks.end(), kCommandBar), 4) << "one with each choice";
    EXPECT_TRUE(ScriptErrors().empty());
}

TEST_F(OldStation, AVolunteerTrainedUpInsideTheBarracksIsAGuardsmanToo) {
    Begin();
    const uint32_t barracks = RecruitBuyAndRemodel();
    ASSERT_NE(barracks, 0u);
    const uint32_t volunteer = One("Volunteer", kGood);
    Enter(volunteer, barracks);
    ASSERT_TRUE(PlayUntil(
        [&] { return Server().GetUnit(static_cast<int32_t>(volunteer))->GetContainerId() == barracks; }, 60));
    Upgrade(volunteer, 0);
    EXPECT_TRUE(Until(kHeal));
    EXPECT_EQ(Server().GetUnit(static_cast<int32_t>(volunteer))->GetTemplate()->name, "Soldier");
    EXPECT_TRUE(ScriptErrors().empty());
}

TEST_F(OldStation, FightingFirstDoesNotSkipTheLessons) {
    Begin();
    EXPECT_TRUE(FightTheThugs(UnitsNow("Soldier", kGood)));
    EXPECT_FALSE(PlayFor(60));
    EXPECT_EQ(Texts(), std::vector<uint32_t>{kRecruit});
    EXPECT_TRUE(ScriptErrors().empty());
}

// Both tutorials, played by one who does nothing.
class Tutorial : public MissionPlayer, public testing::WithParamInterface<const char*> {
protected:
    Tutorial() : MissionPlayer(GetParam()) {}
};

TEST_P(Tutorial, APlayerWhoDoesNothingDoesNotWin) {
    Begin();
    EXPECT_FALSE(PlayFor(kLongerThanATutorial));
    EXPECT_FALSE(OwnUnits().empty());
    EXPECT_EQ(Texts().size(), 1u) << "the first lesson waits";
    EXPECT_TRUE(ScriptErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(Lessons, Tutorial, testing::Values("lantern_quarter.xml", "old_station.xml"));

} // namespace
} // namespace Tests
