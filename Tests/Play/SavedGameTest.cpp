// A saved game for real: the player saves from the in-game menu, typing the name with a slip mended by
// Backspace, closes the program and starts it again with "-load" and the name, and the game comes back.
// Quick saves, and the replay that a player keeps after a game, as well. Screenshots go to
// bin/screenshots.
#include "Tests/Engine/Graphics/VirtualDisplay.h"
#include "Tests/Play/PlayProgram.h"
#include "Tests/Support/PrivateNetwork.h"
#include "Tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

namespace Tests {
namespace {

using namespace std::chrono_literals;

const bool privateNetwork = UsePrivateNetwork();

constexpr auto kStartTime = 30s;
constexpr auto kStepTime = 60s;
// The loading screen's panel, below the left end of its bar.
constexpr int32_t kLoadingTrackX = 200, kLoadingTrackY = 720;
constexpr uint32_t kLoadingTrackColour = 0x1E252D;
// Where the controls lie at 1024 x 768: the display's menu button, the in-game menu's save button (the
// second of its centred 372 pixels high panel), and the save panel's name field and save button.
constexpr int32_t kMenuX = 948, kMenuY = 27;
constexpr int32_t kSaveGameX = 512, kSaveGameY = 340;
constexpr int32_t kNameX = 570, kNameY = 449;
constexpr int32_t kSaveX = 647, kSaveY = 516;
// Where the right button sends the selected units once the camera has turned, and a spot of open
// ground in the game view with no unit or building under it.
constexpr int32_t kRightButton = 3;
constexpr int32_t kWalkToX = 420, kWalkToY = 330;
constexpr int32_t kOpenGroundX = 560, kOpenGroundY = 230;

class SavedGame : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(EnsureDisplay(error)) << error;
        std::filesystem::create_directories(UserFolder());
        std::ofstream(UserFolder() / "user.cfg", std::ios::binary)
            << "cfg.cl_skip_main_menu = \"true\"\r\ncfg.cl_map_name = \"" << map << "\"\r\n";
    }

    std::filesystem::path Home() const { return scratch.Path() / "home"; }
    std::filesystem::path UserFolder() const { return Home() / "Documents" / "Sablecrest"; }

    // The program's window once its loading screen came and went.
    unsigned long StartGame(const std::vector<std::string>& arguments) {
        if (!program.Start(arguments))
            return 0;
        const auto windows = FindWindows(kMainWindowTitle, kStartTime);
        if (windows.size() != 1)
            return 0;
        if (!WaitForPixel(windows[0], kLoadingTrackColour, true) ||
            !WaitForPixel(windows[0], kLoadingTrackColour, false))
            return 0;
        std::this_thread::sleep_for(2s);
        return windows[0];
    }
    static bool WaitForPixel(unsigned long window, uint32_t colour, bool shows) {
        const auto deadline = std::chrono::steady_clock::now() + kStepTime;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto pixel = WindowPixel(window, kLoadingTrackX, kLoadingTrackY);
            if (pixel && (*pixel == colour) == shows)
                return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }
    // Asks until the condition holds or the time is up; a condition that samples the window is asked once
    // a try, so that a second sample cannot take back what the first one saw.
    template <typename Condition>
    static bool WaitUntil(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + kStepTime;
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(200ms);
        }
        return true;
    }
    static void Step(bool done) {
        EXPECT_TRUE(done);
        std::this_thread::sleep_for(1500ms);
    }

public:
    // An area of the window at 1024 x 768.
    struct Area {
        int32_t x, y, w, h;
    };

protected:
    static std::filesystem::path Screenshot(const char* name) {
        return BuiltProgram().parent_path() / "screenshots" / name;
    }
    // The objectives window as the O key shows it; Escape closes it.
    static std::optional<Picture> Objectives(unsigned long window, const char* screenshot) {
        PressKey(window, "o");
        std::this_thread::sleep_for(1500ms);
        SaveScreenshot(window, Screenshot(screenshot));
        auto picture = CaptureWindow(window);
        PressKey(window, "Escape");
        std::this_thread::sleep_for(1s);
        return picture;
    }
    // The clock's digits are drawn in yellow.
    static int YellowPixels(const Picture& picture, Area area) {
        int count = 0;
        for (int32_t y = area.y; y < area.y + area.h; ++y)
            for (int32_t x = area.x; x < area.x + area.w; ++x) {
                const uint32_t pixel = picture.At(x, y);
                count += (pixel >> 16 & 0xFF) > 200 && (pixel >> 8 & 0xFF) > 200 && (pixel & 0xFF) < 96;
            }
        return count;
    }
    static double Changed(const Picture& a, const Picture& b, Area area) {
        return a.Changed(b, area.x, area.y, area.w, area.h);
    }
    // Saves from the in-game menu under the typed name and waits for the file.
    bool SaveFromTheMenu(unsigned long window, const std::string& typed, const std::filesystem::path& file) {
        Step(Click(window, kMenuX, kMenuY));
        Step(Click(window, kSaveGameX, kSaveGameY));
        Step(Click(window, kNameX, kNameY));
        Step(PressKey(window, typed));
        SaveScreenshot(window, Screenshot("saved-drill-saving.png"));
        return Click(window, kSaveX, kSaveY) &&
               WaitUntil([&] { return std::filesystem::is_regular_file(file); });
    }

    // The map that the program plays.
    std::string map = "test.xml";
    ScratchFolder scratch;
    PlayProgram program{BuiltProgram(), Home()};
};

// With the camera turned, the view's top left corner, where the sky meets the ground (the fog that the
// view draws follows walking units with a lag, so the ground is no measure); the unit panel; the minimap.
constexpr SavedGame::Area kSkyline{0, 100, 280, 160};
// The part of the minimap west of the start (above it, x running downwards) that the walk takes the
// units into, and the strip of it that they have left behind and no longer see. (Where they started, the
// view sometimes goes on showing sight for a while after they have left, so that part is left aside.)
constexpr SavedGame::Area kWalkOnMinimap{839, 528, 45, 33};
constexpr SavedGame::Area kTrailOnMinimap{846, 558, 33, 15};
constexpr SavedGame::Area kUnitPanel{8, 604, 500, 160};
constexpr SavedGame::Area kMinimap{784, 528, 230, 230};
// The minimap stands still when less than this share of it changes in two seconds.
constexpr double kStill = 0.001;

// The camera turned, every unit selected, kept as group 1 and walked off into the fog: the camera's
// view, the unit panel and the minimap with the fog lifted along the walk look after the load as they
// did at the save. Group 1 selects the units again once a click on open ground has emptied the selection.
TEST_F(SavedGame, SavedFromTheMenuItLoadsFromTheCommandLine) {
    unsigned long window = StartGame({});
    ASSERT_NE(window, 0u);
    const auto start = CaptureWindow(window);
    Step(PressKey(window, "q"));
    Step(PressKey(window, "ctrl+a"));
    Step(PressKey(window, "ctrl+1"));
    // The walk lifts the fog along the way, which the minimap shows once they stand again.
    Step(Click(window, kWalkToX, kWalkToY, kRightButton));
    double moving = 1.0;
    EXPECT_TRUE(WaitUntil([&] {
        const auto before = CaptureWindow(window);
        std::this_thread::sleep_for(2s);
        const auto after = CaptureWindow(window);
        moving = before && after ? Changed(*after, *before, kMinimap) : 1.0;
        return moving < kStill;
    })) << "the units walked and stopped: "
        << moving;
    const auto chosen = CaptureWindow(window);
    SaveScreenshot(window, Screenshot("saved-game-before.png"));
    Step(Click(window, kMenuX, kMenuY));
    Step(Click(window, kSaveGameX, kSaveGameY));
    Step(Click(window, kNameX, kNameY));
    Step(PressKey(window, "e v e n i n g x BackSpace"));
    const auto save = UserFolder() / "SaveGames" / "evening.sav";
    ASSERT_TRUE(Click(window, kSaveX, kSaveY));
    EXPECT_TRUE(WaitUntil([&] { return std::filesystem::is_regular_file(save); }))
        << "typed with a slip mended";
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(CloseWindow(window));
    ASSERT_EQ(program.WaitForExit(kStepTime), 0);

    window = StartGame({"-load", "evening.sav"});
    ASSERT_NE(window, 0u) << "the saved game loaded";
    const auto loaded = CaptureWindow(window);
    SaveScreenshot(window, Screenshot("saved-game-loaded.png"));
    Step(Click(window, kOpenGroundX, kOpenGroundY));
    const auto none = CaptureWindow(window);
    SaveScreenshot(window, Screenshot("saved-game-none.png"));
    Step(PressKey(window, "1"));
    const auto group = CaptureWindow(window);
    SaveScreenshot(window, Screenshot("saved-game-group.png"));
    const std::string log = ReadProgramLog(Home());
    EXPECT_EQ(log.find("Failed to load savegame"), std::string::npos);
    EXPECT_TRUE(CloseWindow(window));
    EXPECT_EQ(program.WaitForExit(kStepTime), 0);

    ASSERT_TRUE(start && chosen && loaded && none && group);
    const double turned = Changed(*chosen, *start, kSkyline);
    EXPECT_GT(turned, 0.3) << "the camera turned before the save";
    const double view = Changed(*loaded, *chosen, kSkyline);
    EXPECT_LT(view, turned / 3) << "the camera: " << view << " " << turned;
    const double chose = Changed(*chosen, *start, kUnitPanel);
    const double panel = Changed(*loaded, *chosen, kUnitPanel);
    EXPECT_LT(panel, chose / 3) << "the selection: " << panel << " " << chose;
    const double walked = Changed(*chosen, *start, kWalkOnMinimap);
    EXPECT_GT(walked, 0.2) << "the walk lifted the fog";
    const double minimap = Changed(*loaded, *chosen, kTrailOnMinimap);
    EXPECT_LT(minimap, 0.25) << "the way they came, out of sight, is still seen: " << minimap;
    EXPECT_GT(Changed(*none, *chosen, kUnitPanel), chose / 2) << "the click emptied the selection";
    const double regrouped = Changed(*group, *chosen, kUnitPanel);
    EXPECT_LT(regrouped, chose / 3) << "group 1: " << regrouped << " " << chose;
    std::cout << "changed after the load: skyline " << view << " of " << turned << " turned, unit panel "
              << panel << " of " << chose << " chosen, walked " << walked << ", trail " << minimap
              << ", group 1 " << regrouped << "\n";
}

// What the drill of the test map shows: the hint box at the top, the mission clock below the display's
// menu button, and the rows of the objectives window.
constexpr SavedGame::Area kHintBox{292, 56, 440, 176};
constexpr SavedGame::Area kClock{956, 112, 68, 40};
constexpr SavedGame::Area kObjectiveRows{276, 154, 460, 240};
constexpr const char* kDrillHint = "Drill: the clock is running.";

// The drill of the test map gives an objective, a running clock and a hint that stays open; a game saved
// with all three, and with units selected and kept as a group, brings them back when it is loaded.
TEST_F(SavedGame, ObjectivesTheClockAndAnOpenHintReturnWithTheGame) {
    unsigned long window = StartGame({});
    ASSERT_NE(window, 0u);
    const auto before = CaptureWindow(window);
    const auto noObjectives = Objectives(window, "saved-drill-no-objectives.png");
    ASSERT_TRUE(before && noObjectives);
    Step(PressKey(window, "shift+KP_5"));
    ASSERT_TRUE(WaitUntil([&] {
        const auto now = CaptureWindow(window);
        return now && Changed(*now, *before, kHintBox) > 0.3 && YellowPixels(*now, kClock) > 20;
    })) << "the drill shows its hint and its clock";
    Step(PressKey(window, "ctrl+a"));
    Step(PressKey(window, "ctrl+1"));
    const auto drill = CaptureWindow(window);
    SaveScreenshot(window, Screenshot("saved-drill-before.png"));
    const auto objectives = Objectives(window, "saved-drill-objectives.png");
    const auto save = UserFolder() / "SaveGames" / "drill.sav";
    ASSERT_TRUE(SaveFromTheMenu(window, "d r i l l", save));
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(CloseWindow(window));
    ASSERT_EQ(program.WaitForExit(kStepTime), 0);
    ASSERT_TRUE(drill && objectives);
    // The log is complete once the program has ended; each start begins it afresh.
    EXPECT_NE(ReadProgramLog(Home()).find(kDrillHint), std::string::npos);

    window = StartGame({"-load", "drill.sav"});
    ASSERT_NE(window, 0u) << "the saved game loaded";
    const auto loaded = CaptureWindow(window);
    SaveScreenshot(window, Screenshot("saved-drill-loaded.png"));
    const auto loadedObjectives = Objectives(window, "saved-drill-loaded-objectives.png");
    ASSERT_TRUE(loaded && loadedObjectives);
    EXPECT_EQ(YellowPixels(*before, kClock), 0);
    EXPECT_GT(YellowPixels(*drill, kClock), 20);
    EXPECT_GT(YellowPixels(*loaded, kClock), 20) << "the clock runs on";
    const double hintFromDrill = Changed(*loaded, *drill, kHintBox);
    const double hintFromBefore = Changed(*loaded, *before, kHintBox);
    EXPECT_LT(hintFromDrill, hintFromBefore / 2) << hintFromDrill << " " << hintFromBefore;
    const double rowsFromDrill = Changed(*loadedObjectives, *objectives, kObjectiveRows);
    const double rowsFromNone = Changed(*loadedObjectives, *noObjectives, kObjectiveRows);
    EXPECT_LT(rowsFromDrill, rowsFromNone / 2) << rowsFromDrill << " " << rowsFromNone;
    ASSERT_TRUE(CloseWindow(window));
    ASSERT_EQ(program.WaitForExit(kStepTime), 0);
    EXPECT_NE(ReadProgramLog(Home()).find(kDrillHint), std::string::npos) << "the open hint is shown again";
}

// F11 writes the one quick save and F12 loads it back, at once and without a question; the game goes on.
TEST_F(SavedGame, AQuickSaveIsWrittenAndLoadedBackWithTheKeys) {
    const unsigned long window = StartGame({});
    ASSERT_NE(window, 0u);
    const auto quick = UserFolder() / "SaveGames" / "quick.sav";
    Step(PressKey(window, "F11"));
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::is_regular_file(quick); }));
    std::this_thread::sleep_for(1s);
    // Each level start preloads the display's icons: the first game, then the quick save's.
    const auto starts = [&] {
        const std::string log = ReadProgramLog(Home());
        size_t count = 0;
        for (size_t at = log.find("Preloading gameui icons"); at != std::string::npos;
             at = log.find("Preloading gameui icons", at + 1))
            ++count;
        return count;
    };
    Step(PressKey(window, "F12"));
    // A busy machine loads for a while.
    EXPECT_TRUE(WaitUntil([&] { return starts() >= 2; })) << "the quick save's level starts";
    std::this_thread::sleep_for(2s);
    SaveScreenshot(window, Screenshot("saved-quick-loaded.png"));
    ASSERT_TRUE(CloseWindow(window));
    ASSERT_EQ(program.WaitForExit(kStepTime), 0);
    const std::string log = ReadProgramLog(Home());
    EXPECT_EQ(starts(), 2u);
    EXPECT_NE(log.find("Successfully saved game: '"), std::string::npos);
    EXPECT_EQ(log.find("Failed to load savegame"), std::string::npos);
}

// The second mission, whose retreat (Shift and keypad 0) loses it at once.
class KeptReplay : public SavedGame {
protected:
    KeptReplay() { map = "ember_row.xml"; }

    bool GameOverShown(unsigned long window) const {
        const auto pixel = WindowPixel(window, kGameOverBandX, kGameOverBandY);
        return pixel && *pixel == kGameOverBandColour;
    }

    // The band behind the game-over window's title, left of its frame; the window's "Keep replay"
    // button; the replay panel's name field and its button that keeps the replay.
    static constexpr int32_t kGameOverBandX = 40, kGameOverBandY = 280;
    static constexpr uint32_t kGameOverBandColour = 0x1A2027;
    static constexpr int32_t kKeepReplayX = 708, kKeepReplayY = 536;
    static constexpr int32_t kReplayNameX = 682, kReplayNameY = 245;
    static constexpr int32_t kKeepX = 682, kKeepY = 308;
};

// The player reaches the replay panel from the game-over window: its button opens the panel over the
// window, which holds every other input; the typed name becomes the kept file, and the panel closes back
// to the window.
TEST_F(KeptReplay, TheGameOverWindowKeepsTheReplayUnderATypedName) {
    const unsigned long window = StartGame({});
    ASSERT_NE(window, 0u);
    Step(PressKey(window, "shift+KP_0"));
    ASSERT_TRUE(WaitUntil([&] { return GameOverShown(window); })) << "the retreat loses the mission";
    Step(Click(window, kKeepReplayX, kKeepReplayY));
    SaveScreenshot(window, Screenshot("kept-replay-panel.png"));
    Step(Click(window, kReplayNameX, kReplayNameY));
    Step(PressKey(window, "r e t r e a t"));
    const auto kept = UserFolder() / "Replay" / "retreat.rep";
    ASSERT_TRUE(Click(window, kKeepX, kKeepY));
    EXPECT_TRUE(WaitUntil([&] { return std::filesystem::is_regular_file(kept); }));
    std::this_thread::sleep_for(1s);
    SaveScreenshot(window, Screenshot("kept-replay-back.png"));
    EXPECT_TRUE(GameOverShown(window)) << "back at the game-over window";
    std::error_code error;
    EXPECT_GT(std::filesystem::file_size(kept, error), 4u) << "the game's records";
    EXPECT_EQ(std::filesystem::file_size(kept, error),
              std::filesystem::file_size(UserFolder() / "Replay" / "temp", error));
    EXPECT_TRUE(CloseWindow(window));
    EXPECT_EQ(program.WaitForExit(kStepTime), 0);
}

} // namespace
} // namespace Tests
