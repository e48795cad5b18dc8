// The in-game menu of the real application in a tutorial game against its real server, on a hidden
// window: the player opens it from the display, which pauses the game, goes to the options and back,
// and closes it again, which lets the game go on.
#include "Engine/Api/UI/ICheckBox.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIKeyboard.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Engine/Core/wkCore.h"
#include "Game/Client/App/LoadingScreen.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Client/Net/clReplayList.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/UI/Menu/Console.h"
#include "Game/Client/UI/Menu/InGameMenu.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Game/Client/UI/Menu/wkOptionsDlg.h"
#include "Platform/Sleep.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Folders.h"
#include "Stockpile/Scripting.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"
#include "Tests/Support/PrivateNetwork.h"

#include "Tests/Game/Client/UI/MenuProgram.h"
#include <SDL2/SDL_scancode.h>

#include <gtest/gtest.h>

#include <memory>

namespace Tests {
namespace {

// The call is what counts. It runs while the program's globals are initialised, before the first
// test starts a client and a server.
const bool privateNetwork = UsePrivateNetwork();

class InGameMenuRoad : public InGameProgram {
protected:
    // A fatal failure inside StartProgram returns only from that function. The wrapper stops SetUp
    // as well, since StartTutorial would otherwise go on without a running application.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        StartTutorial();
    }
    static bool Enabled(const WK_UI::IWindow& window) {
        return window.GetProperty(WK_UI::kPropertyEnabled) == 1;
    }
    // A window's own flag is not enough: one hidden parent hides it too, and the flags can stay
    // set while the menu's whole window is not with the window manager. The last step looks up the
    // menu's root whatever window was passed, so this fits only windows of the in-game menu.
    bool OnScreen(const WK_UI::IWindow& window) {
        for (const WK_UI::IWindow* at = &window; at; at = at->GetParent())
            if (!Visible(*at))
                return false;
        return core->GetWindowManager()->FindWindow(Menu().GetWindow()->GetId()) != nullptr;
    }

    // The menu is shown at once, but the pause comes back from the server, so the speed has to be
    // awaited over some frames.
    void OpenMenu() {
        Click(HudControl("InGameMenuButton"));
        ASSERT_TRUE(Menu().IsShown());
        ASSERT_TRUE(FramesUntil([&] { return application->GetGameSpeed() == 0.0; })) << "the server paused";
    }
};

TEST_F(InGameMenuRoad, OpensOverAHiddenSetOfPanelsAndPausesTheGameUntilItCloses) {
    EXPECT_FALSE(Menu().IsShown());
    EXPECT_FALSE(Visible(MenuControl("InGameMainPanel"))) << "the game starts with every panel hidden";
    EXPECT_TRUE(Visible(MenuControl("AlwaysOnTop"))) << "but the one that always stays";
    // The options fade the panels of their window set; here that set is the in-game menu's own
    // window.
    EXPECT_EQ(Ui().GetOptions()->GetWindowSet(), Menu().GetWindow().get()) << "the menu's panels fade";

    OpenMenu();
    EXPECT_TRUE(OnScreen(MenuControl("InGameMainPanel")));
    EXPECT_FALSE(Visible(MenuControl("OptionsWindow")));
    EXPECT_TRUE(Enabled(MenuControl("SaveGameButton")));
    EXPECT_TRUE(Enabled(MenuControl("LoadGameButton")));
    EXPECT_FALSE(Visible(MenuControl("PauseButton"))) << "a single-player game pauses by itself";
    EXPECT_TRUE(FramesUntil([&] { return application->GetRendererType() == clMain::RendererInterface; }));

    Click(MenuControl("ResumeButton"));
    EXPECT_FALSE(Menu().IsShown());
    EXPECT_TRUE(FramesUntil([&] { return application->GetGameSpeed() == 1.0; })) << "the server resumed";
    EXPECT_TRUE(FramesUntil([&] { return application->GetRendererType() == clMain::RendererGame; }));
    // Closing takes the window out of the manager and does not just hide its panels.
    EXPECT_EQ(core->GetWindowManager()->FindWindow(Menu().GetWindow()->GetId()), nullptr);
}

TEST_F(InGameMenuRoad, AGamePausedBeforeStaysPausedThroughTheMenu) {
    // Pauses through the reaction while the menu is still closed, so the pause does not belong to
    // the menu.
    ASSERT_EQ(
        core->GetReactionRegistry()->Execute("InGame2Pause", Menu().GetWindow().get(), WK_UI::Message()), 1);
    ASSERT_TRUE(FramesUntil([&] { return application->GetGameSpeed() == 0.0; }));
    Click(HudControl("InGameMenuButton"));
    ASSERT_TRUE(Menu().IsShown());
    Click(MenuControl("ResumeButton"));
    // The speed is already 0, so FramesUntil would return at once and prove nothing. Fifty frames
    // leave time for a wrongly sent resume to take effect.
    for (int i = 0; i < 50; ++i)
        application->Update();
    EXPECT_EQ(application->GetGameSpeed(), 0.0) << "neither opening nor closing asked for a pause";
}

TEST_F(InGameMenuRoad, TheOptionsOpenFromTheMenuAndLeadBackToIt) {
    OpenMenu();
    Click(MenuControl("InGameOptionsButton"));
    // Waiting for the end of the fade as well lets the next check find the main panel already
    // hidden.
    ASSERT_TRUE(FramesUntil(
        [&] { return OnScreen(MenuControl("OptionsWindow")) && !Ui().GetOptions()->IsFadeActive(); }));
    EXPECT_FALSE(Visible(MenuControl("InGameMainPanel")));
    EXPECT_EQ(Ui().GetOptionsDlg()->GetWindow(), &MenuControl("OptionsWindow"))
        << "the menu's layout bound it";
    // A control of another type makes the cast throw, which fails the test.
    auto& tips = dynamic_cast<WK_UI::ICheckBox&>(MenuControl("OptionsTooltips"));
    EXPECT_EQ(tips.IsChecked(), Cfg::FindVar<bool>("g_tooltips_enabled")->Value()) << "filled when it opened";

    Click(MenuControl("OptionsBack"));
    EXPECT_TRUE(FramesUntil(
        [&] { return OnScreen(MenuControl("InGameMainPanel")) && !Ui().GetOptions()->IsFadeActive(); }));
    EXPECT_FALSE(Visible(MenuControl("OptionsWindow")));
    Click(MenuControl("ResumeButton"));
    EXPECT_TRUE(FramesUntil([&] { return application->GetGameSpeed() == 1.0; }));
}

// The shipped keys, as the window reports them: the game view binds its own keys while it is there, and
// the interface's renderer takes its place while the menu is open.
TEST_F(InGameMenuRoad, TheMenusKeyOpensAndClosesItAndTheConsolesKeyWorksOverIt) {
    // The file has to run first, because game_bind is then called by name in the same script
    // state.
    ASSERT_TRUE(Scripting::DoFile(Scripting::GetMainState(), "input.cfg"));
    ASSERT_TRUE(Scripting::GetMainState().Run("game_bind()", "game_bind", true));
    // A frame runs between key down and key up, so the program sees the key held before it is
    // released. A failed ASSERT leaves only this lambda.
    const auto press = [&](SDL_Scancode key) {
        wkIKeyboard* keyboard = core->GetKeyboard();
        keyboard->OnWindowKey(key, true);
        ASSERT_TRUE(application->Update());
        keyboard->OnWindowKey(key, false);
        ASSERT_TRUE(application->Update());
    };
    const auto rendering = [&](int32_t type) {
        return FramesUntil([&] { return application->GetRendererType() == type; });
    };
    press(SDL_SCANCODE_F10);
    EXPECT_TRUE(Menu().IsShown());
    // The keys in force depend on the renderer, so the next press waits until the change has
    // happened.
    ASSERT_TRUE(rendering(clMain::RendererInterface));
    ASSERT_TRUE(FramesUntil([&] { return application->GetGameSpeed() == 0.0; })) << "the server paused";
    press(SDL_SCANCODE_F10);
    EXPECT_FALSE(Menu().IsShown()) << "the key that opened the menu closes it";
    ASSERT_TRUE(rendering(clMain::RendererGame));
    EXPECT_TRUE(FramesUntil([&] { return application->GetGameSpeed() > 0.0; })) << "the game goes on";

    press(SDL_SCANCODE_F10);
    ASSERT_TRUE(rendering(clMain::RendererInterface));
    const WK_UI::IWindow* console = Ui().GetConsole()->GetWindow();
    ASSERT_NE(console, nullptr);
    // Makes sure that the console is not up yet, so that finding it below is the work of the key.
    ASSERT_EQ(core->GetWindowManager()->FindWindow(console->GetId()), nullptr);
    press(SDL_SCANCODE_F9);
    EXPECT_NE(core->GetWindowManager()->FindWindow(console->GetId()), nullptr) << "the console over the menu";
}

TEST_F(InGameMenuRoad, TheMainMenuButtonAsksFirstAndThenLeadsToTheMainMenu) {
    OpenMenu();
    Click(MenuControl("MainMenuButton"));
    // The question is looked up in the display's window and not in the menu's.
    ASSERT_TRUE(Visible(HudControl("MessageBox")));
    EXPECT_EQ(HudControl("MessageBoxText").GetText(), "Are You Sure?");
    Click(HudControl("MessageBoxOK"));
    EXPECT_FALSE(Menu().IsShown());
    // FramesUntil sleeps 5 ms a frame, so the default 400 frames last at least 2 seconds and these
    // 2000 at least 10, room for leaving the game.
    EXPECT_TRUE(FramesUntil([&] { return application->IsMainMenuShown(); }, 2000));
}

TEST_F(InGameMenuRoad, AReplayStandsStillWhileItsMenuIsOpenAndGoesOnAtItsOwnSpeed) {
    // The game that the test started is recorded as it runs; a little of it is played back.
    const double start = application->GetGameTime();
    // Lets two seconds of game time be recorded, so that the replay has something to play.
    ASSERT_TRUE(FramesUntil([&] { return application->GetGameTime() > start + 2.0; }, 2000));
    ASSERT_TRUE(application->TearDownGame());
    ASSERT_TRUE(application->StartGame(false, clMain::GameReplay, GetLastReplayPath()));
    // The display of the game before stays shown under the loading screen until the replay's level
    // starts: the replay has begun once the loading screen has gone.
    const auto replaying = [&] {
        // Everything is fetched anew on each frame and checked for null, since these objects may
        // not be there while the replay loads.
        const clClientNet* net = application->GetConnectionManager()->GetNetworkClient();
        const WK_UI::LoadingScreen* loading = application->GetLoadingScreen();
        return net && net->IsReplayMode() && loading && !loading->IsActive() && Ui().GetMainWindow() &&
               Ui().GetMainWindow()->IsShown();
    };
    ASSERT_TRUE(FramesUntil(replaying, 2000));
    // A speed other than the usual 1.0 tells a restored speed from a plain reset on closing.
    application->SetGameSpeed(2.0);

    Click(HudControl("InGameMenuButton"));
    ASSERT_TRUE(Menu().IsShown());
    // Checked without waiting for frames, because no server has to answer here.
    EXPECT_EQ(application->GetGameSpeed(), 0.0) << "a replay's speed is the program's own";
    Click(MenuControl("ResumeButton"));
    EXPECT_EQ(application->GetGameSpeed(), 2.0) << "the speed that the replay had when the menu opened";
}

} // namespace
} // namespace Tests
