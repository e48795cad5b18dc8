// The options window of the real program, clicked on the test's display: a new resolution asks for a
// restart, is written to user.cfg, and the next start opens at that size.
#include "Tests/Engine/Graphics/VirtualDisplay.h"
#include "Tests/Play/PlayProgram.h"
#include "Tests/Support/PrivateNetwork.h"
#include "Tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace Tests {
namespace {

using namespace std::chrono_literals;

const bool privateNetwork = UsePrivateNetwork();

// A program built with the sanitizers takes far longer to open its window at a larger size.
constexpr auto kStartTime = 90s;
constexpr auto kEndTime = 30s;
constexpr auto kStepTime = 60s;

// Places on the 1024 x 768 window, in its pixels.
struct Point {
    int32_t x;
    int32_t y;
};
constexpr uint32_t kMenuButtonFace = 0x303A45;
constexpr uint32_t kBlack = 0x000000;
// The main menu's panel stands 214 pixels down: a point of its "Tutorial" button's face, which shades
// downwards, and the middle of its "Options" button.
constexpr Point kTutorialButtonFace{226, 276};
constexpr Point kOptionsButton{226, 570};
// The video page's resolution face, the second row of its list once open, and the Apply button.
constexpr Point kResolutionFace{430, 318};
constexpr Point kSecondResolution{430, 372};
constexpr Point kApplyButton{440, 611};
// The test display's screen, which the display offers beside the program's first size.
constexpr int32_t kScreenWidth = 1280;
constexpr int32_t kScreenHeight = 1024;

std::filesystem::path Screenshots() {
    return BuiltProgram().parent_path() / "screenshots";
}

class OptionsRestart : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(EnsureDisplay(error)) << error;
    }

    std::filesystem::path Home() const { return scratch.Path() / "home"; }
    std::string UserConfig() const {
        std::ifstream in(Home() / "Documents" / "Sablecrest" / "user.cfg", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    template <typename Shows>
    static bool WaitFor(unsigned long window, Shows shows) {
        const auto deadline = std::chrono::steady_clock::now() + kStepTime;
        while (std::chrono::steady_clock::now() < deadline) {
            if (const auto picture = CaptureWindow(window); picture && shows(*picture))
                return true;
            std::this_thread::sleep_for(200ms);
        }
        return false;
    }

    static void OpenTheMainMenu(unsigned long window) {
        ASSERT_TRUE(
            WaitFor(window, [](const Picture& p) { return p.width >= 1024 && p.At(512, 384) != kBlack; }));
        ASSERT_TRUE(Click(window, 512, 384)) << "the click that skips the intro";
        ASSERT_TRUE(WaitFor(window, [](const Picture& p) {
            return p.width >= 1024 && p.At(kTutorialButtonFace.x, kTutorialButtonFace.y) == kMenuButtonFace;
        })) << "no main menu";
    }

    ScratchFolder scratch;
};

TEST_F(OptionsRestart, ANewResolutionIsWrittenAndHoldsFromTheNextStart) {
    {
        PlayProgram program(BuiltProgram(), Home());
        ASSERT_TRUE(program.Start());
        const auto windows = FindWindows(kMainWindowTitle, kStartTime);
        ASSERT_EQ(windows.size(), 1u);
        const unsigned long window = windows[0];
        OpenTheMainMenu(window);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Click(window, kOptionsButton.x, kOptionsButton.y));
        // The panels fade into each other.
        std::this_thread::sleep_for(3s);
        EXPECT_TRUE(SaveScreenshot(window, Screenshots() / "play-options.png"));
        ASSERT_TRUE(Click(window, kResolutionFace.x, kResolutionFace.y));
        std::this_thread::sleep_for(1s);
        EXPECT_TRUE(SaveScreenshot(window, Screenshots() / "play-options-resolutions.png"));
        ASSERT_TRUE(Click(window, kSecondResolution.x, kSecondResolution.y));
        std::this_thread::sleep_for(1s);
        ASSERT_TRUE(Click(window, kApplyButton.x, kApplyButton.y));
        std::this_thread::sleep_for(2s);
        EXPECT_TRUE(SaveScreenshot(window, Screenshots() / "play-options-restart.png"));
        const auto picture = CaptureWindow(window);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, 1024) << "the running program keeps its size";
        ASSERT_TRUE(CloseWindow(window));
        EXPECT_EQ(program.WaitForExit(kEndTime), 0);
    }
    const std::string config = UserConfig();
    EXPECT_NE(config.find("cfg.r_width = \"1280\""), std::string::npos) << config;
    EXPECT_NE(config.find("cfg.r_height = \"1024\""), std::string::npos) << config;

    PlayProgram program(BuiltProgram(), Home());
    ASSERT_TRUE(program.Start());
    const auto windows = FindWindows(kMainWindowTitle, kStartTime);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(WaitFor(windows[0], [](const Picture& p) {
        return p.width == kScreenWidth && p.height == kScreenHeight && p.At(640, 512) != kBlack;
    })) << "the second start opens at the new size";
    EXPECT_TRUE(SaveScreenshot(windows[0], Screenshots() / "play-options-after-restart.png"));
    ASSERT_TRUE(CloseWindow(windows[0]));
    EXPECT_EQ(program.WaitForExit(kEndTime), 0);
}

} // namespace
} // namespace Tests
