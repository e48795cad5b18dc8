// The shipped keys for real: the program on the test's display in the test map, and key events that
// the X server sends it. Each step keeps a screenshot in bin/screenshots.
#include "Tests/Engine/Graphics/VirtualDisplay.h"
#include "Tests/Play/PlayProgram.h"
#include "Tests/Support/PrivateNetwork.h"
#include "Tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace Tests {
namespace {

using namespace std::chrono_literals;

const bool privateNetwork = UsePrivateNetwork();

constexpr auto kStartTime = 30s;
constexpr auto kEndTime = 30s;
// Software drawing under load is slow; a key's effect may take this long to show.
constexpr auto kStepTime = 60s;

// The loading screen's panel, below the left end of its bar.
constexpr int32_t kLoadingTrackX = 200, kLoadingTrackY = 720;
constexpr uint32_t kLoadingTrackColour = 0x1E252D;
// The world between the head-up display's bars, in window pixels.
constexpr int32_t kWorldX = 100, kWorldY = 80, kWorldWidth = 600, kWorldHeight = 400;

// Rain or snow lightens at least this share of the world: drops and flakes of a few pixels each.
constexpr double kWeatherShare = 0.0015;

std::filesystem::path Screenshots() {
    return BuiltProgram().parent_path() / "screenshots";
}

// The share of the world's pixels whose red, green and blue are alike.
double GreyShare(const Picture& picture) {
    int64_t grey = 0;
    for (int32_t y = kWorldY; y < kWorldY + kWorldHeight; ++y)
        for (int32_t x = kWorldX; x < kWorldX + kWorldWidth; ++x) {
            const uint32_t p = picture.At(x, y);
            const int r = static_cast<int>(p >> 16 & 0xFF), g = static_cast<int>(p >> 8 & 0xFF),
                      b = static_cast<int>(p & 0xFF);
            grey += std::abs(r - g) <= 3 && std::abs(g - b) <= 3;
        }
    return static_cast<double>(grey) / (static_cast<double>(kWorldWidth) * kWorldHeight);
}

// The share of the world's pixels that are lighter than in `before` in each of red, green and blue:
// drops and flakes over the ground.
double LighterShare(const Picture& picture, const Picture& before) {
    constexpr int kLighter = 16;
    int64_t lighter = 0;
    for (int32_t y = kWorldY; y < kWorldY + kWorldHeight; ++y)
        for (int32_t x = kWorldX; x < kWorldX + kWorldWidth; ++x) {
            const uint32_t now = picture.At(x, y), then = before.At(x, y);
            bool all = true;
            for (const int shift : {16, 8, 0})
                all = all && static_cast<int>(now >> shift & 0xFF) - static_cast<int>(then >> shift & 0xFF) >
                                 kLighter;
            lighter += all;
        }
    return static_cast<double>(lighter) / (static_cast<double>(kWorldWidth) * kWorldHeight);
}

class Keys : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(EnsureDisplay(error)) << error;
        const auto folder = Home() / "Documents" / "Sablecrest";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "user.cfg", std::ios::binary)
            << "cfg.cl_skip_main_menu = \"true\"\r\ncfg.cl_map_name = \"test.xml\"\r\n";
        ASSERT_TRUE(program.Start());
        const auto windows = FindWindows(kMainWindowTitle, kStartTime);
        ASSERT_EQ(windows.size(), 1u);
        window = windows[0];
        ASSERT_TRUE(WaitForPixel(kLoadingTrackColour, true) && WaitForPixel(kLoadingTrackColour, false))
            << "the loading screen never came and went";
        ASSERT_TRUE(WaitUntilSteady()) << "the view never settled after the loading screen";
    }
    void TearDown() override {
        if (window) {
            EXPECT_TRUE(CloseWindow(window));
            EXPECT_EQ(program.WaitForExit(kEndTime), 0);
        }
    }

    std::filesystem::path Home() const { return scratch.Path() / "home"; }

    bool WaitForPixel(uint32_t colour, bool shows) const {
        const auto deadline = std::chrono::steady_clock::now() + kStepTime;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto pixel = WindowPixel(window, kLoadingTrackX, kLoadingTrackY);
            if (pixel && (*pixel == colour) == shows)
                return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }
    // Waits until the world looks the same in two pictures a second apart: the fade from the loading
    // screen is over and the map's script has aimed the camera, which a busy machine does late.
    bool WaitUntilSteady() const {
        std::optional<Picture> last;
        const auto deadline = std::chrono::steady_clock::now() + kStepTime;
        while (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1s);
            auto picture = CaptureWindow(window);
            if (!picture || picture->width < 1024)
                continue;
            if (last && picture->Changed(*last, kWorldX, kWorldY, kWorldWidth, kWorldHeight) < 0.01)
                return true;
            last = std::move(picture);
        }
        return false;
    }
    // What the window shows once it passes the test, or none after a while.
    template <typename Shows>
    std::optional<Picture> WaitFor(Shows shows) const {
        const auto deadline = std::chrono::steady_clock::now() + kStepTime;
        while (std::chrono::steady_clock::now() < deadline) {
            if (auto picture = CaptureWindow(window); picture && picture->width >= 1024 && shows(*picture))
                return picture;
            std::this_thread::sleep_for(200ms);
        }
        return std::nullopt;
    }
    bool Press(const std::string& key) const {
        const bool sent = PressKey(window, key);
        // Apart from the next press of the same key by more than a double press.
        std::this_thread::sleep_for(400ms);
        return sent;
    }

    ScratchFolder scratch;
    PlayProgram program{BuiltProgram(), Home()};
    unsigned long window = 0;
};

TEST_F(Keys, CtrlPTurnsThePictureGreyOnItsFourthPressAndAViewKeptUnderANumpadDigitComesBack) {
    const auto colour = CaptureWindow(window);
    ASSERT_TRUE(colour);
    ASSERT_LT(GreyShare(*colour), 0.5) << "the street and its lawns have colour";
    // Off, bloom, motion blur, then grey.
    for (int press = 0; press < 4; ++press)
        ASSERT_TRUE(Press("ctrl+p"));
    const auto grey = WaitFor([](const Picture& p) { return GreyShare(p) > 0.95; });
    EXPECT_TRUE(grey) << "the fourth press shows the world in grey";
    EXPECT_TRUE(SaveScreenshot(window, Screenshots() / "play-keys-grey.png"));
    // Edges, edges over the picture, then none again.
    for (int press = 0; press < 3; ++press)
        ASSERT_TRUE(Press("ctrl+p"));
    const auto back = WaitFor([](const Picture& p) { return GreyShare(p) < 0.5; });
    ASSERT_TRUE(back) << "the seventh press takes the effects off";

    ASSERT_TRUE(Press("ctrl+KP_1"));
    ASSERT_TRUE(Press("Left"));
    ASSERT_TRUE(Press("Left"));
    const auto turned = WaitFor([&](const Picture& p) {
        return p.Changed(*back, kWorldX, kWorldY, kWorldWidth, kWorldHeight) > 0.3;
    });
    EXPECT_TRUE(turned) << "Left turns the view";
    EXPECT_TRUE(SaveScreenshot(window, Screenshots() / "play-keys-turned.png"));
    ASSERT_TRUE(Press("alt+KP_1"));
    const auto restored = WaitFor([&](const Picture& p) {
        return p.Changed(*back, kWorldX, kWorldY, kWorldWidth, kWorldHeight) < 0.1;
    });
    EXPECT_TRUE(restored) << "Alt with the digit goes back to the kept view";
}

TEST_F(Keys, ShiftWithEndAndPageDownBringsRainAndSnowAndWithHomeAndPageUpTakesThemAway) {
    const auto clear = CaptureWindow(window);
    ASSERT_TRUE(clear);
    // The share of the world that the weather lightens, a while after the key, or once it reaches
    // what the test looks for: a busy machine draws fewer frames, and the weather fades in and out.
    const auto weather = [&](const std::string& key, const char* screenshot, auto reached) {
        EXPECT_TRUE(Press(key));
        std::this_thread::sleep_for(3s);
        // The picture that reached it counts: drops and flakes come and go from one frame to the next.
        auto picture = WaitFor([&](const Picture& p) { return reached(LighterShare(p, *clear)); });
        if (!picture)
            picture = CaptureWindow(window);
        EXPECT_TRUE(SaveScreenshot(window, Screenshots() / screenshot));
        return picture ? LighterShare(*picture, *clear) : 0.0;
    };
    const auto falls = [](double share) { return share > kWeatherShare; };
    const double rain = weather("shift+End", "play-keys-rain.png", falls);
    const double afterRain =
        weather("shift+Home", "play-keys-rain-stopped.png", [&](double share) { return share < rain / 2; });
    const double snow = weather("shift+Next", "play-keys-snow.png", falls);
    const double afterSnow =
        weather("shift+Prior", "play-keys-snow-stopped.png", [&](double share) { return share < snow / 2; });
    EXPECT_GT(rain, kWeatherShare);
    EXPECT_LT(afterRain, rain / 2) << "Shift+Home stops the rain";
    EXPECT_GT(snow, kWeatherShare);
    EXPECT_LT(afterSnow, snow / 2) << "Shift+Page Up stops the snow";
}

} // namespace
} // namespace Tests
