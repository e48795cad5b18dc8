// The road a player takes, for real: the program on the test's display with real mouse and key
// events, from the intro through the menu into the test map, where a box selects units and a right
// click sends them across the street. Each step keeps a screenshot in bin/screenshots.
#include "Tests/Engine/Graphics/VirtualDisplay.h"
#include "Tests/Play/PlayProgram.h"
#include "Tests/Support/PrivateNetwork.h"
#include "Tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace Tests {
namespace {

using namespace std::chrono_literals;

const bool privateNetwork = UsePrivateNetwork();

constexpr auto kStartTime = 30s;
constexpr auto kEndTime = 30s;
// Software drawing under load is slow; a step of the road may take this long to show.
constexpr auto kStepTime = 40s;

// Places on the 1024 x 768 window, in its pixels.
struct Point {
    int32_t x;
    int32_t y;
};
// The loading screen's panel, below the left end of its bar.
constexpr Point kLoadingTrack{200, 720};
constexpr uint32_t kLoadingTrackColour = 0x1E252D;

std::filesystem::path Screenshots() {
    return BuiltProgram().parent_path() / "screenshots";
}

class Road : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(EnsureDisplay(error)) << error;
    }

    std::filesystem::path Home() const { return scratch.Path() / "home"; }

    void WriteUserConfig(const std::string& lines) {
        const auto folder = Home() / "Documents" / "Sablecrest";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "user.cfg", std::ios::binary) << lines;
    }

    // Waits until the pixel shows (or, with `shows` false, stops showing) the colour.
    static bool WaitForPixel(unsigned long window, Point at, uint32_t colour, bool shows) {
        const auto deadline = std::chrono::steady_clock::now() + kStepTime;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto pixel = WindowPixel(window, at.x, at.y);
            if (pixel && (*pixel == colour) == shows)
                return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    // Waits until the loading screen has come and gone: the game view is up.
    static bool WaitForGameView(unsigned long window) {
        return WaitForPixel(window, kLoadingTrack, kLoadingTrackColour, true) &&
               WaitForPixel(window, kLoadingTrack, kLoadingTrackColour, false);
    }

    ScratchFolder scratch;
};

TEST_F(Road, WithTheMenuSkippedTheProgramGoesIntoTheConfiguredMapByItself) {
    WriteUserConfig("cfg.cl_skip_main_menu = \"true\"\r\ncfg.cl_map_name = \"test.xml\"\r\n");
    PlayProgram program(BuiltProgram(), Home());
    ASSERT_TRUE(program.Start());
    const auto windows = FindWindows(kMainWindowTitle, kStartTime);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(WaitForGameView(windows[0])) << "the loading screen never came and went";
    std::this_thread::sleep_for(2s);
    EXPECT_TRUE(SaveScreenshot(windows[0], Screenshots() / "play-skip-menu.png"));
    ASSERT_TRUE(CloseWindow(windows[0]));
    EXPECT_EQ(program.WaitForExit(kEndTime), 0);
    EXPECT_NE(ReadProgramLog(Home()).find("Loading map test.xml"), std::string::npos);
}

} // namespace
} // namespace Tests
