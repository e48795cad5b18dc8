// The main menu's layout under its manager: shown once, its panels faded from one to the next and back,
// and "AlwaysOnTop" left alone.
#include "InterfaceTest.h"

#include "Engine/Api/wkIInputCapture.h"
#include "Engine/Api/wkIWindowLoader.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/UI/Dialogs/wkMessageBox.h"
#include "Game/Client/UI/Menu/Options.h"

namespace Tests {
namespace {

using WK_UI::kPropertyEnabled;
using WK_UI::kPropertyVisible;

class MainMenu : public InterfaceTest {
protected:
    // The layout has to be loaded first, because Show and the panel lookups work on its window
    // set.
    MainMenu() {
        EXPECT_TRUE(menu.LoadLayout("options.xml"));
        menu.Show();
    }

    WK_UI::IWindow& Panel(const char* name) { return Find(menu.GetWindowSet(), name); }
    static bool Visible(const WK_UI::IWindow& window) { return window.GetProperty(kPropertyVisible) == 1; }
    static bool Enabled(const WK_UI::IWindow& window) { return window.GetProperty(kPropertyEnabled) == 1; }
    // Alpha is the top byte of the colour: 0xFF102030 >> 24 gives 255, and 0 is fully clear.
    static uint32_t Alpha(const WK_UI::IWindow& window) { return window.GetColor() >> 24; }

    // Frames until the fade has finished; at most a few.
    int FadeFrames() {
        int frames = 0;
        // The limit keeps a fade that never ends from hanging the run; the count of 10 then fails
        // the tests that expect 2.
        while (menu.IsFadeActive() && frames < 10) {
            // Time has to pass before UpdateFade, which otherwise would find the fade no further
            // on than at the last call.
            Frame();
            menu.UpdateFade();
            ++frames;
        }
        return frames;
    }

    // The player opens the tutorial list as the layout does it: the new panel is shown, then faded to.
    void OpenTutorials() {
        Panel("TutorialMaps").SetProperty(kPropertyVisible, 1);
        // The argument is the panel to leave. The panel to enter is not passed; it is found by
        // having been made visible just before.
        menu.StartFadeTransition(&Panel("MainPanel"));
    }

    // Declared before menu, which takes its address: members are destroyed in reverse order, so
    // the box outlives the menu that refers to it.
    WK_UI::wkMessageBox box;
    WK_UI::Options menu{&box};
};

TEST_F(MainMenu, ShowsOnceWithTheMainPanelAndItsHomeForTheMessageBox) {
    EXPECT_TRUE(menu.IsShown());
    EXPECT_NE(Manager().FindWindow(menu.GetWindowSet()->GetId()), nullptr);
    EXPECT_TRUE(Visible(Panel("MainPanel")));
    EXPECT_FALSE(Visible(Panel("TutorialMaps")));
    EXPECT_EQ(box.GetHomeWindow(), &Panel("MessageBox"));
    EXPECT_EQ(core.GetInputCapture()->GetCapture(), 0) << "the game view gets no input under the menu";

    // The constructor has already shown the menu, so this is the second Show in a row. The single
    // Hide after it must still bring the input capture back from 0 to 1.
    menu.Show();
    menu.Hide();
    EXPECT_FALSE(menu.IsShown());
    EXPECT_EQ(core.GetInputCapture()->GetCapture(), 1) << "a second Show kept the first one's flag";
    EXPECT_EQ(Manager().FindWindow(menu.GetWindowSet()->GetId()), nullptr);
    EXPECT_EQ(box.GetHomeWindow(), nullptr);
}

TEST_F(MainMenu, AFadeTakesThePanelOutAndTheNewOneInWithinTwoFrames) {
    WK_UI::IWindow& main = Panel("MainPanel");
    WK_UI::IWindow& maps = Panel("TutorialMaps");
    // Read before the fade starts, since fading rewrites the alpha byte of the same colour value.
    const uint32_t mapsColour = maps.GetColor();
    OpenTutorials();
    EXPECT_FALSE(Enabled(main));
    EXPECT_FALSE(Visible(maps)) << "waits for its turn";

    EXPECT_EQ(FadeFrames(), 2);
    EXPECT_FALSE(Visible(main));
    EXPECT_TRUE(Enabled(main)) << "ready for the way back";
    EXPECT_TRUE(Visible(maps));
    EXPECT_TRUE(Enabled(maps));
    EXPECT_EQ(Alpha(maps), 255u);
    // The mask drops the alpha byte, so this compares red, green and blue alone: the fade may
    // change how clear a panel is but not its tint.
    EXPECT_EQ(maps.GetColor() & 0xFFFFFF, mapsColour & 0xFFFFFF);
}

TEST_F(MainMenu, OneMillisecondAfterTheStartThePanelGoingOutIsClear) {
    OpenTutorials();
    // Much shorter than a normal 16 ms frame, yet the panel is already at alpha 0. It is still
    // visible, because hiding it is left to a later update.
    Frame(1);
    menu.UpdateFade();
    EXPECT_TRUE(Visible(Panel("MainPanel")));
    EXPECT_EQ(Alpha(Panel("MainPanel")), 0u);
}

TEST_F(MainMenu, BackGoesToThePanelBefore) {
    OpenTutorials();
    // Runs the first fade to its end, so that the tutorial panel is visible and enabled when its
    // Back button is clicked.
    FadeFrames();
    // The click starts the second fade through the layout's own reaction; the test doesn't call
    // StartFadeTransition for the way back.
    ASSERT_TRUE(Click(Find(&Panel("TutorialMaps"), "Back")));
    EXPECT_EQ(FadeFrames(), 2);
    EXPECT_TRUE(Visible(Panel("MainPanel")));
    EXPECT_TRUE(Enabled(Panel("MainPanel")));
    EXPECT_FALSE(Visible(Panel("TutorialMaps")));
}

TEST_F(MainMenu, AlwaysOnTopStaysThroughEveryFade) {
    WK_UI::IWindow& top = Panel(WK_UI::Options::kAlwaysOnTop);
    // Three starting points: no panel, the window that must stay, and the root of the whole set.
    // The cast is needed because a braced list in a loop must have elements of one type, and a
    // bare nullptr has its own.
    for (WK_UI::IWindow* panel : {static_cast<WK_UI::IWindow*>(nullptr), &top, menu.GetWindowSet()}) {
        menu.StartFadeTransition(panel);
        EXPECT_FALSE(Enabled(Panel("MainPanel"))) << "the captured panels go out";
        FadeFrames();
        EXPECT_TRUE(Visible(top));
        EXPECT_TRUE(Enabled(top));
        EXPECT_EQ(Alpha(top), 0u) << "untouched: it has no colour of its own";
        // Each round fades the main panel out, so it is made visible again and then captured, in
        // this order, to give the next round something to fade.
        Panel("MainPanel").SetProperty(kPropertyVisible, 1);
        menu.CaptureCurrentWindows();
    }
}

TEST_F(MainMenu, AWindowOutsideTheMenuFadesNothingOut) {
    std::shared_ptr<WK_UI::IWindow> other;
    ASSERT_TRUE(core.GetWindowLoader()->Load("UI/Samples/dialog.xml", other, 0, 0));
    // Box comes from a separately loaded layout and is no descendant of the menu's window set, so
    // the main panel must stay enabled.
    menu.StartFadeTransition(&Find(other.get(), "Box"));
    EXPECT_TRUE(Enabled(Panel("MainPanel")));
}

TEST_F(MainMenu, AMissingLayoutLeavesTheMenuEmpty) {
    // The constructor had loaded a good layout. A failed load drops it instead of keeping it, and
    // the calls below must cope with a null window set.
    EXPECT_FALSE(menu.LoadLayout("no_such_menu.xml"));
    EXPECT_EQ(menu.GetWindowSet(), nullptr);
    menu.Show();
    menu.StartFadeTransition(nullptr);
    // True with nothing to fade, so a caller that waits for the end of a fade doesn't wait
    // forever.
    EXPECT_TRUE(menu.UpdateFade());
}

} // namespace
} // namespace Tests
