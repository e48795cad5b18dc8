// The main menu of the real application on a hidden window: the player picks the tutorial list, a map
// and its start, or leaves, with clicks where the controls are on screen.
#include "Engine/Api/UI/IRadioGroup.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIInputCapture.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Engine/Core/wkCore.h"
#include "Game/Client/App/LoadingScreen.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Catalogues/kaMissionsFlowManager.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/Session/clPlayerInfo.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Platform/Sleep.h"
#include "Stockpile/Folders.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"
#include "Tests/Support/PrivateNetwork.h"

#include "Tests/Game/Client/UI/MenuProgram.h"

#include <gtest/gtest.h>

#include <memory>

namespace Tests {
namespace {

// Initialised at namespace scope so that the call is made before main starts and thus before any
// test opens the program. The value itself is not read here.
const bool privateNetwork = UsePrivateNetwork();

class Menu : public MenuProgram {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartProgram()); }
    WK_UI::Options& MainMenu() { return *application->GetGameUI()->GetOptions(); }
    // Each semicolon in the path goes one window deeper, as in MainPanel;Tutorial. A missing
    // window throws, which GoogleTest reports as a failure of the test with the path in its text.
    WK_UI::IWindow& Control(const char* path) {
        WK_UI::IWindow* found = MainMenu().GetWindowSet()->FindChild(path);
        if (!found)
            throw std::runtime_error(std::string("no window ") + path);
        return *found;
    }
    // Being visible is not enough: a panel that is visible but disabled does not count as shown.
    static bool Shown(const WK_UI::IWindow& window) {
        return window.GetProperty(WK_UI::kPropertyVisible) == 1 &&
               window.GetProperty(WK_UI::kPropertyEnabled) == 1;
    }
};

TEST_F(Menu, TheTutorialListOffersTheTestMapAndItsStartTakesThePlayerIntoIt) {
    Click(Control("MainPanel;Tutorial"));
    // A panel can already be visible while the fade still runs, so both are waited for before
    // anything in it is clicked.
    ASSERT_TRUE(FramesUntil([&] { return Shown(Control("TutorialMaps")) && !MainMenu().IsFadeActive(); }));
    EXPECT_FALSE(Shown(Control("MainPanel")));

    auto& list = dynamic_cast<WK_UI::IRadioGroup&>(Control("TutorialMaps;MapsListBox"));
    ASSERT_GE(list.GetRowCount(), 1);
    // An opened list has no choice made, which is -1, and the map's name stays empty until a row
    // is clicked.
    EXPECT_EQ(list.GetSelection(), -1);
    EXPECT_EQ(Control("TutorialMaps;MapName").GetText(), "");
    Click(*list.GetRow(0));
    EXPECT_EQ(list.GetSelection(), 0);
    EXPECT_NE(Control("TutorialMaps;MapName").GetText(), "");

    // Read before the click, so the session's map is compared with the entry that was on offer at
    // that moment.
    const std::string entry = application->GetMissionsFlow()->GetTutorialEntry();
    Click(Control("TutorialMaps;Start"));
    EXPECT_EQ(application->GetClientHandler()->GetMapFileName(), entry);
    EXPECT_FALSE(application->IsMainMenuShown());
    EXPECT_EQ(application->GetLoadingScreen()->GetLayoutFile(), "LoadingScreens/tutorial.xml");
    // Building the level takes longer than a fade, so this wait gets a limit of its own in place
    // of the default.
    EXPECT_TRUE(FramesUntil([&] { return application->GetGameUI()->GetMainWindow() != nullptr; }, 1000))
        << "the level's start builds the map's display";
}

TEST_F(Menu, TheSingleplayerListStartsTheStorylinesEntryWhateverRowIsPicked) {
    Click(Control("MainPanel;Singleplayer"));
    ASSERT_TRUE(
        FramesUntil([&] { return Shown(Control("SingleplayerMaps")) && !MainMenu().IsFadeActive(); }));
    auto& list = dynamic_cast<WK_UI::IRadioGroup&>(Control("SingleplayerMaps;MapsListBox"));
    ASSERT_GE(list.GetRowCount(), 1);
    Click(*list.GetRow(0));
    ASSERT_EQ(list.GetSelection(), 0);
    Click(Control("SingleplayerMaps;Start"));
    // The expected map comes from the missions flow and not from the clicked row, which is the
    // point of the test.
    EXPECT_EQ(application->GetClientHandler()->GetMapFileName(),
              application->GetMissionsFlow()->GetStorylineEntry());
    EXPECT_EQ(application->GetLoadingScreen()->GetLayoutFile(), "LoadingScreens/storyline.xml");
}

TEST_F(Menu, TheMapsDisplayShowsTheSidesMoneyAndItsUnitsOnTheMinimap) {
    Click(Control("MainPanel;Tutorial"));
    ASSERT_TRUE(FramesUntil([&] { return Shown(Control("TutorialMaps")) && !MainMenu().IsFadeActive(); }));
    Click(Control("TutorialMaps;Start"));
    WK_UI::GameUI& ui = *application->GetGameUI();
    // The main window does not exist until the level has started, so it is checked for null before
    // it is asked whether it is shown.
    ASSERT_TRUE(FramesUntil([&] { return ui.GetMainWindow() && ui.GetMainWindow()->IsShown(); }, 2000));

    clClientHandler& session = *application->GetClientHandler();
    // Both updates run before the reads below, so the text and the markers are those of the
    // session's present state.
    core->GetWindowManager()->Update();
    ui.Update();
    const clPlayerInfo* local = session.FindPlayer(session.GetLocalSlot());
    ASSERT_NE(local, nullptr);
    const WK_UI::IWindow& money = *ui.GetMainWindow()->GetWindow()->FindChild("MoneyValue");
    // The cast drops any fraction, so the display is expected to show whole money, rounded toward
    // zero.
    EXPECT_EQ(money.GetText(), std::to_string(static_cast<int32_t>(local->money)));
    const auto& markers = ui.GetMainWindow()->GetMiniMap()->GetMiniMapData().markers;
    EXPECT_FALSE(markers.empty());
    // A unit may go without a marker, but there are never more markers than units.
    EXPECT_LE(markers.size(), session.GetUnits().size());
    EXPECT_EQ(core->GetInputCapture()->GetCapture(), 1) << "the menu gave the game view its input back";
}

TEST_F(Menu, EachKindOfListWritesItsRowsInItsOwnWay) {
    // One list window serves each kind in turn, as a layout may do.
    WK_UI::IWindow& panel = Control("SingleplayerMaps");
    auto& list = dynamic_cast<WK_UI::IRadioGroup&>(Control("SingleplayerMaps;MapsListBox"));
    wkIReactionRegistry& registry = *core->GetReactionRegistry();
    const WK_UI::Message none;
    struct Kind {
        const char* name;
        const char* firstRow;
    };
    for (const Kind& kind : {Kind{"Tutorial", "1. "}, Kind{"Singleplayer", "The Lantern Gate"},
                             Kind{"Multiplayer", "Lantern Quarter Duel (2)"}}) {
        // The panel is registered for the kind first and filled second. Both reactions get the
        // same panel, so each pass replaces the rows of the kind before.
        registry.Execute(std::string("RegisterSelectDlg.") + kind.name, &panel, none);
        registry.Execute(std::string("ReloadMaps.") + kind.name, &panel, none);
        ASSERT_GE(list.GetRowCount(), 1) << kind.name;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: "1. " accepts the first tutorial row whatever its title.
        EXPECT_EQ(list.GetRow(0)->GetText().rfind(kind.firstRow, 0), 0u) << list.GetRow(0)->GetText();
        EXPECT_EQ(list.GetSelection(), -1);
    }
}

TEST_F(Menu, BackReturnsToTheMainPanel) {
    Click(Control("MainPanel;Singleplayer"));
    ASSERT_TRUE(
        FramesUntil([&] { return Shown(Control("SingleplayerMaps")) && !MainMenu().IsFadeActive(); }));
    Click(Control("SingleplayerMaps;Back"));
    // The list is checked only after the main panel is back and the fade is over, since it may
    // still be visible on the way.
    EXPECT_TRUE(FramesUntil([&] { return Shown(Control("MainPanel")) && !MainMenu().IsFadeActive(); }));
    EXPECT_FALSE(Shown(Control("SingleplayerMaps")));
}

TEST_F(Menu, ExitEndsTheProgramAtTheNextFrame) {
    Click(Control("MainPanel;Exit"));
    EXPECT_FALSE(MainMenu().IsShown());
    EXPECT_TRUE(MainMenu().IsQuitRequested());
    // The click only hides the menu and notes the request. It is the next Update that returns
    // false and so ends the program.
    EXPECT_FALSE(application->Update());
}

} // namespace
} // namespace Tests
