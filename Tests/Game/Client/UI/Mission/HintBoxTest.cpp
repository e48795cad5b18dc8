// The hint box of the in-game layout: its control characters, its queue behind a sticky hint, its fade,
// its voice and the way each hint is closed, as the server hears of them.
#include "MissionFixture.h"

#include "Engine/Api/wkISound.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Mission/HintBox.h"
#include "Stockpile/CfgVar.h"

// The setting is global and outlives the fixture, so the test that switches it off has to switch
// it on again at its end.
extern Cfg::Var<bool> g_hints_enabled;

namespace Tests {
namespace {

using WK_UI::HintBox;

constexpr uint8_t kClosed = HintBox::kClosedEvent;
constexpr uint8_t kClosedAlt = HintBox::kClosedAltEvent;
constexpr const char* kVoice = "hint_lantern_gate_1";

// Drives the hint box through Show, button clicks and simulated frames, then reads the outcome in
// the window's children, the events for the server and the list of active hints. Time adds up over
// the frames of a test, so an expected alpha depends on the frames that ran before it.
class Hints : public MissionFixture {
protected:
    HintBox& Box() { return *Interface().GetHintBox(); }
    // The window that shows the hints: the registered one until the first hint.
    WK_UI::IWindow& Window() {
        // Before the first hint there is no current window and the registered one stands in. One
        // of the two must exist, for the result is dereferenced.
        WK_UI::IWindow* current = Box().GetCurrentWindow();
        return current ? *current : *Box().GetRegisteredWindow();
    }
    WK_UI::IWindow& Child(uint32_t index) { return *Window().GetChild(index); }
    bool ChildShown(uint32_t index) { return Shown(Child(index)); }
    std::string Text() { return Child(1).GetText(); }
    // The alpha is the top byte of the colour, so 0x80FFFFFF reads as 128. The fade checks compare
    // it with 255 times the share of the fade still to come.
    uint32_t Alpha() { return Child(1).GetTextColor() >> 24; }
    // Keeps the code of whatever event arrives, unfiltered, so a test that expects exactly
    // {kClosed} also fails on a second or a foreign event.
    std::vector<uint8_t> Closes() {
        std::vector<uint8_t> codes;
        for (const ClientEvent& event : TakeClientEvents())
            codes.push_back(event.code);
        return codes;
    }
    wkISound* Voice() { return Session().GetChannelSound(); }
};

// The expected rows fix the order in which the trailing characters are tested: '$' before '%', and
// '%' before '@'. So "%$" loses both, while in "$%" only the '%' goes and the '$' stays in the
// shown text.
TEST_F(Hints, TheTrailingControlCharactersSetTheTimeTheFadeAndTheButtons) {
    struct Case {
        const char* text;
        const char* shown;
        // Counted in tenths of a second, one for each character of the raw text, control
        // characters included: "Go on.@%" gives 8. The exceptions are '#', which gives 10000, and
        // '$' without a voice, which counts the stripped text.
        uint32_t length;
        uint32_t fade;
        bool sticky;
        // Children 2, 3, 4, 5, 7, 8, 9.
        std::array<bool, 7> children;
    };
    const Case cases[] = {
        {"Go on.", "Go on.", 6, 5000, false, {true, true, true, true, false, false, false}},
        {"Go on.@%", "Go on.", 8, 200, false, {false, false, true, true, false, false, false}},
        {"Go on.]", "Go on.", 7, 5000, false, {true, true, false, true, true, false, false}},
        {"Go on.}", "Go on.", 7, 5000, false, {true, true, false, true, true, false, true}},
        {"Go on.[", "Go on.", 7, 5000, false, {true, true, true, false, false, true, false}},
        {"Go on.#", "Go on.", 10000, 5000, false, {true, true, true, true, false, false, false}},
        {"Go on.%$", "Go on.", 6, 200, false, {true, true, true, true, false, false, false}},
        {"Go on.$%", "Go on.$", 8, 200, false, {true, true, true, true, false, false, false}},
        // The tests stop once the text is empty: the raw count stays.
        {"@%", "", 2, 200, false, {false, false, true, true, false, false, false}},
        // '^' applies before the text is empty; without a voice '$' then times it by the text.
        {"^$", "", 0, 5000, true, {true, true, true, true, false, false, false}},
    };
    // children[i] belongs to the child numbered kChildren[i], so the two lists must change
    // together.
    constexpr uint32_t kChildren[] = {2, 3, 4, 5, 7, 8, 9};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts each row from an empty box. After a sticky row the next Show would only queue its
        // hint, and the checks would read the old one.
        Box().Clear();
        Box().Show(c.text, 61010, "", false);
        EXPECT_TRUE(Shown(Window()));
        EXPECT_EQ(Text(), c.shown);
        EXPECT_EQ(Box().GetLength(), c.length);
        EXPECT_EQ(Box().GetFadeTime(), c.fade);
        EXPECT_EQ(Box().IsSticky(), c.sticky);
        for (size_t i = 0; i < std::size(kChildren); ++i)
            EXPECT_EQ(ChildShown(kChildren[i]), c.children[i]) << "child " << kChildren[i];
    }
}

TEST_F(Hints, APlainHintStaysItsTimeThenFadesAndClosesAsIfThePlayerHadClosedIt) {
    Box().Show("Ten chars.", 61011, "", false); // 10 characters: 1000 ms, then 5000 ms of fade
    EXPECT_EQ(TakeActiveHints(), (std::vector<uint32_t>{61011}));
    Frames(1, 1000);
    EXPECT_EQ(Alpha(), 255u);
    // Halfway through the 5000 ms fade: 255 * 0.5 = 127.5, hence 128 with a tolerance of 2.
    Frames(1, 2500);
    EXPECT_NEAR(static_cast<double>(Alpha()), 128.0, 2.0);
    EXPECT_TRUE(Shown(Window()));
    // 2500 + 2600 = 5100 ms of fade, just past the 5000 that the hint has.
    Frames(1, 2600);
    EXPECT_FALSE(Shown(Window()));
    EXPECT_EQ(Closes(), (std::vector<uint8_t>{kClosed}));
    EXPECT_TRUE(TakeActiveHints().empty()) << "nothing on screen any more";
}

TEST_F(Hints, HintsBehindAStickyOneWaitInOrderAndEachShowsWhenThePlayerClosesTheOneBefore) {
    Box().Show("Hold the street.^", 1, "", false);
    // Each text is a temporary that dies with its statement, so the queue needs a copy of its own
    // for the later clicks to show the right words.
    for (int32_t id : {2, 3, 4})
        Box().Show(("Hint " + std::to_string(id) + ".").c_str(), id, "", false);
    EXPECT_EQ(Text(), "Hold the street.");
    EXPECT_EQ(TakeActiveHints(), (std::vector<uint32_t>{1, 2, 3, 4}));
    // Far beyond a plain hint's time, yet only a tenth of the 1000000 ms that the release of a
    // sticky hint is given in the next test.
    Frames(1, 100000);
    EXPECT_EQ(Text(), "Hold the street.") << "a sticky hint does not fade";

    ASSERT_TRUE(Click(Control("HintNext")));
    EXPECT_EQ(Text(), "Hint 2.");
    EXPECT_EQ(TakeActiveHints(), (std::vector<uint32_t>{2, 3, 4}));
    ASSERT_TRUE(Click(Control("HintNext")));
    EXPECT_EQ(Text(), "Hint 3.");
    ASSERT_TRUE(Click(Control("HintSkip")));
    EXPECT_EQ(Text(), "Hint 4.");
    EXPECT_TRUE(Closes().empty()) << "moving on to a waiting hint tells the server nothing";

    // Nothing waits any more, so this click closes the box. The code tells the buttons apart:
    // HintSkip gives kClosedAlt, where HintNext gives kClosed.
    ASSERT_TRUE(Click(Control("HintSkip")));
    EXPECT_FALSE(Shown(Window()));
    EXPECT_EQ(Closes(), (std::vector<uint8_t>{kClosedAlt}));
    EXPECT_TRUE(TakeActiveHints().empty());
}

TEST_F(Hints, ANewHintReplacesAPlainOneAtOnceAndAReleasedStickyOneWhenItsTimeIsOver) {
    Box().Show("First.", 1, "", false);
    Box().Show("Second.", 2, "", false);
    EXPECT_EQ(Text(), "Second.");
    EXPECT_TRUE(Closes().empty());

    Box().Show("Stay.^", 3, "", false);
    Box().Show("Waiting.", 4, "", false);
    EXPECT_EQ(Text(), "Stay.");
    // One frame that covers 1000000 ms of holding, the 5000 ms fade and 1 ms to get past its end.
    Frames(1, 1000000 + 5001);
    EXPECT_EQ(Text(), "Waiting.") << "the released sticky hint gives way to the waiting one";
}

TEST_F(Hints, ClosingAStickyHintWithNothingWaitingLetsTheNextHintShowAtOnce) {
    Box().Show("Stay.^", 1, "", false);
    ASSERT_TRUE(Click(Control("HintNext")));
    EXPECT_FALSE(Shown(Window()));
    EXPECT_EQ(Closes(), (std::vector<uint8_t>{kClosed}));

    // Were the box still held as sticky after the click, this hint would land in the queue instead
    // of on the screen.
    Box().Show("Next one.", 2, "", false);
    EXPECT_TRUE(Shown(Window()));
    EXPECT_EQ(Text(), "Next one.");
    EXPECT_TRUE(Box().GetQueue().empty());
}

TEST_F(Hints, TheVoiceSpeaksOnTheHintChannelAndAVoiceTimedHintFadesOnceItHasEnded) {
    // 61 characters: 6100 ms by the text, shortened to the voice once it has ended.
    Box().Show("Listen to the captain, and hold the street until the lamps.$", 7, kVoice, false);
    ASSERT_NE(Voice(), nullptr);
    EXPECT_TRUE(Voice()->IsPlaying());
    EXPECT_EQ(Box().GetSoundName(), kVoice);
    Frames(1, 2000);
    EXPECT_EQ(Alpha(), 255u);
    EXPECT_FLOAT_EQ(Voice()->GetVolume(), 1.0f);

    // Stands in for the voice reaching its end. The box notices at the next frame, and the fade
    // counts from there.
    Voice()->Stop();
    Frames(1, 100); // found ended at 2100 ms
    Frames(1, 2600);
    // 2600 of the 5000 ms are gone, so 48 percent of 255 is left, about 122.
    EXPECT_NEAR(static_cast<double>(Alpha()), 255.0 * (1.0 - 2600.0 / 5000.0), 2.0);
    Frames(1, 2500);
    EXPECT_FALSE(Shown(Window()));
    EXPECT_EQ(Closes(), (std::vector<uint8_t>{kClosed}));
}

TEST_F(Hints, TheVoiceFollowsTheFadeAndStopsWithTheHintThatEndsBeforeIt) {
    // With a voice that plays, the raw count of 4 stands, the '$' included. In the next test the
    // voice cannot play, and "Quiet.$" counts 6 instead of 7.
    Box().Show("Hi.$", 7, kVoice, false); // 400 ms, then the fade, however long the voice
    Frames(1, 400 + 2500);
    ASSERT_NE(Voice(), nullptr);
    ASSERT_TRUE(Voice()->IsPlaying());
    EXPECT_NEAR(Voice()->GetVolume(), 0.5f, 0.01f);
    Frames(1, 2501);
    EXPECT_FALSE(Shown(Window()));
    EXPECT_FALSE(Voice()->IsPlaying());

    Box().Show("Again.", 8, kVoice, false);
    // Silenced first, so that a playing voice after the click can only come from the button.
    Voice()->Stop();
    ASSERT_TRUE(Click(Control("HintVoice")));
    EXPECT_TRUE(Voice()->IsPlaying()) << "the voice-over once more";
}

TEST_F(Hints, AVoiceThatCannotPlayTimesTheHintByItsText) {
    Box().Show("Quiet.$", 7, "no_such_voice", false);
    EXPECT_EQ(Box().GetLength(), 6u);
    Frames(1, 600 + 5001);
    EXPECT_FALSE(Shown(Window()));
}

TEST_F(Hints, WithHintsOffAHintRunsUnseenOutsideTheTutorial) {
    g_hints_enabled.Set(false);
    Box().Show("Unseen.", 1, "", false);
    // Still within the hint's 700 ms, so the zero alpha comes from the setting and not from a
    // finished fade.
    Frames(1, 100);
    EXPECT_EQ(Alpha(), 0u);
    Frames(1, 700 + 5000);
    EXPECT_FALSE(Shown(Window()));
    EXPECT_EQ(Closes(), (std::vector<uint8_t>{kClosed}));

    // The setting is still off here, which is what makes the full alpha of the tutorial's hint
    // telling.
    EnterMission("lantern_quarter.xml");
    Box().Show("Seen.", 1, "", false);
    Frames(1, 100);
    EXPECT_EQ(Alpha(), 255u) << "the tutorial's hints always show";
    // The checks above are EXPECTs, which carry on after a failure, so a failed one does not leave
    // the setting off.
    g_hints_enabled.Set(true);
}

TEST_F(Hints, TheScreenFadeOfATransitionTakesTheBoxAndItsQueueAwaySilently) {
    Box().Show("Stay.^", 1, "", false);
    Box().Show("Waiting.", 2, "", false);
    application->ScheduleTransition("menu");
    // A sticky hint does not fade by itself this early, so the falling alpha comes from the
    // transition.
    Frames(1, 1000);
    EXPECT_NEAR(static_cast<double>(Alpha()), 127.0, 3.0);
    Frames(2, 1100);
    EXPECT_FALSE(Shown(Window()));
    EXPECT_TRUE(Box().GetQueue().empty());
    EXPECT_TRUE(Closes().empty());
}

TEST_F(Hints, TheTutorialsOwnHintBoxTakesTheHintsInATutorialMission) {
    EXPECT_EQ(Box().GetRegisteredWindow(), &Control("HintBox"));
    EnterMission("lantern_quarter.xml");
    EXPECT_EQ(Box().GetRegisteredWindow(), &Control("TutorialHintBox"));
}

TEST_F(Hints, AHintOfTheCatalogueComesThroughTheSession) {
    Session().ShowMessage(61012, true, NetPoint::None());
    EXPECT_TRUE(Shown(Window()));
    EXPECT_EQ(Text(), "If the gate cannot be held, Shift and keypad 0 sound the retreat.");
    EXPECT_FALSE(ChildShown(4)) << "']' leaves only the close button";
    EXPECT_TRUE(ChildShown(7));
}

// Long hints wrap inside their text box, so no line may run under the small close button.
TEST_F(Hints, TheTextOfEitherBoxKeepsClearOfItsCloseButton) {
    for (const char* name : {"HintBox", "TutorialHintBox"}) {
        WK_UI::IWindow& box = Control(name);
        const WK_UI::Rect text = box.FindChild("HintText")->GetScreenRect();
        const WK_UI::Rect close = box.FindChild("HintDismiss")->GetScreenRect();
        // The right edge of the text may touch the left edge of the button but not pass it.
        EXPECT_LE(text.x + text.width, close.x) << name;
        // Without this lower bound a text box shrunk to nothing would pass the check above.
        EXPECT_GT(text.width, 300) << name << ": the text keeps room for its words";
    }
}

} // namespace
} // namespace Tests
