// The cinematics: the file's clips, ranges, buttons and actions, and the shipped intro, which a click
// skips and which ends by itself, both times opening the main menu.
#include "Game/Client/View/clCinematicClip.h"
#include "Game/Client/View/clRendererVideo.h"

#include "../App/EngineOnDisplay.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Core/wkCore.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Stockpile/Folders.h"
#include "Tests/Engine/Graphics/Screenshot.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"
#include "Tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace Tests {
namespace {

TEST(CinematicFile, TakesItsDefaultsClampsButtonsAndLeavesOutWhatLacksAName) {
    kaArray<clCinematicClip> clips;
    ASSERT_TRUE(ParseCinematicClips(R"(<any>
        <clip video="v.avi"><range name="lost"/></clip>
        <clip name="a" video="a.avi" stage="intro" external_sound="a.ogg">
            <range start="3"/>
            <range name="r" start="10" next="go">
                <button onpress="go"/>
                <button onrelease="stop" x1="-0.5" y1="0.25" x2="2" y2="0.75"/>
            </range>
            <range name="l" start="5" end="40" loopfrom="20" loop="1"/>
            <action name="go" type="switch" clip="b" range="x" seamless="1"/>
            <action name="untyped"/>
            <action name="stop" type="exit_game"/>
        </clip>
        <clip name="b"/>
    </any>)",
                                    clips));
    // One of three clips is left: the first has no name, with its range "lost" going too, and "b"
    // has no video.
    ASSERT_EQ(clips.GetCount(), 1u);
    const clCinematicClip& clip = clips[0];
    EXPECT_EQ(clip.stage, "intro");
    EXPECT_EQ(clip.externalSound, "a.ogg");

    // The range with only a start is left out for want of a name, so "r" comes first and "l"
    // second.
    ASSERT_EQ(clip.ranges.GetCount(), 2u);
    const clCinematicRange& r = clip.ranges[0];
    EXPECT_EQ(r.end, 10) << "the end defaults to the start";
    // Without a loopfrom the loop point is the start as well, 10, whereas "l" keeps the 20 given
    // inside its 5 to 40.
    EXPECT_EQ(r.loopFrom, 10);
    EXPECT_FALSE(r.loop);
    EXPECT_EQ(r.next, "go");
    EXPECT_TRUE(clip.ranges[1].loop);
    EXPECT_EQ(clip.ranges[1].loopFrom, 20);

    ASSERT_EQ(r.buttons.GetCount(), 2u);
    // A button without coordinates covers the whole picture, 0 to 1 both ways.
    const clCinematicButton& whole = r.buttons[0];
    EXPECT_TRUE(whole.Contains(0.0f, 0.0f) && whole.Contains(1.0f, 1.0f)) << "edges count as inside";
    // Coordinates are clamped to the picture: x from -0.5 to 2 becomes 0 to 1. The band keeps y
    // 0.25 to 0.75, so 0.25 is still inside and 0.8 is not.
    const clCinematicButton& band = r.buttons[1];
    EXPECT_EQ(band.x1, 0.0f);
    EXPECT_EQ(band.x2, 1.0f);
    EXPECT_TRUE(band.Contains(0.5f, 0.25f));
    EXPECT_FALSE(band.Contains(0.5f, 0.8f));

    ASSERT_EQ(clip.actions.GetCount(), 2u);
    const clCinematicAction* go = clip.FindAction("go");
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->seamless);
    // The target is kept as a bare name, even though clip "b" itself was left out: reading the
    // file does not check where a switch leads.
    EXPECT_EQ(go->clip, "b");
    EXPECT_EQ(go->range, "x");
    EXPECT_EQ(clip.FindAction("untyped"), nullptr);
}

TEST(CinematicFile, TextThatDoesNotParseGivesNoClips) {
    kaArray<clCinematicClip> clips;
    EXPECT_FALSE(ParseCinematicClips("<clip name=", clips));
    EXPECT_TRUE(clips.IsEmpty());
}

// The engine's data with a cinematic file of the test's own over the colour steps video: 10 frames a
// second, red for frames 0 to 9, green to 19, blue to 29.
class CinematicClips : public testing::Test {
protected:
    // Builds a data folder that looks like the engine's but has the test's own cinematic file.
    // Everything except "video" is linked. That one is made as a real folder, because writing
    // through a link would change the engine's own data.
    void Start(const std::string& cinematic) {
        std::string error;
        ASSERT_TRUE(EnsureDisplay(error)) << error;
        for (const auto& entry : std::filesystem::directory_iterator(Folders::DataFolder()))
            if (entry.path().filename() != "video")
                std::filesystem::create_directory_symlink(entry.path(),
                                                          data.Path() / entry.path().filename());
        std::filesystem::create_directories(data.Path() / "video");
        std::filesystem::copy_file(Folders::DataFolder() / "video" / "colour_steps.avi",
                                   data.Path() / "video" / "colour_steps.avi");
        data.Write("video/cinematic.XML", cinematic);
        core = std::make_unique<wkCore>(wkCore::Folders{data.Path(), Folders::UserFolder()});
        g_core = core.get();
        ASSERT_NE(core->CreateGraphicsDevice(wkDeviceSettings{1024, 768, false, true}, error), nullptr)
            << error;
        ASSERT_TRUE(core->InitMouse());
        // From here on time stands still unless a test advances it, so each frame of the video is
        // reached on a known update.
        core->GetTimer()->Hold();
        application = std::make_unique<clMain>("");
        g_main = application.get();
        video = std::make_unique<clRendererVideo>("test", application.get());
    }
    void TearDown() override {
        // The video renderer was made with the application's pointer, so it goes before it. The
        // core is left to the member's own destruction, after this.
        video.reset();
        g_main = nullptr;
        application.reset();
        g_core = nullptr;
    }

    // Updates a tenth of a second apart while they go on and the condition does not hold; whether it
    // came to hold.
    template <typename Condition>
    bool UpdatesUntil(Condition condition, double seconds) {
        // The condition is tested before each update and once more when an update ends the
        // program, so a change made by that last update still counts. The result is false both
        // when time runs out and when the program ends without the condition.
        for (double elapsed = 0.0; elapsed <= seconds; elapsed += 0.1) {
            if (condition())
                return true;
            if (!video->Update())
                return condition();
            core->GetTimer()->Advance(0.1);
        }
        return false;
    }

    // Only queues a press at a window pixel; the buttons react at the next Update. They work in
    // fractions of the picture, so x 100 of 1024 is about 0.1.
    void Click(int x, int y) {
        core->GetMouse()->OnMouseMove(x, y, 0);
        core->GetMouse()->OnMouseEvent(MouseLeftDown, 0);
    }

    // Declared before the core and so destroyed after it: the folder outlasts the engine that
    // reads from it.
    ScratchFolder data;
    std::unique_ptr<wkCore> core;
    std::unique_ptr<clMain> application;
    std::unique_ptr<clRendererVideo> video;
};

// The stage "test" starts the first clip of that stage. Its first range loops the red second; of its
// buttons the first names no action, the second (the left half) arms a seamless switch to the green
// range, the third quits.
constexpr const char* kColourClips = R"(<cinematic>
    <clip name="other" video="video/colour_steps.avi" stage="intro"/>
    <clip name="steps" video="video/colour_steps.avi" stage="test">
        <range name="red" start="0" end="9" loop="1">
            <button onpress="nothing"/>
            <button onpress="toGreen" x2="0.5"/>
            <button onpress="quit"/>
        </range>
        <range name="green" start="10" end="19" next="toBlue"/>
        <range name="blue" start="20" end="29" next="missing"/>
        <action name="toGreen" type="switch" clip="steps" range="green" seamless="1"/>
        <action name="toBlue" type="switch" clip="steps" range="blue"/>
        <action name="quit" type="exit_game"/>
    </clip>
    <clip name="later" video="video/colour_steps.avi" stage="test"/>
</cinematic>)";

TEST_F(CinematicClips, ASeamlessSwitchWaitsForTheLoopsEndAndARangeWhoseNextIsMissingEndsTheProgram) {
    Start(kColourClips);
    // Clip 0 belongs to another stage and "later" comes second in this one, so "steps", at index
    // 1, is the one started.
    ASSERT_EQ(video->GetCurrentClip(), 1);
    ASSERT_EQ(video->GetCurrentRange(), 0);
    // Red lasts 10 frames, one second, so 2.5 seconds take it past its end twice.
    EXPECT_FALSE(UpdatesUntil([&] { return video->GetCurrentRange() != 0; }, 2.5)) << "red loops";

    // At about 0.1 of the width all three buttons contain the click. The first is passed over
    // because its action does not exist, and the second takes it before the one that quits.
    Click(100, 300);
    ASSERT_TRUE(video->Update());
    EXPECT_EQ(video->GetCurrentRange(), 0) << "armed, not yet switched";
    // The switch comes when the running loop ends, at most a second away; 1.5 leaves room for it.
    EXPECT_TRUE(UpdatesUntil([&] { return video->GetCurrentRange() == 1; }, 1.5));
    EXPECT_TRUE(UpdatesUntil([&] { return video->GetCurrentRange() == 2; }, 1.5)) << "green goes on to blue";
    EXPECT_TRUE(video->Update());
    bool ended = false;
    // Blue also lasts a second and the loop allows 1.5. With no action to go on to, Update returns
    // false at its end.
    for (int frame = 0; frame < 15 && !ended; ++frame) {
        core->GetTimer()->Advance(0.1);
        ended = !video->Update();
    }
    EXPECT_TRUE(ended) << "blue's next names no action";
}

TEST_F(CinematicClips, AClickOnTheRightHalfFallsThroughToTheButtonThatQuits) {
    Start(kColourClips);
    // About 0.88 of the width lies beyond the 0.5 where the second button ends, so the third is
    // reached and its action takes effect in the same update.
    Click(900, 300);
    EXPECT_FALSE(video->Update());
}

class Intro : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Tests::OpenEngine(core, device, kWidth, kHeight));
        application = std::make_unique<clMain>("");
        g_main = application.get();
        ASSERT_TRUE(application->Initialize(device->GetPresentationWindow()));
        core->GetTimer()->Hold();
        ASSERT_TRUE(application->SetRenderer(clMain::RendererVideo, "intro"));
        // SetRenderer only makes a request; the update carries it out, which is why the renderer
        // type is checked after it.
        ASSERT_TRUE(application->Update());
        ASSERT_EQ(application->GetRendererType(), clMain::RendererVideo);
    }
    void TearDown() override {
        g_main = nullptr;
        application.reset();
        g_core = nullptr;
    }

    // Frames a tenth of a second apart until the main menu is requested; the seconds that took, or
    // -1 after `seconds`.
    double SecondsUntilTheMenu(double seconds) {
        // The menu is looked for before each frame, so the result counts the frames already run,
        // and 0 means that it was requested before the first.
        for (double elapsed = 0.0; elapsed <= seconds; elapsed += kFrame) {
            if (application->GetPendingRendererType() == clMain::RendererInterface)
                return elapsed;
            EXPECT_TRUE(application->Update());
            core->GetTimer()->Advance(kFrame);
        }
        return -1.0;
    }

    // The frame on screen, kept in the build folder's screenshots.
    std::vector<uint8_t> Screenshot(const std::string& name) {
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(device->ReadPixels(rgba));
        Tests::SaveScreenshot(name, rgba, kWidth, kHeight);
        return rgba;
    }

    // Sums red, green and blue, 0 to 765, and leaves out alpha. Pixels lie row by row in four
    // bytes each: x 512, y 10 starts at (10 * 1024 + 512) * 4 = 43008.
    static int Brightness(const std::vector<uint8_t>& rgba, uint32_t x, uint32_t y) {
        const size_t at = (static_cast<size_t>(y) * kWidth + x) * 4;
        return rgba[at] + rgba[at + 1] + rgba[at + 2];
    }

    static constexpr uint32_t kWidth = 1024;
    static constexpr uint32_t kHeight = 768;
    static constexpr double kFrame = 0.1;
    std::unique_ptr<wkCore> core;
    wkIGraphicsDevice* device = nullptr;
    std::unique_ptr<clMain> application;
};

TEST_F(Intro, EndsByItselfWithinEightSecondsAndOpensTheMainMenu) {
    const double seconds = SecondsUntilTheMenu(10.0);
    // A menu that never comes gives -1 and fails here, not at the upper limit.
    EXPECT_GT(seconds, 4.0) << "the intro plays";
    EXPECT_LE(seconds, 8.0);
    EXPECT_TRUE(application->IsMainMenuShown());
}

TEST_F(Intro, ItsWideFramesFillTheScreensWidthBetweenBlackBars) {
    // The intro must still be running when the picture is taken, and 3.5 seconds lie below the 4
    // it is known to exceed.
    ASSERT_EQ(SecondsUntilTheMenu(3.5), -1.0);
    const auto picture = Screenshot("intro");
    // 16:9 on 4:3: the picture is 576 pixels high, so the bars are 96 pixels each.
    for (uint32_t y : {10u, 90u, 678u, 760u})
        EXPECT_EQ(Brightness(picture, 512, y), 0) << y;
    // The bars take rows 0 to 95 and 672 to 767, so rows 250 and 600 lie inside the picture. Two
    // points are added up so that one dark spot does not fail the test.
    EXPECT_GT(Brightness(picture, 512, 250) + Brightness(picture, 300, 600), 60);
}

TEST_F(Intro, AClickAnywhereSkipsItAtOnce) {
    // The intro runs for a second first, so it is a playing video that the click ends.
    ASSERT_EQ(SecondsUntilTheMenu(1.0), -1.0);
    core->GetMouse()->OnMouseMove(900, 100, 0);
    core->GetMouse()->OnMouseEvent(MouseLeftDown, 0);
    // The first look finds nothing, one update takes the click, and the second look finds the menu
    // requested after exactly one frame.
    EXPECT_EQ(SecondsUntilTheMenu(kFrame), kFrame);
    EXPECT_TRUE(application->IsMainMenuShown());
    // Up to here the menu was only pending; these updates make it the current renderer and give it
    // frames to draw before the picture is taken.
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(application->Update());
        core->GetTimer()->Advance(kFrame);
    }
    EXPECT_EQ(application->GetRendererType(), clMain::RendererInterface);
    const auto menu = Screenshot("main_menu");
    EXPECT_EQ(Brightness(menu, 512, 10), 0) << "the background video's bar";
}

} // namespace
} // namespace Tests
