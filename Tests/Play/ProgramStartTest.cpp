// The program's start and end, run for real on the test's display.
#include "Tests/Engine/Graphics/VirtualDisplay.h"
#include "Tests/Play/PlayProgram.h"
#include "Tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace Tests {
namespace {

using namespace std::chrono_literals;

constexpr auto kStartTime = 30s;
constexpr auto kEndTime = 30s;
// A window that nothing has drawn into yet is black.
constexpr uint32_t kUndrawn = 0x000000;
// Long enough for a second window to appear if one were coming.
constexpr auto kSecondWindowWait = 2s;

class ProgramStart : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(EnsureDisplay(error)) << error;
    }

    // Waits until the window's centre shows something, which a drawn and presented frame gives it.
    static bool ShowsAFrame(unsigned long window) {
        const auto deadline = std::chrono::steady_clock::now() + kStartTime;
        while (std::chrono::steady_clock::now() < deadline) {
            if (const auto pixel = WindowPixel(window, 512, 384); pixel && *pixel != kUndrawn)
                return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    ScratchFolder scratch;
};

TEST_F(ProgramStart, ClosingTheWindowExitsWithZero) {
    PlayProgram program(BuiltProgram(), scratch.Path() / "home");
    ASSERT_TRUE(program.Start());
    const auto windows = FindWindows(kMainWindowTitle, kStartTime);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(ShowsAFrame(windows[0])) << "no frame was drawn";
    EXPECT_TRUE(SaveScreenshot(windows[0], BuiltProgram().parent_path() / "screenshots" / "play-start.png"));
    ASSERT_TRUE(CloseWindow(windows[0]));
    EXPECT_EQ(program.WaitForExit(kEndTime), 0);
}

// The second start shows the first one's window again when it was off the screen, and ends.
TEST_F(ProgramStart, ASecondStartBringsBackTheFirstWindowExitsWithZeroAndOpensNoWindow) {
    const auto home = scratch.Path() / "home";
    PlayProgram first(BuiltProgram(), home);
    ASSERT_TRUE(first.Start());
    const auto windows = FindWindows(kMainWindowTitle, kStartTime);
    ASSERT_EQ(windows.size(), 1u);
    ASSERT_TRUE(ShowsAFrame(windows[0])) << "the first instance runs and has noted its window";
    ASSERT_TRUE(HideWindow(windows[0]));

    PlayProgram second(BuiltProgram(), home);
    ASSERT_TRUE(second.Start());
    EXPECT_EQ(second.WaitForExit(kEndTime), 0);
    EXPECT_TRUE(IsWindowShown(windows[0])) << "the first window is back on the screen";
    std::this_thread::sleep_for(kSecondWindowWait);
    EXPECT_EQ(FindWindows(kMainWindowTitle, 0ms).size(), 1u);

    // Another user folder is another player, who runs beside the first.
    PlayProgram other(BuiltProgram(), scratch.Path() / "other-home");
    ASSERT_TRUE(other.Start());
    EXPECT_EQ(FindWindows(kMainWindowTitle, kStartTime).size() >= 1u, true);
    EXPECT_FALSE(other.WaitForExit(kSecondWindowWait).has_value()) << "the other user's program ended";

    ASSERT_TRUE(CloseWindow(windows[0]));
    EXPECT_EQ(first.WaitForExit(kEndTime), 0);
}

TEST_F(ProgramStart, AMissingEngineLibraryExitsWithOne) {
    PlayProgram program(ProgramCopy(scratch.Path() / "bin", {"wkCore.so"}), scratch.Path() / "home");
    ASSERT_TRUE(program.Start());
    EXPECT_EQ(program.WaitForExit(kEndTime), 1);
    EXPECT_TRUE(FindWindows(kMainWindowTitle, 0ms).empty());
}

TEST_F(ProgramStart, AMissingServerLibraryShowsTheFatalErrorAndExitsWithSix) {
    PlayProgram program(ProgramCopy(scratch.Path() / "bin", {"server.so"}), scratch.Path() / "home");
    ASSERT_TRUE(program.Start());
    const auto boxes = FindWindows("Fatal error", kStartTime);
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_TRUE(CloseWindow(boxes[0]));
    EXPECT_EQ(program.WaitForExit(kEndTime), 6);
}

TEST_F(ProgramStart, AMissingClientAbilityFileShowsTheFatalErrorAndExitsWithSix) {
    PlayProgram program(ProgramCopyWithData(scratch.Path() / "bin", "game/unit_abilities.xml", std::nullopt),
                        scratch.Path() / "home");
    ASSERT_TRUE(program.Start());
    const auto boxes = FindWindows("Fatal error", kStartTime);
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_TRUE(CloseWindow(boxes[0]));
    EXPECT_EQ(program.WaitForExit(kEndTime), 6);
}

} // namespace
} // namespace Tests
