// The message box in the main menu's layout: requests wait their turn, and the buttons and keys answer.
#include "InterfaceTest.h"

#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/UI/Dialogs/wkMessageBox.h"
#include "Game/Client/UI/Menu/Options.h"

namespace Tests {
namespace {

constexpr int32_t kEnter = 0x1C;
// The same code as the main Enter key with bit 0x80 added: 0x1C + 0x80 = 0x9C.
constexpr int32_t kKeypadEnter = 0x9C;
constexpr int32_t kEsc = 0x01;

class MessageBox : public InterfaceTest {
protected:
    MessageBox() {
        EXPECT_TRUE(menu.LoadLayout("options.xml"));
        menu.Show();
        // These are the names the tests pass to box.Show as its actions, so Runs tells which
        // answer the box gave.
        Record("Yes");
        Record("No");
    }

    WK_UI::IWindow& Home() { return Find(menu.GetWindowSet(), "MessageBox"); }
    WK_UI::IWindow& Button(const char* name) { return Find(&Home(), name); }
    std::string Text() { return Find(&Home(), "MessageBoxText").GetText(); }
    bool Up() { return Home().GetProperty(WK_UI::kPropertyVisible) == 1; }

    // Must stay above menu, which keeps its address and is destroyed first.
    WK_UI::wkMessageBox box;
    WK_UI::Options menu{&box};
};

TEST_F(MessageBox, RequestsComeOneAtATimeInTheOrderTheyWereMade) {
    box.Show("First", "Yes", "No");
    box.Show("Second", "Yes", "No");
    box.Show("Third", "Yes", "No");
    EXPECT_EQ(Text(), "First");
    // The request on screen is not counted: of three made, one is shown and two wait.
    EXPECT_EQ(box.GetPendingCount(), 2u);
    EXPECT_EQ(Manager().GetModal(), &Home());

    // Each click answers the request on screen and brings up the next one at once, so the box
    // stays visible in between. The click after the loop answers the third and finds the queue
    // empty, which also ends the modal state.
    for (const char* next : {"Second", "Third"}) {
        ASSERT_TRUE(Click(Button("MessageBoxOK")));
        EXPECT_EQ(Text(), next);
        EXPECT_TRUE(Up());
    }
    ASSERT_TRUE(Click(Button("MessageBoxOK")));
    EXPECT_FALSE(Up());
    EXPECT_FALSE(box.IsBusy());
    EXPECT_EQ(Manager().GetModal(), nullptr);
    EXPECT_EQ(Runs("Yes"), 3);
    EXPECT_EQ(Runs("No"), 0);
}

TEST_F(MessageBox, TheKeysAnswerAsTheButtonsDo) {
    struct Case {
        int32_t key;
        int yes, no;
    };
    for (const Case& key : {Case{kEnter, 1, 0}, Case{kKeypadEnter, 1, 0}, Case{kEsc, 0, 1}}) {
        // Fresh counters for each key, so the expected counts are per case and not running totals.
        Record("Yes");
        Record("No");
        box.Show("Proceed?", "Yes", "No");
        EXPECT_TRUE(Press(key.key));
        EXPECT_FALSE(Up()) << key.key;
        EXPECT_EQ(Runs("Yes"), key.yes) << key.key;
        EXPECT_EQ(Runs("No"), key.no) << key.key;
    }
    box.Show("Proceed?", "Yes", "No");
    ASSERT_TRUE(Click(Button("MessageBoxCancel")));
    // One run is left over from the Esc case, the last of the loop, and this click adds the
    // second.
    EXPECT_EQ(Runs("No"), 2);
}

TEST_F(MessageBox, AKeyEventWithoutThePressedStateAnswersNothing) {
    box.Show("Proceed?", "Yes", "No");
    for (const int32_t key : {kEnter, kKeypadEnter, kEsc}) {
        // The last argument is the bare scan code without the kKeyPressed bit, which is how a
        // release looks to OnKey. Answering on it as well would let one keystroke answer two
        // requests.
        WK_UI::Message released(WK_UI::kEventKey, Home().GetId(), 0, key);
        box.OnKey(Home(), released);
    }
    EXPECT_TRUE(Up());
    EXPECT_EQ(Runs("Yes"), 0);
    EXPECT_EQ(Runs("No"), 0);

    // The same Enter code with the bit set is an answer, which shows that the bit alone made the
    // difference above.
    WK_UI::Message pressed(WK_UI::kEventKey, Home().GetId(), 0, kEnter | WK_UI::kKeyPressed);
    box.OnKey(Home(), pressed);
    EXPECT_FALSE(Up());
    EXPECT_EQ(Runs("Yes"), 1);
}

TEST_F(MessageBox, WithoutACancelActionCancelIsOffAndEscOnlyCloses) {
    // The second pass lets the request wait behind another, because Cancel has to be set up when a
    // request comes on screen and not only when it is made.
    for (bool queued : {false, true}) {
        if (queued) {
            // Its action is not one of the recorded ones, so answering it leaves the count of Yes
            // at 0 for the check below.
            box.Show("Busy", "MessageBox.Dummy", "");
            box.Show("Notice", "Yes", "");
            ASSERT_TRUE(Click(Button("MessageBoxOK")));
        } else {
            box.Show("Notice", "Yes", "");
        }
        EXPECT_EQ(Text(), "Notice");
        EXPECT_EQ(Button("MessageBoxCancel").GetProperty(WK_UI::kPropertyEnabled), 0) << queued;
        // The key is still taken although there is no cancel action to run.
        EXPECT_TRUE(Press(kEsc));
        EXPECT_FALSE(Up());
        EXPECT_EQ(Runs("Yes"), 0);
    }
}

TEST_F(MessageBox, ARequestThatAnAnswerMakesWaitsBehindThoseAlreadyWaiting) {
    On("Again", [this](WK_UI::IWindow&, WK_UI::Message&) {
        // Runs while the box is still handling the click on "Ask", so Show is entered again from
        // inside an answer. "Waiting" is older and has to come first.
        box.Show("Made by the answer", "Yes", "");
        return 1;
    });
    box.Show("Ask", "Again", "");
    box.Show("Waiting", "Yes", "");
    ASSERT_TRUE(Click(Button("MessageBoxOK")));
    EXPECT_EQ(Text(), "Waiting");
    ASSERT_TRUE(Click(Button("MessageBoxOK")));
    EXPECT_EQ(Text(), "Made by the answer");
    ASSERT_TRUE(Click(Button("MessageBoxOK")));
    EXPECT_FALSE(box.IsBusy());
    // "Waiting" and "Made by the answer" ran Yes once each; "Ask" ran Again instead.
    EXPECT_EQ(Runs("Yes"), 2);
}

TEST_F(MessageBox, LeavingTheScreenHidesTheBoxAndKeepsTheQueueForTheNextScreen) {
    box.Show("On screen", "Yes", "");
    box.Show("Waiting", "Yes", "");
    menu.Hide();
    EXPECT_FALSE(Up());
    // The request that was on screen is dropped, not put back in the queue: only "Waiting" is
    // left.
    EXPECT_EQ(box.GetPendingCount(), 1u);

    menu.Show();
    box.Show("Next screen", "Yes", "");
    // A new request on the new screen is shown at once, ahead of the older one in the queue, which
    // follows when this one is answered.
    EXPECT_EQ(Text(), "Next screen");
    ASSERT_TRUE(Click(Button("MessageBoxOK")));
    EXPECT_EQ(Text(), "Waiting");
}

TEST_F(MessageBox, AnEmptyTextOrAScreenWithoutAHomeShowsNothing) {
    box.Show("", "Yes", "No");
    EXPECT_FALSE(box.IsBusy());

    // No menu was built around this box, so it never gets a home window to show itself in.
    WK_UI::wkMessageBox homeless;
    homeless.Show("Lost", "Yes", "");
    EXPECT_FALSE(homeless.IsBusy());
    EXPECT_FALSE(Up());
}

TEST_F(MessageBox, AnUnknownActionOnlyClosesTheBox) {
    box.Show("Proceed?", "NoSuchReaction", "");
    // The click counts as taken even though the registry has no such reaction; a wrong name must
    // not leave a modal box stuck on screen.
    ASSERT_TRUE(Click(Button("MessageBoxOK")));
    EXPECT_FALSE(Up());
    EXPECT_EQ(Runs("Yes"), 0);
}

} // namespace
} // namespace Tests
