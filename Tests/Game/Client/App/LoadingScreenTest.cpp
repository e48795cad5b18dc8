// The loading screen on the real engine under Xvfb: its drawing thread, its stages and its bar, and the
// graphics context that passes to that thread and back.
#include "Game/Client/App/LoadingScreen.h"
#include "Engine/Api/UI/IWindow.h"
#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIWindowLoader.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Engine/Core/wkCore.h"
#include "EngineOnDisplay.h"
#include "Game/Client/App/WinMain.h"
#include "Platform/Sleep.h"
#include "Stockpile/Folders.h"
#include "Tests/Engine/Graphics/Screenshot.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <memory>

namespace Tests {
namespace {

using WK_UI::LoadingScreen;

// The tests run the loading screen on a real graphics device and look at its stage, the bar width
// it drew and the pixels. Show passes the graphics context to the screen's own thread and Hide
// brings it back, so the main thread draws and reads pixels only while the screen is hidden. The
// fixture opens the engine before it makes the screen and destroys the screen before the engine.
// Where timing matters, a test holds the engine's clock or sleeps for some frame lengths to let
// the thread draw.
class LoadingScreenTest : public testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT inside OpenEngine only leaves that function. The wrapper ends SetUp too,
        // so no screen is made without a device.
        ASSERT_NO_FATAL_FAILURE(OpenEngine(core, device, 320, 240));
        screen = std::make_unique<LoadingScreen>(LoadingScreen::kDefaultLayout);
    }
    void TearDown() override {
        // The screen goes while g_core still points to a live engine. The core itself is destroyed
        // with the fixture, after TearDown, so the global is cleared here.
        screen.reset();
        g_core = nullptr;
    }

    std::unique_ptr<wkCore> core;
    wkIGraphicsDevice* device = nullptr;
    std::unique_ptr<LoadingScreen> screen;
};

TEST_F(LoadingScreenTest, ItDrawsOnItsOwnThreadThroughItsStagesAndEndsWithTheBarFull) {
    ASSERT_EQ(screen->GetLayoutFile(), LoadingScreen::kDefaultLayout);
    screen->Hide();
    EXPECT_FALSE(screen->IsActive()) << "a hide without a show does nothing";

    screen->Show();
    EXPECT_TRUE(screen->IsActive());
    EXPECT_EQ(screen->GetStage(), 1);
    // This frame fails to begin, so it gets no EndFrame; the one after the hide succeeds and needs
    // its own.
    EXPECT_NE(device->BeginFrame(0), kDeviceOk) << "the drawing thread has the context";
    for (int i = 0; i < 4; ++i)
        screen->NextStage();
    EXPECT_EQ(screen->GetStage(), LoadingScreen::kLastStage);
    // A show while active keeps the stage, whereas the show after a hide further down starts again
    // at stage 1.
    screen->Show();
    EXPECT_EQ(screen->GetStage(), LoadingScreen::kLastStage) << "a second show changes nothing";
    screen->SetStatusText("Creating network Client");
    EXPECT_EQ(screen->GetStatusText(), "Creating network Client");

    screen->Hide();
    EXPECT_FALSE(screen->IsActive());
    EXPECT_GT(screen->GetDrawnBarWidth(), 0);
    // The full width depends on the layout, so it is measured here. The second run never leaves
    // stage 1 and must still end at this width, because the hide fills the bar.
    const int32_t full = screen->GetDrawnBarWidth();
    EXPECT_EQ(device->BeginFrame(0), kDeviceOk) << "the main thread has the context back";
    device->EndFrame();

    screen->Show();
    EXPECT_TRUE(screen->IsActive()) << "the same thread runs on";
    EXPECT_EQ(screen->GetStage(), 1);
    screen->Hide();
    EXPECT_EQ(screen->GetDrawnBarWidth(), full);
}

TEST_F(LoadingScreenTest, WithinAStageTheBarGlidesFromItsThirdTowardsTheNext) {
    // Held before the show, the clock moves only through Advance, so the bar's position does not
    // depend on how fast the test runs.
    core->GetTimer()->Hold();
    screen->Show();
    screen->NextStage(); // stage 2: from a third towards two thirds
    // The held clock does not move, so the bar stays at the stage's start once the thread has seen it.
    int32_t width = -1;
    // The thread may not have drawn yet, so the test waits up to 40 frames for a width above 0.
    for (int i = 0; i < 40 && width <= 0; ++i) {
        Platform::Sleep(LoadingScreen::kFrameMs);
        width = screen->GetDrawnBarWidth();
    }
    core->GetTimer()->Advance(5.0);
    // Three frame lengths give the thread time to draw with the advanced clock.
    Platform::Sleep(3 * LoadingScreen::kFrameMs);
    const int32_t halfway = screen->GetDrawnBarWidth();
    screen->Hide();
    // The full width is known only after the hide, so the checks come last. For a full width of
    // 300 they expect 100 at the stage's start and 150 after 5 s, give or take 1 for rounding.
    const int32_t full = screen->GetDrawnBarWidth();
    EXPECT_NEAR(width, full / 3, 1);
    EXPECT_NEAR(halfway, full / 2, 1) << "half of the way from one third to two thirds after 5 s";
}

// The program loads the map and moves the camera on the main thread while the screen draws on its own:
// the screen's frames leave the camera alone. The check is ThreadSanitizer's, in the tsan build.
TEST_F(LoadingScreenTest, TheMainThreadMovesTheCameraWhileTheScreenDraws) {
    wkICamera* camera = device->GetCamera();
    ASSERT_NE(camera, nullptr);
    screen->Show();
    // 40 steps of a fifth of a frame last about eight frames, so the camera moves during several
    // of the screen's draws. The last step has i = 39, which gives the x of 139 checked below.
    for (int i = 0; i < 40; ++i) {
        camera->SetPosition({100.0f + static_cast<float>(i), 300.0f, 100.0f}, 0);
        camera->Update(0.01f);
        Platform::Sleep(LoadingScreen::kFrameMs / 5);
    }
    screen->Hide();
    EXPECT_GT(screen->GetDrawnBarWidth(), 0) << "the screen drew meanwhile";
    EXPECT_FLOAT_EQ(camera->GetPosition().x, 139.0f);
}

// SetLayout fails in two ways. While the screen is shown it is refused; while hidden, a missing
// file also drops the old layout, so the name becomes empty.
TEST_F(LoadingScreenTest, ALayoutIsReplacedOnlyWhileHiddenAndAMissingOneLeavesNone) {
    EXPECT_TRUE(screen->SetLayout(LoadingScreen::kDefaultLayout));
    screen->Show();
    EXPECT_FALSE(screen->SetLayout("LoadingScreens/tutorial.xml"));
    EXPECT_FALSE(screen->UnloadLayout());
    screen->Hide();
    EXPECT_FALSE(screen->SetLayout("LoadingScreens/none such.xml"));
    EXPECT_EQ(screen->GetLayoutFile(), "");
    EXPECT_TRUE(screen->SetLayout("LoadingScreens/tutorial.xml"));
    EXPECT_EQ(screen->GetLayoutFile(), "LoadingScreens/tutorial.xml");
    EXPECT_TRUE(screen->UnloadLayout());
    screen->Show();
    EXPECT_FALSE(screen->IsActive()) << "without a layout there is nothing to show";
}

TEST_F(LoadingScreenTest, ItsFrameDrawsItsOwnWindowAloneOverTheWholeScreen) {
    // A screen of the game's own size, with a dialog shown over everything.
    screen.reset();
    // OpenEngine replaces the core, so the fixture's screen had to be destroyed first; the new
    // screen is made on the new engine.
    ASSERT_NO_FATAL_FAILURE(OpenEngine(core, device, 1024, 768));
    std::shared_ptr<WK_UI::IWindow> dialog;
    ASSERT_TRUE(core->GetWindowLoader()->Load("UI/Samples/dialog.xml", dialog, kLayoutGoodSkin, 0));
    dialog->SetPriority(1000);
    core->GetWindowManager()->Show(dialog);
    screen = std::make_unique<LoadingScreen>("LoadingScreens/tutorial.xml");
    screen->Show();
    screen->SetStatusText("Server: Creating and loading map");
    screen->NextStage();
    Platform::Sleep(4 * LoadingScreen::kFrameMs);
    screen->Hide();
    std::vector<uint8_t> drawn;
    // The pixels are read after the hide, when the main thread has the context again, and show the
    // last frame of the loading screen.
    ASSERT_TRUE(device->ReadPixels(drawn));
    Tests::SaveScreenshot("loading-screen", drawn, 1024, 768);

    // The second picture draws all windows the usual way. It proves that the dialog is visible at
    // all, without which the comparison would say nothing.
    ASSERT_EQ(device->BeginFrame(0), kDeviceOk);
    core->GetWindowManager()->Draw();
    device->EndFrame();
    std::vector<uint8_t> everything;
    ASSERT_TRUE(device->ReadPixels(everything));
    const WK_UI::Rect box = dialog->GetScreenRect();
    // Each pixel takes four bytes, in rows of 1024. A centre at x 512, y 384 gives (384 * 1024 +
    // 512) * 4 = 1574912. Only the first three bytes are compared, without the fourth.
    const size_t centre = (static_cast<size_t>(box.y + box.height / 2) * 1024 + box.x + box.width / 2) * 4;
    ASSERT_LT(centre, drawn.size());
    EXPECT_NE(std::vector<uint8_t>(drawn.begin() + centre, drawn.begin() + centre + 3),
              std::vector<uint8_t>(everything.begin() + centre, everything.begin() + centre + 3))
        << "the dialog appears only when every window is drawn";
}

} // namespace
} // namespace Tests
