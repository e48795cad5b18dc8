// A saved game for real: the player saves from the in-game menu, typing the name with a slip mended by
// Backspace, closes the program and starts it again with "-load" and the name, and the game comes back.
// Screenshots of both go to bin/screenshots.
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

class SavedGame : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(EnsureDisplay(error)) << error;
        std::filesystem::create_directories(UserFolder());
        std::ofstream(UserFolder() / "user.cfg", std::ios::binary)
            << "cfg.cl_skip_main_menu = \"true\"\r\ncfg.cl_map_name = \"test.xml\"\r\n";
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
    template <typename Condition>
    static bool WaitUntil(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + kStepTime;
        while (std::chrono::steady_clock::now() < deadline && !condition())
            std::this_thread::sleep_for(200ms);
        return condition();
    }
    static void Step(bool done) {
        EXPECT_TRUE(done);
        std::this_thread::sleep_for(1500ms);
    }

    ScratchFolder scratch;
    PlayProgram program{BuiltProgram(), Home()};
};

TEST_F(SavedGame, SavedFromTheMenuItLoadsFromTheCommandLine) {
    unsigned long window = StartGame({});
    ASSERT_NE(window, 0u);
    Step(PressKey(window, "ctrl+a"));
    Step(Click(window, kMenuX, kMenuY));
    Step(Click(window, kSaveGameX, kSaveGameY));
    Step(Click(window, kNameX, kNameY));
    Step(PressKey(window, "e v e n i n g x BackSpace"));
    const auto save = UserFolder() / "SaveGames" / "evening.sav";
    ASSERT_TRUE(Click(window, kSaveX, kSaveY));
    EXPECT_TRUE(WaitUntil([&] { return std::filesystem::is_regular_file(save); }))
        << "typed with a slip mended";
    std::this_thread::sleep_for(1s);
    SaveScreenshot(window, BuiltProgram().parent_path() / "screenshots" / "saved-game-before.png");
    ASSERT_TRUE(CloseWindow(window));
    ASSERT_EQ(program.WaitForExit(kStepTime), 0);

    window = StartGame({"-load", "evening.sav"});
    ASSERT_NE(window, 0u) << "the saved game loaded";
    SaveScreenshot(window, BuiltProgram().parent_path() / "screenshots" / "saved-game-loaded.png");
    const std::string log = ReadProgramLog(Home());
    EXPECT_EQ(log.find("Failed to load savegame"), std::string::npos);
    EXPECT_TRUE(CloseWindow(window));
    EXPECT_EQ(program.WaitForExit(kStepTime), 0);
}

} // namespace
} // namespace Tests
