// The session's player slots, device-lost handlers, screen messages, scores and its frame.
#include "SessionFixture.h"

#include "Game/Client/Session/DeviceLostHandler.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"

#include <iterator>
#include <vector>

namespace Tests {
namespace {

using GameSession = SessionTest;

// An icon's number is a fixed base plus the template's id, so template 50 has its portrait at
// kPortraitIconBase + 50. The portrait must also exist in the icon manager.
TEST_F(GameSession, EveryTemplateTakesItsPortraitAndSmallIconFromTheIconCatalogue) {
    const kaUnitTemplateManager& templates = *g_main->GetUnitTemplates();
    for (uint32_t id : {1u, 50u, 200u, 400u}) {
        const kaUnitTemplate* shown = templates.FindById(id);
        ASSERT_NE(shown, nullptr) << id;
        EXPECT_EQ(shown->portraitIcon, kaUnitTemplate::kPortraitIconBase + int32_t(id));
        EXPECT_EQ(shown->smallIcon, kaUnitTemplate::kSmallIconBase + int32_t(id));
        EXPECT_TRUE(core.GetIconManager()->GetIconRenderData(shown->portraitIcon)) << id;
    }
}

TEST_F(GameSession, PlayerSlotsHoldOneRecordEachAndNameTheirPlayers) {
    clClientHandler& session = Session();
    session.AddPlayer(3, 1, "First", 0);
    // The second player takes over slot 3 with a new side and the ready flag. The count is 3
    // because the fixture already filled slots 1 and 2.
    session.AddPlayer(3, 2, "Second", clPlayerInfo::kReadyFlag);
    ASSERT_NE(session.FindPlayer(3), nullptr);
    EXPECT_EQ(session.FindPlayer(3)->side, 2);
    EXPECT_TRUE(session.FindPlayer(3)->IsReady());
    EXPECT_EQ(session.GetPlayerCount(), 3);

    session.AddPlayer(4, 1, "", 0);
    // A record with an empty name gets a placeholder, while a slot number out of range, such as
    // 33, gives an empty name and takes no player.
    EXPECT_EQ(session.GetPlayerNameBySlotId(4), "Unnamed Player");
    EXPECT_EQ(session.GetPlayerNameBySlotId(2), "Bo");
    EXPECT_EQ(session.GetPlayerName(33), "");
    session.AddPlayer(33, 1, "Nobody", 0);
    EXPECT_EQ(session.FindPlayer(33), nullptr);

    session.RemovePlayer(3);
    EXPECT_EQ(session.GetPlayerName(3), "");
    session.ClearPlayers();
    EXPECT_EQ(session.GetPlayerCount(), 0);
}

// Handlers note their priority when the device is lost and its negative when it is reset, so one
// list shows both rounds and their order.
TEST(DeviceLost, HandlersHearInOrderOfPriorityWhileTheyLive) {
    struct Handler : DeviceLostHandler {
        Handler(int priority, std::vector<int>& heard) : DeviceLostHandler(priority), heard(heard) {}
        bool OnDeviceLost() override {
            heard.push_back(GetPriority());
            // The handler of priority 50 reports failure. The one of 300 must still be told, and
            // the whole notification must return false.
            return GetPriority() != 50;
        }
        bool OnDeviceReset() override {
            heard.push_back(-GetPriority());
            return true;
        }
        std::vector<int>& heard;
    };
    std::vector<int> heard;
    // The later one is made first, so the order heard can come only from the priorities. The
    // handler of 100 is destroyed before the notifications and must not appear in the list.
    Handler late(300, heard), early(50, heard);
    { Handler gone(100, heard); }
    EXPECT_FALSE(DeviceLostHandler::NotifyDeviceLost());
    EXPECT_TRUE(DeviceLostHandler::NotifyDeviceReset());
    EXPECT_EQ(heard, (std::vector<int>{50, 300, -50, -300}));
}

TEST_F(GameSession, AScreenMessageRepeatedStaysOneLineAndSixAreKept) {
    clClientHandler& session = Session();
    for (int i = 0; i < 7; ++i)
        session.AddScreenMessage("line " + std::to_string(i), 0xFFFFFFFF);
    session.AddScreenMessage("line 6", 0xFFFFFFFF);
    const auto& lines = session.GetScreenMessages();
    ASSERT_EQ(lines.GetCount(), 6u);
    EXPECT_EQ(lines[0].text, "line 6");
    EXPECT_EQ(lines[5].text, "line 1");
    EXPECT_EQ(lines[0].secondsLeft, 15.0f);
}

TEST_F(GameSession, PlayerStatsRoundTheSpiritBySide) {
    clClientHandler& session = Session();
    // Good's spirit is rounded up and evil's down: 40.2 becomes 41 and 40.8 becomes 40. Rounding
    // to the nearest would give the opposite pair, so these values tell the two apart.
    session.SetPlayerStats(kGood, 100, 40.2f, 7, 20, 3);
    session.SetPlayerStats(kEvil, 100, 40.8f, 7, 20, 3);
    EXPECT_EQ(session.FindPlayer(kGood)->spirit, 41.0f);
    EXPECT_EQ(session.FindPlayer(kEvil)->spirit, 40.0f);
    EXPECT_EQ(session.FindPlayer(kGood)->unitCount, 3u);
}

TEST_F(GameSession, TheScoreStatusTellsWhichSideLeadsAndTheTimeLeft) {
    clClientHandler& session = Session();
    int side = 0, difference = 0, secondsLeft = 0;
    // Before any score is known the side is 3, and without a timer the time left is -1.
    session.GetScoreStatus(side, difference, secondsLeft);
    EXPECT_EQ(side, 3);
    EXPECT_EQ(secondsLeft, -1);

    session.ShowScoresMessage(kEvil, 5, 9);
    session.SetPlayerTimer(600, 1);
    // Timer 1 runs for 600 seconds and the sync reports 100 of them gone, which leaves 500.
    session.OnTimerSync(100, 1);
    session.GetScoreStatus(side, difference, secondsLeft);
    EXPECT_EQ(side, 2);
    EXPECT_EQ(difference, 5);
    EXPECT_EQ(secondsLeft, 500);
}

TEST_F(GameSession, AnObjectiveTakesItsNewStateAndKeepsItsInfoForZero) {
    kaNetPacket packet;
    packet.Begin(PackObjectiveAdd);
    packet.WriteU8(1);
    packet.WriteU8(clObjective::Open);
    packet.WriteU32(500);
    packet.WriteU32(501);
    ASSERT_TRUE(Apply(packet));
    // The objective is found by 500, the first number of the packet. An info of 0 means no change,
    // so 501 stays.
    Session().SetObjectiveState(clObjective::Completed, 500, 0);
    const clObjective& objective = Session().GetObjectives()[0];
    EXPECT_EQ(objective.state, clObjective::Completed);
    EXPECT_EQ(objective.infoId, 501);
}

TEST_F(GameSession, ACorpseStaysThenFadesAndIsGone) {
    clClientHandler& session = Session();
    wkOwned<wkIEntity> model(core.GetWorld()->CreateModelInstance("soldier"));
    ASSERT_TRUE(model);
    // The session owns the model after the move below. This pointer is good only while the corpse
    // exists, so it is not read after the last frame.
    wkIEntity* body = model.get();
    session.AddCorpse(false, std::move(model), 0);
    Frame(0);
    EXPECT_EQ(body->GetColour().alpha, 1.0f);
    // The corpse was added with no time to lie, so its fade of three seconds starts at once: 1.5
    // seconds leave half the alpha, and 3.1 in all remove it.
    Frame(1.5);
    EXPECT_NEAR(body->GetColour().alpha, 0.5f, 0.01f);
    EXPECT_EQ(session.GetCorpseCount(), 1u);
    Frame(1.6);
    EXPECT_EQ(session.GetCorpseCount(), 0u);
}

// All four become corpses at first; the difference lies in how long they stay before they fade.
TEST_F(GameSession, AnAngelACarAndADemonLeaveNoBodyWhileASoldierLiesAMinute) {
    clClientHandler& session = Session();
    constexpr uint32_t kDemon = 122, kCar = 212, kAngel = 260;
    const uint32_t kinds[] = {kSoldier, kDemon, kCar, kAngel};
    for (uint32_t i = 0; i < std::size(kinds); ++i) {
        Create(kGood, 10 + i, kinds[i], {static_cast<int16_t>(20 + 4 * i), 20});
        session.RemoveUnit(10 + i, clClientHandler::RemoveToCorpse, false);
    }
    Frame(0);
    EXPECT_EQ(session.GetCorpseCount(), 4u);
    // The others fade at once, over their three seconds.
    Frame(3.5);
    EXPECT_EQ(session.GetCorpseCount(), 1u);
    // At 59.5 seconds the soldier still lies there. At 63.5 both its minute and the three seconds
    // of fading are over.
    Frame(56);
    EXPECT_EQ(session.GetCorpseCount(), 1u);
    Frame(4);
    EXPECT_EQ(session.GetCorpseCount(), 0u);
}

TEST_F(GameSession, TheCameraStopsFollowingAUnitThatIsGone) {
    clClientHandler& session = Session();
    Create(kGood, 10, kSoldier, {20, 20});
    session.SetCameraFollowUnit(10);
    session.RemoveUnit(10, clClientHandler::RemoveAtOnce, false);
    Frame(0.1);
    // -1 stands for no unit followed.
    EXPECT_EQ(session.GetFollowUnitId(), -1);
}

} // namespace
} // namespace Tests

namespace Tests {
namespace {

// The clock shows timer 0 as mm:ss, red in the last minute of a long countdown or the last ten seconds
// of a short one; a countdown that runs out takes the clock away.
TEST_F(GameSession, TheMissionClockShowsMinutesAndSecondsAndWarnsNearTheEnd) {
    clClientHandler& session = Session();
    uint32_t colour = 0;
    EXPECT_EQ(session.FormatMissionClock(colour), "");

    struct Case {
        int32_t total;
        float elapsed;
        const char* text;
        uint32_t colour;
    };
    // The warning includes its limit: 61 seconds left of 90 are not yet red, 60 are; for the
    // countdown of 45 the change falls between 11 and 10. In the last case 3725 seconds are left,
    // and the whole hour is not shown: 02:05.
    const Case cases[] = {
        {90, 29, "01:01", 0xFFFFFF00}, {90, 30, "01:00", 0xFFFF0000},   {45, 34, "00:11", 0xFFFFFF00},
        {45, 35, "00:10", 0xFFFF0000}, {3800, 75, "02:05", 0xFFFFFF00},
    };
    for (const Case& c : cases) {
        // Setting the timer starts it afresh, so the time counted down in one case does not carry
        // over to the next.
        session.SetPlayerTimer(c.total, 0);
        session.CountDownPlayerTimers(c.elapsed);
        EXPECT_EQ(session.FormatMissionClock(colour), c.text) << c.total << " - " << c.elapsed;
        EXPECT_EQ(colour, c.colour) << c.total << " - " << c.elapsed;
    }
    session.SetPlayerTimer(5, 0);
    session.CountDownPlayerTimers(5);
    EXPECT_EQ(session.FormatMissionClock(colour), "");
}

} // namespace
} // namespace Tests

namespace Tests {
namespace {

TEST(BuildingLabel, ALabelBeyondTheScreensEdgeIsPushedInAndFadesByHowFarItWasOut) {
    clBuildingLabel label;
    label.textWidth = 100;
    label.x = 40;
    label.y = 300;
    clClientHandler::ClampBuildingLabel(label, 1024, 768);
    // The x is the middle of the text: half of the width of 100 must fit, so 40 moves to 50. The
    // alpha comes to about 0.87.
    EXPECT_EQ(label.x, 50);
    EXPECT_NEAR(label.alpha, 1 / (15.0f / 100 + 1), 1e-4);

    label = {};
    label.textWidth = 100;
    label.x = 512;
    label.y = 40;
    clClientHandler::ClampBuildingLabel(label, 1024, 768);
    // The upper limit is a share of the screen's height, here about 45 pixels. The label was 5
    // pixels above it, which gives an alpha of about 0.83.
    EXPECT_NEAR(label.y, 0.05859f * 768, 1e-3);
    EXPECT_NEAR(label.alpha, 1 / ((0.05859f * 768 - 40) * 4 / 100 + 1), 1e-4);

    label = {};
    label.textWidth = 100;
    label.x = -950;
    label.y = 300;
    clClientHandler::ClampBuildingLabel(label, 1024, 768);
    // Exactly zero, which the fading formula alone never reaches: a label this far out is hidden
    // altogether.
    EXPECT_EQ(label.alpha, 0);
}

} // namespace
} // namespace Tests
