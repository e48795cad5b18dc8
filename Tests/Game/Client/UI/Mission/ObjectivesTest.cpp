// The objectives window of the in-game layout: the session fills it from the mission's objectives, a
// change of state shows at once, a row's click shows its detail, and a single-player game pauses while
// it is open.
#include "MissionFixture.h"

#include "Engine/Api/UI/ICheckBox.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Mission/ObjectivesWindow.h"
#include "Game/Common/Net/PacketType.h"

namespace Tests {
namespace {

using WK_UI::ObjectivesWindow;

constexpr int32_t kEsc = 1;
constexpr int32_t kEnter = 28;
constexpr int32_t kKeypadEnter = 156;

// Feeds objectives in as server packets and looks controls up by id below the objectives window.
// Secondary rows use the ids of the primary ones plus 10.
class Objectives : public MissionFixture {
protected:
    ObjectivesWindow& Window() { return *Interface().GetObjectivesWindow(); }
    WK_UI::IWindow& ById(int32_t id) { return *Control("Objectives").GetChildById(id); }
    // The server adds an objective of the message catalogue.
    void Add(uint32_t title, uint32_t detail, bool primary) {
        // The fields must be written in this order: the primary flag, a zero byte, then the
        // catalogue ids of title and detail. A failed assertion leaves this helper but not the
        // test that called it.
        kaNetPacket packet;
        packet.Begin(PackObjectiveAdd);
        packet.WriteU8(primary ? 1 : 0);
        packet.WriteU8(0);
        packet.WriteU32(title);
        packet.WriteU32(detail);
        ASSERT_TRUE(Session().ApplyWorldPacket(packet));
    }
    // Toggles instead of showing, so the window must be closed beforehand. Each call also sends
    // the same two objectives again.
    void Open() {
        Add(61001, 61002, true);
        Add(61003, 61004, false);
        Session().ToggleObjectivesWindow();
    }
    // Casting to a reference throws when the id belongs to something other than a check box, so a
    // wrong id cannot pass as unchecked.
    bool Checked(int32_t id) { return dynamic_cast<WK_UI::ICheckBox&>(ById(id)).IsChecked(); }
};

TEST_F(Objectives, TheSessionFillsTheRowsAndAChangedStateShowsAtOnce) {
    Open();
    ASSERT_TRUE(Window().IsShown());
    EXPECT_EQ(ById(ObjectivesWindow::kTitleId).GetText(), "Hold the Lantern Gate");
    EXPECT_EQ(ById(ObjectivesWindow::kTitleId + 10).GetText(), "Stand under the lantern");
    EXPECT_TRUE(Shown(ById(ObjectivesWindow::kRowId)));
    EXPECT_FALSE(Shown(ById(ObjectivesWindow::kRowId + 1))) << "a row without an objective";
    EXPECT_FALSE(Shown(ById(ObjectivesWindow::kCheckId)));
    EXPECT_EQ(ById(ObjectivesWindow::kTitleId).GetTextColor(), ObjectivesWindow::kOpenTextColour);

    // No frame runs between these calls and the checks, which is what proves that the open window
    // changes at once.
    Session().SetObjectiveState(ObjectivesWindow::Complete, 61001, 0);
    Session().SetObjectiveState(ObjectivesWindow::Failed, 61003, 0);
    EXPECT_EQ(ById(ObjectivesWindow::kTitleId).GetTextColor(), ObjectivesWindow::kFinishedTextColour);
    // The box was hidden while the objective was open. Once it is visible, its tick tells failure
    // from completion, so visibility and tick are checked separately.
    EXPECT_TRUE(Shown(ById(ObjectivesWindow::kCheckId)));
    EXPECT_FALSE(Checked(ObjectivesWindow::kCheckId)) << "complete: an unchecked box";
    EXPECT_TRUE(Checked(ObjectivesWindow::kCheckId + 10)) << "failed: a checked box";

    // Closing and opening again shows that the state does not depend on the window staying open.
    Session().ToggleObjectivesWindow();
    EXPECT_FALSE(Window().IsShown());
    Session().ToggleObjectivesWindow();
    EXPECT_EQ(Window().GetPrimary().at(0).state, ObjectivesWindow::Complete) << "kept by the session";
}

TEST_F(Objectives, AClickedRowShowsItsDetailAndTheBackgroundClearsIt) {
    Open();
    // The id plus 10 is the first secondary row, so the detail must be that of the second
    // objective added by Open.
    ASSERT_TRUE(Click(ById(ObjectivesWindow::kTitleId + 10)));
    EXPECT_EQ(ById(ObjectivesWindow::kDetailId).GetText(),
              "Walk one of your people under the great lantern in the middle of the street.");
    EXPECT_TRUE(Shown(ById(ObjectivesWindow::kMarkerId + 10)));
    EXPECT_FALSE(Shown(ById(ObjectivesWindow::kMarkerId)));

    // Passing the window itself in place of a row is the case of a click on the background.
    Window().ShowDetails(&Control("Objectives"));
    EXPECT_EQ(ById(ObjectivesWindow::kDetailId).GetText(), "");
    EXPECT_FALSE(Shown(ById(ObjectivesWindow::kMarkerId + 10)));
}

TEST_F(Objectives, OnlyEightObjectivesOfAGroupHaveARow) {
    // Adds ids 100 to 108. The window keeps all nine, but the last row is number 7 counted from
    // zero. The ninth must not spill into the secondary rows, which begin at plus 10.
    for (int i = 0; i < 9; ++i)
        Window().AddObjective(100 + i, true, "Objective " + std::to_string(i), "");
    Window().Show();
    EXPECT_EQ(Window().GetPrimary().size(), 9u);
    EXPECT_EQ(ById(ObjectivesWindow::kTitleId + 7).GetText(), "Objective 7");
    EXPECT_EQ(ById(ObjectivesWindow::kTitleId + 10).GetText(), "") << "the ninth is no secondary";
}

TEST_F(Objectives, ASinglePlayerGamePausesWhileItIsOpenAndEscOrEnterCloseIt) {
    // Drops requests from before the loop, so that the counts below belong to the opening and
    // closing alone.
    TakePauseRequests();
    for (int32_t key : {kEsc, kEnter, kKeypadEnter}) {
        SCOPED_TRACE(key);
        Open();
        // Opening sends one request and closing sends another. Taking them after each step keeps
        // the two apart; a single count of 2 could not show when they were sent.
        EXPECT_EQ(TakePauseRequests(), 1);
        EXPECT_TRUE(Press(key));
        EXPECT_FALSE(Window().IsShown());
        EXPECT_EQ(TakePauseRequests(), 1) << "the server toggles its pause back";
    }
    Open();
    // The result of the key press is left unchecked, because what matters is that the window stays
    // open.
    Press(0x39); // Space
    EXPECT_TRUE(Window().IsShown()) << "other keys leave it open";
    ASSERT_TRUE(Click(Control("ObjectivesClose")));
    EXPECT_FALSE(Window().IsShown());
}

TEST_F(Objectives, APausedGameIsNotPausedAgainNorResumed) {
    // A speed of zero stands for a game that is already paused. A request on opening or closing
    // would toggle that pause, so neither may send one.
    application->SetGameSpeed(0.0);
    TakePauseRequests();
    Open();
    Window().Hide();
    EXPECT_EQ(TakePauseRequests(), 0);
}

} // namespace
} // namespace Tests
