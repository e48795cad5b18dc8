// The end of a mission and the way to the next: the game-over window's titles and buttons, the summary,
// the clue screen with its player and its links, the tutorial navigator, the help bars and the fader.
#include "MissionFixture.h"

#include "Engine/Api/wkISound.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/Catalogues/kaMissionsFlowManager.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Dialogs/wkMessageBox.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/UI/Mission/FaderWnd.h"
#include "Game/Client/UI/Mission/GameOverWnd.h"
#include "Game/Client/UI/Mission/StatisticsWindow.h"
#include "Game/Client/UI/Mission/TutorialNavigatorWnd.h"
#include "Game/Client/UI/Mission/UIHelp.h"
#include "Game/Client/UI/Mission/wkClueScreen.h"
#include "Platform/WebLink.h"
#include "Stockpile/UrlConfig.h"
#include "Tests/Support/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace Tests {
namespace {

using namespace std::chrono_literals;
using WK_UI::StatisticsWindow;

// Brings a mission to its end through the session, clicks the way out that a player would take,
// and reads the decision from the missions flow: whether a choice is still pending, and which map
// or menu is the target. The accessors look their objects up at each call, because entering a
// mission gives the interface new windows.
class MissionEnd : public MissionFixture {
protected:
    kaMissionsFlowManager& Flow() { return *application->GetMissionsFlow(); }
    WK_UI::GameOverWnd& GameOver() { return *Interface().GetGameOverWindow(); }
    WK_UI::wkClueScreen& Clue() { return *Interface().GetClueScreen(); }
    // Searches the clue screen's own layout, which also has controls such as MessageBox that the
    // in-game layout names too. It works only while the screen is loaded: GetWindow is null before
    // and after.
    WK_UI::IWindow& ClueControl(const char* name) { return *Clue().GetWindow()->FindChild(name); }
    // The session's game over, as the server's packet brings it.
    void End(const std::string& map, bool won) {
        EnterMission(map);
        Session().OnGameOver(map, won);
    }
    bool On(const char* name) { return Shown(Control(name)); }
    // Independent of On: a button can be enabled while hidden, as the tutorial row of the first
    // test has it, or shown while disabled, as in the lost mission.
    bool Enabled(const char* name) { return Control(name).GetProperty(WK_UI::kPropertyEnabled) != 0; }
};

TEST_F(MissionEnd, TheTitleAndTheButtonsFollowTheResultAndTheKindOfMission) {
    struct Case {
        const char* map;
        bool won;
        const char* title;
        bool clueNext; // shown for a storyline mission, usable when won
        bool next;
        bool topLines;
    };
    const Case cases[] = {
        {"lantern_gate.xml", false, "GameOverLoseTitle", true, false, true},
        {"lantern_gate.xml", true, "GameOverWinTitle", true, true, true},
        {"lantern_quarter.xml", true, "GameOverTutorialWinTitle", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.map) + (c.won ? " won" : " lost"));
        End(c.map, c.won);
        EXPECT_TRUE(GameOver().IsShown());
        EXPECT_EQ(Control("GameOverText").GetText(), Flow().GetResultText());
        // Goes through all five titles, so that a second title left on beside the right one fails
        // too.
        for (const char* title : {"GameOverLoseTitle", "GameOverWinTitle", "GameOverTutorialWinTitle",
                                  "GameOverMultiplayerLoseTitle", "GameOverMultiplayerWinTitle"})
            EXPECT_EQ(On(title), std::string(title) == c.title) << title;
        EXPECT_EQ(On("GameOverClueNextButton"), c.clueNext);
        EXPECT_EQ(Enabled("GameOverNextButton"), c.next);
        // Compared with next and not with clueNext: after a won tutorial the clue button is hidden
        // yet enabled.
        EXPECT_EQ(Enabled("GameOverClueNextButton"), c.next);
        EXPECT_TRUE(Enabled("GameOverPlayAgainButton"));
        EXPECT_EQ(On("GameOverTopLineBG"), c.topLines);
        EXPECT_EQ(application->GetPendingRendererType(), clMain::RendererInterface);
        // Puts the window away before the next row, so that its IsShown check cannot pass on what
        // this row left.
        GameOver().Hide();
    }
}

TEST_F(MissionEnd, TheSummaryShowsTheStatisticsAndHidingTheGameOverWindowHidesIt) {
    End("lantern_gate.xml", true);
    ASSERT_TRUE(Click(Control("GameOverSummaryButton")));
    WK_UI::IWindow& summary = Control("Statistics");
    ASSERT_TRUE(Shown(summary));
    // The statistics are read by child index, so a change in the order of the window's children
    // moves these two checks to other values.
    EXPECT_EQ(summary.GetChild(1)->GetText(), "0:00:00");
    EXPECT_EQ(summary.GetChild(29)->GetText(), "N/A");
    ASSERT_TRUE(Click(Control("StatisticsClose")));
    EXPECT_FALSE(Shown(summary));

    // Opened directly this time, without the button, to check that the game-over window takes the
    // summary along when it hides.
    Interface().GetStatisticsWindow()->Show(true);
    GameOver().Hide();
    EXPECT_FALSE(Shown(summary));
}

TEST_F(MissionEnd, TheStatisticsReadAsNumbersTimesOrNothing) {
    struct Case {
        int32_t kind;
        float value;
        const char* text;
    };
    // Fractions are cut, not rounded: 125.9 s is 125 s, so 2 minutes and 5 seconds. Hours have no
    // leading zero and may take two digits, while minutes and seconds are padded. 16777217 is 2^24
    // + 1, which a float cannot hold, so it already arrives as 16777216. A kind that is none of
    // the three named ones gives an empty text.
    const Case cases[] = {
        {StatisticsWindow::KindTime, 125.9f, "0:02:05"},
        {StatisticsWindow::KindTime, 3725.0f, "1:02:05"},
        {StatisticsWindow::KindTime, 36000.0f, "10:00:00"},
        {StatisticsWindow::KindNumber, 41.9f, "41"},
        {StatisticsWindow::KindNumber, 16777217.0f, "16777216"},
        {StatisticsWindow::KindNone, 5.0f, "N/A"},
        {1, 5.0f, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatisticsWindow::FormatValue(c.kind, c.value), c.text) << c.kind << " " << c.value;
}

TEST_F(MissionEnd, WithoutAGameOverWindowTheGameGoesBackToTheMenuUnseen) {
    // Made by hand and tied to no window of the layout, so there are no buttons through which a
    // player could choose. Show has to settle the choice itself, or the flow would stay pending
    // for good.
    WK_UI::GameOverWnd unbound(&Interface());
    Flow().SetCurrentMission("lantern_gate.xml", true);
    unbound.Show("Won", true, false);
    EXPECT_FALSE(Flow().IsChoicePending());
    EXPECT_EQ(Flow().GetTarget(), kaMissionsFlowManager::kMenuTarget);
}

TEST_F(MissionEnd, TheClueScreenPlaysTheClueAndLeadsToTheNextMission) {
    End("lantern_gate.xml", true);
    ASSERT_TRUE(Click(Control("GameOverClueNextButton")));
    ASSERT_NE(Clue().GetWindow(), nullptr);
    EXPECT_TRUE(Shown(*Clue().GetWindow()));
    ASSERT_NE(Clue().GetClueSound(), nullptr);
    EXPECT_TRUE(Clue().GetClueSound()->IsPlaying());
    EXPECT_FALSE(Interface().GetMainWindow()->IsShown()) << "the in-game window makes way";
    // Opening the clue screen decides nothing yet; the choice is made with ClueNext below.
    EXPECT_TRUE(Flow().IsChoicePending());

    ASSERT_TRUE(Click(ClueControl("ClueNext")));
    EXPECT_EQ(Clue().GetWindow(), nullptr) << "the layout is unloaded";
    // The sound goes together with the layout, so a pointer to it must not be used after ClueNext.
    EXPECT_EQ(Clue().GetClueSound(), nullptr);
    EXPECT_FALSE(GameOver().IsShown());
    EXPECT_FALSE(Flow().IsChoicePending());
    EXPECT_EQ(Flow().GetTarget(), "ember_row.xml");
}

// The story's last mission has no mission after it: its screen speaks the lamplighter's last word and
// leads back to the main menu.
TEST_F(MissionEnd, TheStorysLastWordLeadsBackToTheMenu) {
    End("hollow_market.xml", true);
    ASSERT_TRUE(Click(Control("GameOverClueNextButton")));
    ASSERT_NE(Clue().GetWindow(), nullptr);
    EXPECT_TRUE(Shown(*Clue().GetWindow()));
    ASSERT_NE(Clue().GetClueSound(), nullptr);
    EXPECT_TRUE(Clue().GetClueSound()->IsPlaying());
    // The same button as after any other clue; only the flow's lack of a next mission turns the
    // target into the menu.
    ASSERT_TRUE(Click(ClueControl("ClueNext")));
    EXPECT_FALSE(GameOver().IsShown());
    EXPECT_EQ(Flow().GetTarget(), kaMissionsFlowManager::kMenuTarget);
}

// The way on is offered after every won mission, also where no mission follows and it leads to the menu:
// after the story's last mission and after the tutorial. So its caption names no mission.
TEST_F(MissionEnd, TheWayOnPromisesNoMissionWhereNoneFollows) {
    for (const char* map : {"hollow_market.xml", "test.xml"}) {
        SCOPED_TRACE(map);
        End(map, true);
        EXPECT_TRUE(Enabled("GameOverNextButton"));
        // Leaves out the first letter, so that both "Mission" and "mission" are found.
        EXPECT_EQ(Control("GameOverNextButton").GetText().find("ission"), std::string::npos)
            << Control("GameOverNextButton").GetText();
        GameOver().Hide();
    }
}

TEST_F(MissionEnd, TheCluePlayerPausesSeeksAndAnewScreenStartsUnpaused) {
    End("lantern_gate.xml", true);
    // The plain next button also comes by the clue screen when the mission has one;
    // GameOverClueNextButton is not the only way in.
    ASSERT_TRUE(Click(Control("GameOverNextButton")));
    // Valid only until ClueNext unloads the screen. After that the test asks the new screen for
    // its sound.
    wkISound& clue = *Clue().GetClueSound();
    // A known place to count from: pausing has to remember 4.0, and the two jumps below are
    // measured against it.
    clue.SetPosition(4.0);
    ASSERT_TRUE(Click(ClueControl("CluePause")));
    EXPECT_TRUE(Clue().IsPaused());
    EXPECT_FALSE(clue.IsPlaying());
    EXPECT_NEAR(Clue().GetPausedPosition(), 4.0, 0.1);
    EXPECT_EQ(ClueControl("CluePlay").GetProperty(WK_UI::kPropertyEnabled), 1);
    // Goes back 10 s from 4.0, which gives -6.0. The paused position may lie before the start, and
    // the bar has to cope with that.
    ASSERT_TRUE(Click(ClueControl("ClueRewind")));
    EXPECT_NEAR(Clue().GetPausedPosition(), -6.0, 0.1) << "not clamped";
    // The bar takes its width in a frame, so one must run before the width is read.
    Frames(1);
    EXPECT_EQ(ClueControl("ClueProgressBar").GetRect().width, 0) << "an empty bar";
    // Adds the 10 s again: -6.0 + 10 = 4.0. A position clamped to 0 on the way back would end at
    // 10 here, and the check after ClueNext's neighbour CluePlay would fail.
    ASSERT_TRUE(Click(ClueControl("ClueFastForward")));
    ASSERT_TRUE(Click(ClueControl("CluePlay")));
    EXPECT_TRUE(clue.IsPlaying());
    EXPECT_NEAR(clue.GetPosition(), 4.0, 0.2);

    // The next clue screen starts from its beginning, and its pause button works.
    ASSERT_TRUE(Click(ClueControl("CluePause")));
    ASSERT_TRUE(Click(ClueControl("ClueNext")));
    End("lantern_gate.xml", true);
    ASSERT_TRUE(Click(Control("GameOverNextButton")));
    EXPECT_FALSE(Clue().IsPaused());
    ASSERT_TRUE(Click(ClueControl("CluePause")));
    EXPECT_TRUE(Clue().IsPaused());
    EXPECT_FALSE(Clue().GetClueSound()->IsPlaying());
}

TEST_F(MissionEnd, AMissionWithoutAClueScreenGoesStraightOn) {
    End("lantern_quarter.xml", true);
    ASSERT_TRUE(Click(Control("GameOverNextButton")));
    // No layout was loaded, so the single click both hides the window and sets the target.
    EXPECT_EQ(Clue().GetWindow(), nullptr);
    EXPECT_FALSE(GameOver().IsShown());
    EXPECT_EQ(Flow().GetTarget(), "old_station.xml") << "the first lesson leads on to the second";
}

TEST_F(MissionEnd, PlayAgainAndTheMenuAreTheFlowsChoices) {
    End("ember_row.xml", false);
    ASSERT_TRUE(Click(Control("GameOverPlayAgainButton")));
    EXPECT_FALSE(GameOver().IsShown());
    EXPECT_EQ(Flow().GetTarget(), "ember_row.xml");

    // The first choice has already closed the window and set a target, so the mission is ended
    // anew for the second.
    End("ember_row.xml", false);
    ASSERT_TRUE(Click(Control("GameOverMenuButton")));
    EXPECT_EQ(Flow().GetAction(), kaMissionsFlowManager::ActionMenu);
    EXPECT_EQ(Flow().GetTarget(), kaMissionsFlowManager::kMenuTarget);
}

TEST_F(MissionEnd, ALinkWithoutTheTableSaysSoInTheClueScreensOwnMessageBox) {
    End("lantern_gate.xml", true);
    ASSERT_TRUE(Click(Control("GameOverNextButton")));
    EXPECT_EQ(Clue().IsThereInternet(), 0) << "the shipped table has no address";
    ASSERT_TRUE(Click(ClueControl("ClueFindOutMore")));
    // Looked up in the clue screen's layout: the message box has moved there for as long as the
    // screen is open.
    WK_UI::IWindow& box = ClueControl("MessageBox");
    EXPECT_TRUE(Shown(box));
    EXPECT_EQ(box.FindChild("MessageBoxText")->GetText(), WK_UI::wkClueScreen::kNoInternetText);
    ASSERT_TRUE(Click(*box.FindChild("MessageBoxOK")));
    EXPECT_FALSE(Shown(box));

    ASSERT_TRUE(Click(ClueControl("ClueNext")));
    // The home window belongs to the clue layout. Were it still set after the unload, the message
    // box would point to a window that is gone.
    EXPECT_EQ(Interface().GetMessageBox()->GetHomeWindow(), nullptr) << "given back before the unload";
}

// An opener in the PATH's place of the desktop's, which writes its arguments one a line.
class Links : public MissionEnd {
protected:
    // The base comes first, then the opener is written, made executable and put at the head of the
    // PATH. The order matters, since a search of the PATH skips a file that cannot be executed.
    void SetUp() override {
        MissionEnd::SetUp();
        const auto opener = scratch.Path() / Platform::kWebOpener;
        // The quoted "$@" keeps each argument whole, so the number of lines equals the number of
        // arguments: an address split at its blanks would fill several lines. The stream is a
        // temporary, so the file is closed before its permissions change.
        std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done >> \"" << Opened().string()
                              << "\"\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        path = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The scratch folder stands first and therefore wins over an opener of the desktop; the
        // old folders stay behind it for everything else.
        setenv("PATH", (scratch.Path().string() + ":" + path).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", path.c_str(), 1);
        MissionEnd::TearDown();
    }
    std::filesystem::path Opened() const { return scratch.Path() / "opened.txt"; }
    // The address goes into the attribute as it is, so one with a double quote, an ampersand or
    // '<' would spoil the XML. The '*' of the class lets one entry serve every clue, clue_info_1
    // among them.
    void Table(const std::string& url) {
        const auto file = scratch.Path() / "links.xml";
        std::ofstream(file) << "<links><link class=\"clue_info_*\" type=\"0\" url=\"" << url
                            << "\"/></links>";
        // An ASSERT in a helper leaves only the helper; the calling test carries on.
        ASSERT_TRUE(UrlConfigReceiveFrom(file));
    }
    // What the opener was given, waiting a while for it to run.
    std::string WaitForOpened() {
        // The opener runs on its own, so its file is polled for up to 200 * 10 ms = 2 s. When it
        // does not come, the result is an empty text.
        for (int i = 0; i < 200 && !std::filesystem::exists(Opened()); ++i)
            std::this_thread::sleep_for(10ms);
        // The shell creates the file before the first echo writes to it, so a file that exists may
        // still be incomplete.
        std::this_thread::sleep_for(50ms);
        std::ifstream file(Opened());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    ScratchFolder scratch;
    // The PATH as it was before SetUp, for TearDown to put back.
    std::string path;
};

TEST_F(Links, AWebAddressOpensAsOneArgumentAndAnythingElseNotAtAll) {
    // The %1% becomes the part of the class that '*' stood for, here 1. The rest has a blank and a
    // semicolon, which a shell would take as the end of one command and the start of another.
    Table("https://links.example/clues/%1%; touch hacked");
    Clue().OpenLink("clue_info_1");
    EXPECT_EQ(WaitForOpened(), "https://links.example/clues/1; touch hacked\n");
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "hacked"));

    // Removes the trace of the first link, so that the file's absence at the end speaks for the
    // four below.
    std::filesystem::remove(Opened());
    // Two other schemes, a bare path, and a text that holds a web address but does not begin with
    // it.
    for (const char* url :
         {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", "-x https://a.example"}) {
        SCOPED_TRACE(url);
        Table(url);
        Clue().OpenLink("clue_info_1");
    }
    // Absence cannot be polled for, so the test gives an opener that was started wrongly a fixed
    // time to leave its file.
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(std::filesystem::exists(Opened()));
}

TEST_F(MissionEnd, TheTutorialNavigatorShowsInTutorialsWithItsNextButtonOffInTheLast) {
    // Only the address of this one is used once the next mission is entered, for the comparison;
    // nothing is called through it any more.
    WK_UI::TutorialNavigatorWnd& navigator = *Interface().GetTutorialNavigator();
    ASSERT_TRUE(Session().EnterGame());
    EXPECT_FALSE(Shown(Control("TutorialNavigator"))) << "the story is no tutorial";

    EnterMission("lantern_quarter.xml");
    ASSERT_TRUE(Session().EnterGame());
    WK_UI::TutorialNavigatorWnd& tutorial = *Interface().GetTutorialNavigator();
    EXPECT_NE(&tutorial, &navigator) << "one for each map";
    EXPECT_TRUE(Shown(Control("TutorialNavigator")));
    EXPECT_NE(Control("NextTutorialButton").GetProperty(WK_UI::kPropertyEnabled), 0) << "a lesson follows";

    EnterMission("old_station.xml");
    ASSERT_TRUE(Session().EnterGame());
    EXPECT_TRUE(Shown(Control("TutorialNavigator")));
    EXPECT_EQ(Control("NextTutorialButton").GetProperty(WK_UI::kPropertyEnabled), 0) << "the last lesson";

    // Closing only asks. The navigator goes and the flow gets its target after the OK below.
    ASSERT_TRUE(Click(Control("CloseTutorialButton")));
    WK_UI::IWindow& box = Control("MessageBox");
    EXPECT_EQ(box.FindChild("MessageBoxText")->GetText(), "Leave the tutorial and go back to the main menu?");
    ASSERT_TRUE(Click(*box.FindChild("MessageBoxOK")));
    EXPECT_FALSE(Shown(Control("TutorialNavigator")));
    EXPECT_TRUE(Flow().IsWon()) << "leaving counts as a win";
    EXPECT_EQ(Flow().GetTarget(), kaMissionsFlowManager::kMenuTarget);
}

TEST_F(MissionEnd, AHelpBarShowsAloneAndGoesWhenItsTimeIsOver) {
    WK_UI::UIHelp& help = *Interface().GetHelp();
    // The packet's body is the slot number alone, and the session passes it on to the help bars.
    kaNetPacket packet;
    packet.Begin(PackShowHelp);
    packet.WriteU32(3);
    ASSERT_TRUE(Session().ApplyWorldPacket(packet));
    WK_UI::IWindow& highlights = Control("HelpHighlights");
    EXPECT_TRUE(Shown(highlights));
    // The bars' ids run on from kFirstId in the order of the slots: slot 3 has the id 224 and slot
    // 4 the id 225, which the checks below use.
    for (int32_t slot = 0; slot < WK_UI::UIHelp::kSlots; ++slot)
        EXPECT_EQ(Shown(*highlights.GetChildById(WK_UI::UIHelp::kFirstId + slot)), slot == 3) << slot;
    // A frame of no length sets the bar's colour without moving the pulse on from its start.
    Frames(1, 0);
    EXPECT_EQ(highlights.GetChildById(224)->GetColor() >> 24, 126u) << "the pulse at its start";

    // Only one bar shows at a time, so slot 4 puts out slot 3, whose time is far from over.
    help.Show(4);
    EXPECT_FALSE(Shown(*highlights.GetChildById(224)));
    EXPECT_TRUE(Shown(*highlights.GetChildById(225)));
    Frames(1, 2000001);
    EXPECT_FALSE(Shown(*highlights.GetChildById(225)));
    // The record has to end with the window; one that stayed active would bring the bar back in a
    // later frame.
    EXPECT_FALSE(help.GetHighlights().at(4).active);
}

// Each help bar stands beside the part of the display that it marks, its edge within a few pixels of
// that part and along it, and lies over no part of the display: a mark over a panel would hide what it
// points at and take the clicks meant for it. The resources' bars lie on their bar's lower edge, under
// the icons (the values' labels fill the bar's height, their text its middle).
TEST_F(MissionEnd, EachHelpBarLiesBesideItsPartAndOverNoneOfTheDisplay) {
    const char* kResources[] = {"Money", "Food", "Spirit", "Housing"};
    // Indexed by slot: each row names the first and the last control of the part that the slot's
    // bar marks. The loop below runs to kSlots, so a new slot needs a row here, or rows[slot]
    // reads past the array.
    const std::vector<std::string> rows[] = {{"MoneyIcon"},
                                             {"FoodIcon"},
                                             {"SpiritIcon"},
                                             {"HousingIcon"},
                                             {"MapFrame"},
                                             {"Compass"},
                                             {"UnitInfo"},
                                             {"CommandBar"},
                                             {"InventorySlot0", "InventorySlot5"},
                                             {"MainInGame.Group0Icon", "MainInGame.Group9Icon"},
                                             {"ScrollSlot0", "ScrollSlot5"}};
    std::vector<std::string> display = {"MapFrame",  "Compass",  "UnitInfo",   "CommandBar", "UpgradeMonitor",
                                        "MoneyIcon", "FoodIcon", "SpiritIcon", "HousingIcon"};
    for (int i = 0; i < 10; ++i)
        display.push_back("MainInGame.Group" + std::to_string(i) + "Icon");
    for (int i = 0; i < 6; ++i) {
        display.push_back("InventorySlot" + std::to_string(i));
        display.push_back("ScrollSlot" + std::to_string(i));
    }
    // The comparisons are strict, so rectangles that only touch do not overlap: a mark that ends
    // at x = 100 is clear of a panel that starts there.
    const auto overlap = [](const WK_UI::Rect& a, const WK_UI::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    WK_UI::IWindow& highlights = Control("HelpHighlights");
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1920, 1080}}) {
        // Set before any rectangle is read, since the layout's places on screen depend on the
        // size.
        core->GetWindowManager()->SetScreenSize(width, height);
        for (int32_t slot = 0; slot < WK_UI::UIHelp::kSlots; ++slot) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", slot " +
                         std::to_string(slot));
            const WK_UI::Rect mark = highlights.GetChildById(WK_UI::UIHelp::kFirstId + slot)->GetScreenRect();
            for (const std::string& part : display)
                EXPECT_FALSE(overlap(mark, Control(part).GetScreenRect())) << "over " << part;
            // The part, from its first piece to its last.
            const WK_UI::Rect first = Control(rows[slot].front()).GetScreenRect();
            const WK_UI::Rect last = Control(rows[slot].back()).GetScreenRect();
            const int32_t left = std::min(first.x, last.x), top = std::min(first.y, last.y);
            const WK_UI::Rect part{left, top, std::max(first.x + first.width, last.x + last.width) - left,
                                   std::max(first.y + first.height, last.y + last.height) - top};
            // The distance between bar and part on one axis, negative where they overlap on it.
            // For a part from 100 to 200 and a mark from 110 to 190, gapX is max(100 - 190, 110 -
            // 200) = -90. With the mark at y 40 to 44 and the part at 50 to 80, gapY is max(50 -
            // 44, 40 - 80) = 6.
            const int32_t gapX = std::max(part.x - (mark.x + mark.width), mark.x - (part.x + part.width));
            const int32_t gapY = std::max(part.y - (mark.y + mark.height), mark.y - (part.y + part.height));
            // Beside means a gap of 0 to 12 on one axis and an overlap on the other. The values
            // above pass with 6 and -90, while a mark off the part's corner has no overlap on
            // either axis and fails.
            EXPECT_TRUE((gapY >= 0 && gapY <= 12 && gapX < 0) || (gapX >= 0 && gapX <= 12 && gapY < 0))
                << "the bar at " << mark.x << "," << mark.y << " " << mark.width << "x" << mark.height
                << " is not beside its part at " << part.x << "," << part.y << " " << part.width << "x"
                << part.height;
            // Along its length it reaches no further than its part, a resource's value included.
            int32_t end = part.x + part.width;
            // The first four slots are the resources, whose bar may run on under the value to the
            // right of the icon.
            if (slot < 4)
                end = Control(std::string(kResources[slot]) + "Value").GetScreenRect().x +
                      Control(std::string(kResources[slot]) + "Value").GetScreenRect().width;
            // The longer side tells which way the bar lies, and only that direction is checked for
            // overreach.
            if (mark.width > mark.height)
                EXPECT_TRUE(mark.x >= part.x && mark.x + mark.width <= end)
                    << "the bar from " << mark.x << " to " << mark.x + mark.width << " outreaches " << part.x
                    << " to " << end;
            else
                EXPECT_TRUE(mark.y >= part.y && mark.y + mark.height <= part.y + part.height);
        }
    }
}

TEST_F(MissionEnd, TheFaderIsOnScreenExactlyWhileTheScreenFades) {
    WK_UI::IWindow& fader = Control("Fader");
    Frames(1);
    EXPECT_FALSE(Shown(fader));
    application->ScheduleTransition("menu");
    Frames(1);
    EXPECT_TRUE(Shown(fader));
    // Ends the fade by hand instead of waiting it out; the fader has to follow the session's flag
    // at the next frame.
    Session().GetFade().active = false;
    Frames(1);
    EXPECT_FALSE(Shown(fader));

    // The fader of a new map takes the name; the old one's registration does nothing any more.
    WK_UI::FaderWnd* old = Interface().GetFader();
    EnterMission("ember_row.xml");
    EXPECT_NE(Interface().GetFader(), old);
    EXPECT_EQ(Interface().GetFader()->GetWindow(), &Control("Fader"));
}

} // namespace
} // namespace Tests
