// The road a player takes, for real: the program on the test's display with real mouse and key
// events, from the intro through the menu into the test map, where a box selects units and a right
// click sends them across the street. Each step keeps a screenshot in bin/screenshots.
#include "Tests/Engine/Graphics/VirtualDisplay.h"
#include "Tests/Play/PlayProgram.h"
#include "Tests/Support/PrivateNetwork.h"
#include "Tests/Support/ScratchFolder.h"

#include "Platform/Socket.h"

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
constexpr auto kStepTime = 60s;
constexpr uint16_t kGamePort = 31321;

// Places on the 1024 x 768 window, in its pixels.
struct Point {
    int32_t x;
    int32_t y;
};
// The loading screen's panel, below the left end of its bar.
constexpr Point kLoadingTrack{200, 720};
constexpr uint32_t kLoadingTrackColour = 0x1E252D;
// The interface's dark slate, the main menu's button face and the minimap's undrawn inside.
constexpr uint32_t kSlate = 0x1E252D;
constexpr uint32_t kMenuButtonFace = 0x303A45;
constexpr uint32_t kBlack = 0x000000;
// The main menu's "Tutorial" button and a point of its face, which shades downwards; the first map of
// the tutorial list and that panel's "Start".
constexpr Point kTutorialButton{226, 290};
constexpr Point kTutorialButtonFace{226, 276};
constexpr Point kFirstTutorialMap{230, 259};
constexpr Point kStartButton{230, 624};
// The head-up display's resource bar and the minimap's inside.
constexpr Point kResourceBar{300, 40};
constexpr Point kMinimap{900, 600};
// The test map's script aims the camera at the good side's start, in the middle of the view: a box
// around its guardsmen on the avenue and the pavement east of it, and the avenue further south that
// the right click sends them to.
constexpr Point kBoxFrom{440, 290};
constexpr Point kBoxTo{720, 420};
constexpr Point kGround{560, 180};
// Around the place they are sent to, and the head-up display's panel of the leading selected unit.
constexpr int32_t kArrivalSize = 120;
constexpr Point kUnitPanelFrom{20, 620};
constexpr Point kUnitPanelTo{500, 750};
// A step's picture must change in at least this share of the area it concerns: one walking figure
// covers about half a percent of the box.
constexpr double kVisibleChange = 0.004;

bool IsMainMenu(const Picture& p) {
    return p.At(kTutorialButtonFace.x, kTutorialButtonFace.y) == kMenuButtonFace;
}
bool IsLoadingScreen(const Picture& p) {
    return p.At(kLoadingTrack.x, kLoadingTrack.y) == kSlate && p.At(kMinimap.x, kMinimap.y) != kBlack;
}
bool IsGameView(const Picture& p) {
    return p.At(kResourceBar.x, kResourceBar.y) == kSlate && p.At(kMinimap.x, kMinimap.y) == kBlack;
}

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

    // Waits until what the window shows passes the test.
    template <typename Shows>
    static bool WaitFor(unsigned long window, Shows shows) {
        const auto deadline = std::chrono::steady_clock::now() + kStepTime;
        while (std::chrono::steady_clock::now() < deadline) {
            if (const auto picture = CaptureWindow(window);
                picture && picture->width >= 1024 && picture->height >= 768 && shows(*picture))
                return true;
            std::this_thread::sleep_for(200ms);
        }
        return false;
    }

    // From the start through the intro (skipped by a click), the menu and the tutorial list into its
    // first map.
    static void ChooseTheFirstTutorialMap(unsigned long window) {
        ASSERT_TRUE(WaitFor(window, [](const Picture& p) { return p.At(512, 384) != kBlack; }));
        ASSERT_TRUE(Click(window, 512, 384)) << "the click that skips the intro";
        ASSERT_TRUE(WaitFor(window, IsMainMenu)) << "no main menu";
        EXPECT_TRUE(SaveScreenshot(window, Screenshots() / "play-road-menu.png"));
        ASSERT_TRUE(Click(window, kTutorialButton.x, kTutorialButton.y));
        ASSERT_TRUE(WaitFor(window, [](const Picture& p) { return !IsMainMenu(p); })) << "the menu stayed";
        // The panels fade into each other.
        std::this_thread::sleep_for(3s);
        ASSERT_TRUE(Click(window, kFirstTutorialMap.x, kFirstTutorialMap.y));
        std::this_thread::sleep_for(1s);
        EXPECT_TRUE(SaveScreenshot(window, Screenshots() / "play-road-maps.png"));
        ASSERT_TRUE(Click(window, kStartButton.x, kStartButton.y));
    }

    // Waits until the loading screen has come and gone: the game view is up.
    static bool WaitForGameView(unsigned long window) {
        return WaitForPixel(window, kLoadingTrack, kLoadingTrackColour, true) &&
               WaitForPixel(window, kLoadingTrack, kLoadingTrackColour, false);
    }

    ScratchFolder scratch;
};

TEST_F(Road, FromTheIntroThroughTheMenuToUnitsThatWalkWhereTheyAreSent) {
    PlayProgram program(BuiltProgram(), Home());
    ASSERT_TRUE(program.Start());
    const auto windows = FindWindows(kMainWindowTitle, kStartTime);
    ASSERT_EQ(windows.size(), 1u);
    const unsigned long window = windows[0];
    ChooseTheFirstTutorialMap(window);
    ASSERT_TRUE(WaitFor(window, IsGameView)) << "the game view did not come up";
    std::this_thread::sleep_for(2s);
    const auto before = CaptureWindow(window);
    ASSERT_TRUE(before);
    EXPECT_TRUE(SaveScreenshot(window, Screenshots() / "play-road-game.png"));

    ASSERT_TRUE(Drag(window, kBoxFrom.x, kBoxFrom.y, kBoxTo.x, kBoxTo.y));
    std::this_thread::sleep_for(1s);
    const auto selected = CaptureWindow(window);
    ASSERT_TRUE(selected);
    EXPECT_TRUE(SaveScreenshot(window, Screenshots() / "play-road-selected.png"));
    const int32_t boxWidth = kBoxTo.x - kBoxFrom.x;
    const int32_t boxHeight = kBoxTo.y - kBoxFrom.y;
    EXPECT_GT(selected->Changed(*before, kUnitPanelFrom.x, kUnitPanelFrom.y,
                                kUnitPanelTo.x - kUnitPanelFrom.x, kUnitPanelTo.y - kUnitPanelFrom.y),
              kVisibleChange)
        << "the leading selected unit's panel did not come up";

    ASSERT_TRUE(Click(window, kGround.x, kGround.y, 3));
    // They walk for some seconds; a busy machine gives the game fewer ticks in that time.
    const auto arrived = [&](const Picture& p) {
        return p.Changed(*selected, kBoxFrom.x, kBoxFrom.y, boxWidth, boxHeight) > kVisibleChange &&
               p.Changed(*selected, kGround.x - kArrivalSize / 2, kGround.y - kArrivalSize / 2, kArrivalSize,
                         kArrivalSize) > kVisibleChange;
    };
    std::this_thread::sleep_for(8s);
    WaitFor(window, arrived);
    const auto walked = CaptureWindow(window);
    ASSERT_TRUE(walked);
    EXPECT_TRUE(SaveScreenshot(window, Screenshots() / "play-road-walked.png"));
    EXPECT_GT(walked->Changed(*selected, kBoxFrom.x, kBoxFrom.y, boxWidth, boxHeight), kVisibleChange)
        << "the units did not leave";
    EXPECT_GT(walked->Changed(*selected, kGround.x - kArrivalSize / 2, kGround.y - kArrivalSize / 2,
                              kArrivalSize, kArrivalSize),
              kVisibleChange)
        << "nothing arrived where they were sent";

    ASSERT_TRUE(CloseWindow(window));
    EXPECT_EQ(program.WaitForExit(kEndTime), 0);
}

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

TEST_F(Road, AStartWhosePortIsTakenShowsItsLineAndReturnsToTheMenu) {
    Platform::Socket taken;
    ASSERT_TRUE(taken.Open() && taken.Bind(Platform::kLoopbackAddress, Platform::PortToNetwork(kGamePort)) &&
                taken.Listen(1));
    PlayProgram program(BuiltProgram(), Home());
    ASSERT_TRUE(program.Start());
    const auto windows = FindWindows(kMainWindowTitle, kStartTime);
    ASSERT_EQ(windows.size(), 1u);
    ChooseTheFirstTutorialMap(windows[0]);
    EXPECT_TRUE(WaitFor(windows[0], IsLoadingScreen));
    EXPECT_TRUE(SaveScreenshot(windows[0], Screenshots() / "play-port-taken.png"));
    EXPECT_TRUE(WaitFor(windows[0], IsMainMenu)) << "the menu did not come back";
    ASSERT_TRUE(CloseWindow(windows[0]));
    EXPECT_EQ(program.WaitForExit(kEndTime), 0);
    const std::string log = ReadProgramLog(Home());
    const size_t failed = log.find("Initialization of Server failed.");
    ASSERT_NE(failed, std::string::npos);
    EXPECT_NE(log.find("Loading options menues", failed), std::string::npos) << "back to the menu";
}

TEST_F(Road, ABrokenMapShowsItsLineAndReturnsToTheMenu) {
    const auto broken =
        ProgramCopyWithData(scratch.Path() / "bin", "maps/lantern_quarter.xml", "<map width=");
    PlayProgram program(broken, Home());
    ASSERT_TRUE(program.Start());
    const auto windows = FindWindows(kMainWindowTitle, kStartTime);
    ASSERT_EQ(windows.size(), 1u);
    ChooseTheFirstTutorialMap(windows[0]);
    EXPECT_TRUE(WaitFor(windows[0], IsLoadingScreen));
    EXPECT_TRUE(SaveScreenshot(windows[0], Screenshots() / "play-broken-map.png"));
    EXPECT_TRUE(WaitFor(windows[0], IsMainMenu)) << "the menu did not come back";
    ASSERT_TRUE(CloseWindow(windows[0]));
    EXPECT_EQ(program.WaitForExit(kEndTime), 0);
    const std::string log = ReadProgramLog(Home());
    const size_t loading = log.find("Loading map lantern_quarter.xml");
    ASSERT_NE(loading, std::string::npos);
    const size_t failed = log.find("Initialization of Server failed.", loading);
    ASSERT_NE(failed, std::string::npos);
    EXPECT_NE(log.find("Loading options menues", failed), std::string::npos) << "back to the menu";
}

} // namespace
} // namespace Tests
