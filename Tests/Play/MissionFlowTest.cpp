// The story for real: the program on the test's display plays its first mission to the end, shows the
// summary and the clue, goes on to the next mission on the same port, loses it and plays it again.
// Each step keeps a screenshot in bin/screenshots. The program's sound goes to a file, as it would
// to the speakers, so that the test hears the clue.
#include "Tests/Engine/Graphics/VirtualDisplay.h"
#include "Tests/Play/PlayProgram.h"
#include "Tests/Support/PrivateNetwork.h"
#include "Tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

namespace Tests {
namespace {

using namespace std::chrono_literals;

const bool privateNetwork = UsePrivateNetwork();

constexpr auto kStartTime = 30s;
constexpr auto kEndTime = 30s;
// Software drawing under load is slow.
constexpr auto kStepTime = 120s;

// Window pixels of the controls, from the layouts at 1024 x 768: the game-over window's buttons, the
// summary's close button and the clue screen's way on.
struct Spot {
    int32_t x, y;
};
constexpr Spot kClueNextButton{512, 536};
constexpr Spot kPlayAgainButton{316, 572};
constexpr Spot kSummaryButton{512, 572};
constexpr Spot kSummaryClose{763, 575};
constexpr Spot kClueScreenNext{734, 598};
// The band behind the game-over window's title, left of its frame.
constexpr Spot kGameOverBand{40, 280};
constexpr uint32_t kGameOverBandColour = 0x1A2027;
// The loading screen's panel, right of its bar's middle, where the game view shows the street between
// the command bar and the minimap's frame. Under the panel's left end a mission that selects a unit as
// it begins (Ember Row chooses the medic) shows the unit panel, of the same slate, in its first frame.
constexpr Spot kLoadingTrack{774, 660};
constexpr uint32_t kLoadingTrackColour = 0x1E252D;
// The clue screen's backdrop, and a pixel of it outside its frame.
constexpr uint32_t kClueBackdrop = 0x0E1216;
constexpr Spot kBackdropSpot{40, 40};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// The clue screen's pause and play buttons, in the middle of its frame.
constexpr Spot kCluePause{576, 452};
constexpr Spot kCluePlay{512, 452};

// The audio library's user settings: its output is a file of 16-bit mono samples, written in real time.
constexpr int32_t kAudioRate = 22050;
constexpr int32_t kAudioBytesPerSecond = kAudioRate * 2;
constexpr auto kListenTime = 2s;

// The red of the command bar's aggressive stance arrow, which shows once the wardens are selected.
constexpr Spot kAggressiveArrow{740, 605};
constexpr uint32_t kAggressiveArrowColour = 0xDE5C5C;

// The first hint of the second mission, which the program writes to its log when it shows it.
constexpr const char* kNextMissionHint = "Ember Row. Follow the marks";

std::filesystem::path Screenshots() {
    return BuiltProgram().parent_path() / "screenshots";
}

class MissionFlow : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(EnsureDisplay(error)) << error;
        const auto folder = Home() / "Documents" / "Sablecrest";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "user.cfg", std::ios::binary)
            << "cfg.cl_skip_main_menu = \"true\"\r\ncfg.cl_map_name = \"lantern_gate.xml\"\r\n"
            << "cfg.g_cheats_enabled = \"true\"\r\n";
        std::ofstream(Home() / ".alsoftrc")
            << "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\nfrequency = " << kAudioRate
            << "\n[wave]\nfile = " << Heard().string() << "\n";
        ASSERT_TRUE(program.Start());
        const auto windows = FindWindows(kMainWindowTitle, kStartTime);
        ASSERT_EQ(windows.size(), 1u);
        window = windows[0];
    }
    void TearDown() override {
        if (window) {
            EXPECT_TRUE(CloseWindow(window));
            EXPECT_EQ(program.WaitForExit(kEndTime), 0);
        }
    }

    std::filesystem::path Home() const { return scratch.Path() / "home"; }
    std::filesystem::path Heard() const { return scratch.Path() / "heard.wav"; }

    // The root mean square of the samples that the program plays over the next `time`, 0 to 32768.
    double Loudness(std::chrono::milliseconds time) const {
        const auto from = std::filesystem::file_size(Heard());
        std::this_thread::sleep_for(time);
        const auto to = std::filesystem::file_size(Heard());
        std::ifstream file(Heard(), std::ios::binary);
        // The header and each sample are whole 16-bit words.
        file.seekg(static_cast<std::streamoff>(from & ~uintmax_t{1}));
        std::vector<int16_t> samples((to - from) / 2);
        file.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
        samples.resize(static_cast<size_t>(file.gcount()) / 2);
        double sum = 0.0;
        for (int16_t sample : samples)
            sum += static_cast<double>(sample) * sample;
        EXPECT_GE(samples.size(), static_cast<size_t>(kAudioBytesPerSecond / 2 * time.count() / 1000 / 2))
            << "the sound is written as it plays";
        return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
    }
    // The clue speaks on its screen, falls silent while paused and goes on when played again.
    void HearTheClue() {
        const double speaking = Loudness(kListenTime);
        ClickAt(kCluePause);
        const double paused = Loudness(kListenTime);
        ClickAt(kCluePlay);
        const double again = Loudness(kListenTime);
        std::printf("clue loudness: speaking %.1f, paused %.1f, playing again %.1f\n", speaking, paused,
                    again);
        EXPECT_GT(speaking, 100.0) << "the clue is heard";
        EXPECT_LT(paused, speaking / 10.0) << "the paused clue is silent";
        EXPECT_GT(again, 100.0) << "the clue goes on";
    }

    // How often the text stands in the program's log.
    size_t LogCount(const std::string& text) const {
        const std::string log = ReadProgramLog(Home());
        size_t count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    }
    bool WaitForPixel(Spot spot, uint32_t colour, bool shows) const {
        const auto deadline = std::chrono::steady_clock::now() + kStepTime;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto pixel = WindowPixel(window, spot.x, spot.y);
            if (pixel && (*pixel == colour) == shows)
                return true;
            std::this_thread::sleep_for(200ms);
        }
        return false;
    }
    // A click, and time for the next frames to show what it did.
    void ClickAt(Spot spot) {
        EXPECT_TRUE(Click(window, spot.x, spot.y));
        std::this_thread::sleep_for(1500ms);
    }
    void Screenshot(const char* name) { EXPECT_TRUE(SaveScreenshot(window, Screenshots() / name)); }

    // From the won first mission's game-over window through the clue screen into the next mission.
    void GoOnFromTheWonMission(const char* clueScreenshot = nullptr) {
        ClickAt(kClueNextButton);
        ASSERT_TRUE(WaitForPixel(kBackdropSpot, kClueBackdrop, true)) << "the clue screen comes";
        if (clueScreenshot) {
            Screenshot(clueScreenshot);
            HearTheClue();
        }
        ClickAt(kClueScreenNext);
        ASSERT_TRUE(WaitForPixel(kBackdropSpot, kClueBackdrop, false));
        ASSERT_TRUE(WaitForPixel(kLoadingTrack, kLoadingTrackColour, false)) << "the next mission starts";
        ASSERT_TRUE(WaitForPixel(kGameOverBand, kGameOverBandColour, false));
    }
    // Selects every warden, until the command bar shows: the keys do nothing while the map still loads.
    bool SelectTheWardens() {
        const auto deadline = std::chrono::steady_clock::now() + kStepTime;
        while (std::chrono::steady_clock::now() < deadline) {
            if (!PressKey(window, "ctrl+a"))
                return false;
            std::this_thread::sleep_for(1s);
            const auto pixel = WindowPixel(window, kAggressiveArrow.x, kAggressiveArrow.y);
            if (pixel && *pixel == kAggressiveArrowColour)
                return true;
        }
        return false;
    }
    // Presses the key until the game-over window shows: the keys do nothing while the map still loads.
    bool PressUntilTheMissionEnds(const char* key) {
        const auto deadline = std::chrono::steady_clock::now() + kStepTime;
        while (std::chrono::steady_clock::now() < deadline) {
            if (!PressKey(window, key))
                return false;
            for (int poll = 0; poll < 15; ++poll) {
                const auto pixel = WindowPixel(window, kGameOverBand.x, kGameOverBand.y);
                if (pixel && *pixel == kGameOverBandColour)
                    return true;
                std::this_thread::sleep_for(200ms);
            }
        }
        return false;
    }
    // Wins the mission with the win key once the wardens answer to the keys: the flow after a win is
    // what this test follows; the missions' tests play their fights with the ticks turned by the test.
    bool WinTheFirstMission() { return SelectTheWardens() && PressUntilTheMissionEnds("ctrl+shift+F4"); }
    // Sounds the retreat until the mission is lost.
    bool LoseTheMission() { return PressUntilTheMissionEnds("shift+KP_0"); }

    ScratchFolder scratch;
    PlayProgram program{BuiltProgram(), Home()};
    unsigned long window = 0;
};

TEST_F(MissionFlow, AWonMissionLeadsThroughTheSummaryAndTheClueToTheNextAndALostOneIsPlayedAgain) {
    ASSERT_TRUE(WaitForPixel(kLoadingTrack, kLoadingTrackColour, true) &&
                WaitForPixel(kLoadingTrack, kLoadingTrackColour, false));
    ASSERT_TRUE(WinTheFirstMission()) << "the gate is held once the lamps are lit";
    std::this_thread::sleep_for(1s);
    Screenshot("play-mission-won.png");

    ClickAt(kSummaryButton);
    Screenshot("play-mission-summary.png");
    ClickAt(kSummaryClose);

    GoOnFromTheWonMission("play-mission-clue.png");
    if (HasFatalFailure())
        return;
    std::this_thread::sleep_for(3s);
    Screenshot("play-mission-next.png");

    ASSERT_TRUE(PressKey(window, "shift+KP_0"));
    ASSERT_TRUE(WaitForPixel(kGameOverBand, kGameOverBandColour, true)) << "the retreat ends the mission";
    std::this_thread::sleep_for(1s);
    Screenshot("play-mission-lost.png");

    ClickAt(kPlayAgainButton);
    ASSERT_TRUE(WaitForPixel(kGameOverBand, kGameOverBandColour, false)) << "the same mission again";
    std::this_thread::sleep_for(5s);
    Screenshot("play-mission-again.png");

    // The log is complete once the program has ended.
    ASSERT_TRUE(CloseWindow(window));
    EXPECT_EQ(program.WaitForExit(kEndTime), 0);
    window = 0;
    // The win key ends the first mission without its script, which logs only the lost one.
    EXPECT_EQ(LogCount(": Lose <SPCH>"), 1u);
    EXPECT_EQ(LogCount(kNextMissionHint), 2u) << "the second mission, then the same again";
    EXPECT_EQ(LogCount("refused"), 0u) << "every game listens on the same port";
}

// Ten changes of game: the won first mission for the next, then nine times the lost one for the same
// again. The process's resident size is read at the game-over window of the first game after a change
// and at that of the tenth, the same state of the same mission. A game's worth is what the process grew
// by from its window's first appearance to the first of those readings; the nine changes between them
// must add less than that. No window of an old game stays: the display holds as many top-level windows
// after the tenth change as after the first, and the picture of the tenth shows the game itself.
TEST_F(MissionFlow, TenChangesOfGameKeepTheMemoryAndTheWindowsOfOne) {
    constexpr int kChanges = 10;
    const auto atStart = program.ResidentBytes();
    ASSERT_TRUE(atStart);
    ASSERT_TRUE(WinTheFirstMission()) << "the first mission is won";
    GoOnFromTheWonMission();
    if (HasFatalFailure())
        return;

    std::optional<uint64_t> afterFirst, afterLast;
    size_t windowsAfterFirst = 0;
    for (int change = 1; change <= kChanges; ++change) {
        if (change > 1) {
            ClickAt(kPlayAgainButton);
            ASSERT_TRUE(WaitForPixel(kGameOverBand, kGameOverBandColour, false)) << "change " << change;
            ASSERT_TRUE(WaitForPixel(kBackdropSpot, kClueBackdrop, false)) << "change " << change;
        }
        ASSERT_TRUE(LoseTheMission()) << "change " << change;
        std::this_thread::sleep_for(1s);
        const auto resident = program.ResidentBytes();
        ASSERT_TRUE(resident);
        std::printf("change %d: resident %.1f MB, %zu top-level windows\n", change, *resident / 1048576.0,
                    CountTopLevelWindows());
        if (change == 1) {
            afterFirst = resident;
            windowsAfterFirst = CountTopLevelWindows();
        }
        afterLast = resident;
        EXPECT_EQ(FindWindows(kMainWindowTitle, 1s).size(), 1u) << "change " << change;
    }
    Screenshot("play-mission-tenth.png");
    EXPECT_EQ(CountTopLevelWindows(), windowsAfterFirst);
    const int64_t gameWorth = static_cast<int64_t>(*afterFirst) - static_cast<int64_t>(*atStart);
    const int64_t growth = static_cast<int64_t>(*afterLast) - static_cast<int64_t>(*afterFirst);
    std::printf("a game's worth %.1f MB; nine changes added %.1f MB\n", gameWorth / 1048576.0,
                growth / 1048576.0);
    EXPECT_GT(gameWorth, 0);
    // A sanitizer build keeps freed memory in quarantine, so its size says nothing of leaks; its leak
    // check at exit speaks instead.
    if (!kAddressSanitizer) {
        EXPECT_LT(growth, gameWorth);
    }

    ASSERT_TRUE(CloseWindow(window));
    EXPECT_EQ(program.WaitForExit(kEndTime), 0) << "a sanitizer build finds no leak at exit";
    window = 0;
    EXPECT_EQ(LogCount(": Lose <SPCH>"), static_cast<size_t>(kChanges));
    EXPECT_EQ(LogCount(kNextMissionHint), static_cast<size_t>(kChanges)) << "every change started the game";
}

} // namespace
} // namespace Tests
