/*
 * Works the controls of one sample layout as a player would, by sending mouse, wheel and key
 * events through the window manager, and then looks at their state, the reactions that ran and
 * what was painted. The fixture sets up recorders under the reactions' names and loads the layout;
 * a test acts, then reads the number of runs and the last message. For the check box and the
 * slider, changes made from code are held apart from the player's, because only the player's may
 * fire a reaction. Tests of the look have to run a frame first, since they compare what the
 * painter recorded.
 */
#include "WindowsFixture.h"

#include "Engine/Api/UI/ICheckBox.h"
#include "Engine/Api/UI/IProgressBar.h"
#include "Engine/Api/UI/IRadioGroup.h"
#include "Engine/Api/UI/ISlider.h"
#include "Engine/Api/UI/ITextEdit.h"
#include "Engine/Windows/wkSlider.h"
#include "Engine/Windows/wkTextEdit.h"

namespace Tests {
namespace {

class Controls : public WindowsTest {
protected:
    // The recorders are in place before the layout is loaded, so a reaction of these names that
    // ran during loading would be counted too.
    Controls() {
        for (const char* name : {"Controls.Ok", "Controls.Checked", "Controls.Chosen", "Controls.Open",
                                 "Controls.Slid", "Controls.Enter", "Controls.Edited", "Controls.Slot"})
            Record(name);
        root = Show("UI/Samples/controls.xml");
    }

    std::shared_ptr<WK_UI::IWindow> root;
};

TEST_F(Controls, AButtonClickFiresItsReactionWithItsIdAndWindow) {
    WK_UI::IWindow& ok = Find(root, "OK");
    // The result tells whether the windows took the click or left it to the game; it is true for
    // the disabled button below as well, and false beside the panel.
    EXPECT_TRUE(Click(ok));
    ASSERT_EQ(Runs("Controls.Ok"), 1);
    EXPECT_EQ(Last("Controls.Ok").type, WK_UI::kEventClick);
    EXPECT_EQ(Last("Controls.Ok").param1, 5001);
    EXPECT_EQ(Last("Controls.Ok").GetWindow(), &ok);
    // A disabled button takes the click, so the game under it never sees it, and does nothing.
    EXPECT_TRUE(Click(Find(root, "Off")));
    EXPECT_EQ(Runs("Controls.Ok"), 1);
    // Pressed on the button and let go elsewhere: no click.
    const WK_UI::Rect rect = ok.GetScreenRect();
    manager.OnMouseButton(kMousePrimary, true, rect.x + 2, rect.y + 2);
    manager.OnMouseButton(kMousePrimary, false, rect.x - 40, rect.y + 2);
    EXPECT_EQ(Runs("Controls.Ok"), 1);
    // The screen around the panel is see-through: the click goes on to the game.
    EXPECT_FALSE(ClickAt(5, 5));
}

TEST_F(Controls, TwoQuickClicksMakeADoubleClick) {
    // The row is filled before the count makes it part of the list.
    Find<WK_UI::IRadioGroup>(root, "Saves").SetRow(0, 40, "Monday");
    Find<WK_UI::IRadioGroup>(root, "Saves").SetRowCount(1);
    WK_UI::IWindow& row = *Find<WK_UI::IRadioGroup>(root, "Saves").GetRow(0);
    const WK_UI::Rect rect = row.GetScreenRect();
    // Two full clicks on one spot with no time passing between them.
    for (bool down : {true, false, true, false})
        manager.OnMouseButton(kMousePrimary, down, rect.x + 5, rect.y + 5);
    EXPECT_EQ(Runs("Controls.Open"), 1);
    EXPECT_EQ(Last("Controls.Open").type, WK_UI::kEventDoubleClick);
    // After a second the next click stands alone, so it must not pair up with the earlier ones.
    clock.Advance(1.0);
    Click(row);
    EXPECT_EQ(Runs("Controls.Open"), 1);
}

TEST_F(Controls, ACheckBoxTogglesBeforeItsReactionRuns) {
    auto& sound = Find<WK_UI::ICheckBox>(root, "Sound");
    bool seen = true;
    // The reaction reads the box while the click is still being handled. If it ran before the
    // toggle, the two clicks would give false and then true instead of true and then false.
    On("Controls.Checked", [&](WK_UI::IWindow&, WK_UI::Message&) {
        seen = sound.IsChecked();
        return 1;
    });
    Click(sound);
    EXPECT_TRUE(seen);
    Click(sound);
    EXPECT_FALSE(seen);
    // Were the reaction fired here, seen would turn true.
    sound.SetChecked(true); // from code: no reaction
    EXPECT_FALSE(seen);
}

TEST_F(Controls, AListIsFilledRowByRowAndChosenByClickValueAndWheel) {
    auto& saves = Find<WK_UI::IRadioGroup>(root, "Saves");
    // Row 0 exists even while the list is empty.
    ASSERT_NE(saves.GetRow(0), nullptr);
    // The window of row 0 is there as a pattern to fill, but is not counted.
    EXPECT_EQ(saves.GetRowCount(), 0);
    for (int32_t i = 0; i < 8; ++i)
        saves.SetRow(i, i == 0 ? -1 : 100 + i, "Save " + std::to_string(i));
    // Text put in a further cell before the count is set has to survive the setting of the count.
    saves.GetRow(2)->FindChild("Date")->SetText("Tuesday");
    saves.SetRowCount(8);
    EXPECT_EQ(saves.GetRow(2)->FindChild("Date")->GetText(), "Tuesday");
    // 8 rows of 24 in 120 pixels: the last ones are below the view until the wheel moves the list.
    Click(*saves.GetRow(1));
    EXPECT_EQ(saves.GetSelection(), 1);
    EXPECT_EQ(saves.GetSelectedValue(), 101);
    EXPECT_EQ(Last("Controls.Chosen").type, WK_UI::kEventChanged);
    // The message carries the row as param2 and the row's own value as param3; the two differ, as
    // row 1 holds 101.
    EXPECT_EQ(Last("Controls.Chosen").param2, 1);
    EXPECT_EQ(Last("Controls.Chosen").param3, 101);
    const WK_UI::Rect area = saves.GetScrollArea()->GetScreenRect();
    // One notch moves the content up by one row of 24. The rows take 192 pixels and the view 120,
    // so 72 are hidden and the bar stands at 24 / 72, a third.
    EXPECT_TRUE(manager.OnMouseWheel(-1, area.x + 5, area.y + 5));
    EXPECT_EQ(saves.GetScrollArea()->GetScreenRect().y, area.y - 24);
    EXPECT_FLOAT_EQ(Find<WK_UI::ISlider>(root, "SavesBar").GetValue(), 24.0f / 72.0f);
    // The bar moves the list as well: its lower arrow by a step of the wheel, and dragged to its
    // bottom, the last row shows.
    auto& bar = Find<WK_UI::ISlider>(root, "SavesBar");
    const WK_UI::Rect track = bar.GetScreenRect();
    // Five pixels above the bottom end of the bar is on its lower arrow.
    ClickAt(track.x + 5, track.y + track.height - 5);
    EXPECT_FLOAT_EQ(bar.GetValue(), 24.0f / 72.0f + wkSlider::kWheelStep);
    // The offset is cut to whole pixels, so the same cast is needed here to match it.
    EXPECT_EQ(saves.GetScrollArea()->GetScreenRect().y, area.y - static_cast<int32_t>(72 * bar.GetValue()));
    // The drag starts just over a bar's width below the top, clear of the upper end, and finishes
    // 40 pixels beyond the bottom. The bar has to stop at its end, where all 24 pixels of the last
    // row are in view.
    manager.OnMouseButton(kMousePrimary, true, track.x + 5, track.y + track.width + 5);
    manager.OnMouseMove(track.x + 5, track.y + track.height + 40);
    manager.OnMouseButton(kMousePrimary, false, track.x + 5, track.y + track.height + 40);
    EXPECT_EQ(saves.GetRow(7)->GetVisibleRect(saves.GetRow(7)->GetScreenRect()).height, 24);
    // The program scrolls the list through its bar too.
    bar.SetValue(0.0f);
    EXPECT_EQ(saves.GetScrollArea()->GetScreenRect().y, area.y);
    saves.SelectValue(105);
    EXPECT_EQ(saves.GetSelectedText(), "Save 5");
    // A value that no row holds clears the choice; it does not leave the earlier one standing.
    saves.SelectValue(999);
    EXPECT_EQ(saves.GetSelection(), -1);
    // Emptied, the list keeps its row windows for the next fill.
    WK_UI::IWindow* first = saves.GetRow(0);
    saves.SetRowCount(0);
    // With false the count takes in the row windows that are kept but not in use, still eight
    // after emptying.
    EXPECT_EQ(saves.GetRowCount(false), 8);
    EXPECT_EQ(saves.GetRow(0), first);
    EXPECT_EQ(first->GetProperty(WK_UI::kPropertyVisible), 0);
    // Filled again, a row may be chosen before the new count is set, as a refreshed list keeps its
    // choice; a count that leaves it out then drops it.
    for (int32_t i = 0; i < 3; ++i)
        saves.SetRow(i, 200 + i, "Server " + std::to_string(i));
    // The count is still 0 here. The choice is accepted because row window 2 exists from the
    // earlier fill.
    saves.SetSelection(2);
    saves.SetRowCount(3);
    EXPECT_EQ(saves.GetSelectedValue(), 202);
    // Rows 0 and 1 remain, so the chosen row 2 is gone.
    saves.SetRowCount(2);
    EXPECT_EQ(saves.GetSelection(), -1);
    // The kept row windows run from 0 to 7, so there is no window 8 to choose.
    saves.SetSelection(8);
    EXPECT_EQ(saves.GetSelection(), -1);
}

TEST_F(Controls, ADropDownOpensChoosesAndClosesAndTabsChooseInPlace) {
    auto& speed = Find<WK_UI::IRadioGroup>(root, "Speed");
    EXPECT_EQ(speed.GetRowCount(), 3);
    EXPECT_EQ(speed.GetSelection(), -1);
    Click(speed);
    // Row windows can be fetched at any time, but the row has a visible part only while the list
    // is open, which the check below makes sure of before the click.
    WK_UI::IWindow& fast = *speed.GetRow(2);
    ASSERT_GT(fast.GetVisibleRect(fast.GetScreenRect()).height, 0);
    Click(fast);
    // The row's index is 2 and its value 3.
    EXPECT_EQ(speed.GetSelectedValue(), 3);
    EXPECT_EQ(speed.GetSelectedText(), "Fast");
    // Closed, the control is 26 high, and opening makes it taller, so its height tells the two
    // apart.
    EXPECT_EQ(speed.GetRect().height, 26);
    // Open again, it closes when the player presses elsewhere, and that click goes on as usual.
    Click(speed);
    ASSERT_GT(speed.GetRect().height, 26);
    // A single click does both jobs: it closes the list with its choice unchanged and still
    // reaches the button.
    Click(Find(root, "OK"));
    EXPECT_EQ(speed.GetRect().height, 26);
    EXPECT_EQ(speed.GetSelectedValue(), 3);
    EXPECT_EQ(Runs("Controls.Ok"), 1);
    auto& pages = Find<WK_UI::IRadioGroup>(root, "Pages");
    // The tabs start with a choice already made, and their rows take a click without being opened
    // first.
    EXPECT_EQ(pages.GetSelectedValue(), 10);
    Click(*pages.GetRow(2));
    EXPECT_EQ(pages.GetSelectedText(), "Keys");
    EXPECT_EQ(Last("Controls.Chosen").GetWindow(), &pages);
}

TEST_F(Controls, ASliderFollowsTheHandAndTheWheelAndTellsOnlyThePlayersMoves) {
    auto& volume = Find<WK_UI::ISlider>(root, "Volume");
    EXPECT_FLOAT_EQ(volume.GetPosition(), 50.0f);
    const WK_UI::Rect track = volume.GetScreenRect();
    manager.OnMouseMove(track.x + track.width / 4, track.y + 5);
    // A press on the track brings the slider to the hand at once: a quarter along gives 25 of 100.
    manager.OnMouseButton(kMousePrimary, true, track.x + track.width / 4, track.y + 5);
    EXPECT_NEAR(volume.GetPosition(), 25.0f, 0.5f);
    // The button is still down, so this move drags. The half point of tolerance allows for whole
    // pixels.
    manager.OnMouseMove(track.x + track.width * 3 / 4, track.y + 5);
    manager.OnMouseButton(kMousePrimary, false, track.x + track.width * 3 / 4, track.y + 5);
    EXPECT_NEAR(volume.GetPosition(), 75.0f, 0.5f);
    EXPECT_EQ(Last("Controls.Slid").type, WK_UI::kEventSliderMoved);
    // The message gives the position in thousandths of the range, so 75 of 100 arrives as 750, and
    // 5 here equals the 0.5 above.
    EXPECT_NEAR(Last("Controls.Slid").param3, 750, 5);
    // Read after the drag, since the number of messages a drag sends is not fixed by this test.
    const int runs = Runs("Controls.Slid");
    // Three notches from about 75 end exactly at 100, the top of the range, and make one message,
    // not three.
    manager.OnMouseWheel(-3, track.x + 5, track.y + 5);
    EXPECT_FLOAT_EQ(volume.GetPosition(), 100.0f);
    // Below the range, so it becomes 0. It comes from code and adds no run, which leaves the
    // wheel's as the only new one.
    volume.SetPosition(-20.0f);
    EXPECT_FLOAT_EQ(volume.GetPosition(), 0.0f);
    EXPECT_EQ(Runs("Controls.Slid"), runs + 1);
}

TEST_F(Controls, ScrollingTextWrapsToItsWidthAndScrollsByTheWheel) {
    auto& story = Find<wkSlider>(root, "Story");
    const auto lines = story.WrappedLines();
    ASSERT_GT(lines.size(), 3u);
    // Text is measured at half its size of 14 for each character, so a line of 20 characters is
    // 140 wide.
    for (const std::string& line : lines)
        EXPECT_LE(static_cast<int32_t>(line.size()) * 14 / 2, story.GetRect().width) << line;
    const WK_UI::Rect rect = story.GetScreenRect();
    EXPECT_TRUE(manager.OnMouseWheel(-1, rect.x + 5, rect.y + 5));
    EXPECT_GT(story.GetValue(), 0.0f);
    // Back at the top, so that the first line is inside the view when the frame is drawn.
    story.SetValue(0.0f);
    Frame();
    EXPECT_TRUE(painter.DrewText(lines[0]));
}

TEST_F(Controls, BoxedScrollingTextKeepsItsPaddingAboveAndBelowAsAtItsSides) {
    auto& story = Find<wkSlider>(root, "Story");
    const WK_UI::Rect box = story.GetScreenRect();
    const int32_t pad = story.Look().padding;
    ASSERT_GT(pad, 0);
    story.SetValue(0.0f);
    // Drops what was drawn earlier, so that only this frame is measured.
    painter.ops.clear();
    Frame();
    // The limits start at the opposite edges so that the first line found replaces them. If none
    // is found, top stays below bottom and the check after the loop fails.
    int32_t top = box.y + box.height, bottom = box.y, left = box.x + box.width;
    // Only text that begins inside the box counts; captions of other controls would spoil the
    // limits.
    for (const auto& op : painter.ops)
        if (op.kind == "text" && box.x <= op.rect.x && op.rect.x < box.x + box.width && box.y <= op.rect.y &&
            op.rect.y < box.y + box.height) {
            top = std::min(top, op.rect.y);
            bottom = std::max(bottom, op.rect.y + op.rect.height);
            left = std::min(left, op.rect.x);
        }
    ASSERT_LT(top, bottom) << "no line drawn";
    EXPECT_EQ(left - box.x, pad);
    EXPECT_EQ(top - box.y, pad);
    // Not an exact match, as the lines need not fill the height to the last pixel.
    EXPECT_LE(bottom, box.y + box.height - pad);
    // The lines that no longer fit scroll: every line can still be reached.
    story.SetValue(1.0f);
    painter.ops.clear();
    Frame();
    EXPECT_TRUE(painter.DrewText(story.WrappedLines().back()));
}

TEST_F(Controls, ATextEditTakesTheKeyboardAndEditsAsAPlayerExpects) {
    auto& name = Find<WK_UI::ITextEdit>(root, "Name");
    EXPECT_FALSE(Type("lost")); // nobody has the keyboard yet
    Click(name);
    EXPECT_TRUE(name.HasKeyboard());
    EXPECT_TRUE(Type("Marta"));
    EXPECT_EQ(name.GetText(), "Marta");
    EXPECT_EQ(Last("Controls.Edited").type, WK_UI::kEventChanged);
    // The caret is behind the last letter, at 5. One step left puts it at 4, and a step with shift
    // held selects from 3 to 4, the t.
    Press(wkTextEdit::kScanLeft);
    Press(wkTextEdit::kScanLeft, false, true);
    EXPECT_EQ(name.GetSelectionStart(), 3);
    EXPECT_EQ(name.GetSelectionEnd(), 4);
    Type("\xE9"); // é in Windows-1252 replaces the selection
    // The literal is split because the a would otherwise be read as one more hex digit of the
    // escape.
    EXPECT_EQ(name.GetText(), "Mar\xE9"
                              "a");
    // Delete at the start takes the M, and Backspace at the end takes the last a.
    Press(wkTextEdit::kScanHome);
    Press(wkTextEdit::kScanDelete);
    Press(wkTextEdit::kScanEnd);
    Press(wkTextEdit::kScanBackspace);
    EXPECT_EQ(name.GetText(), "ar\xE9");
    manager.SetClipboard([] { return std::string("bella and far too long\n"); });
    // Select all comes first, so that the paste replaces the old text and is cut by the limit
    // alone.
    Press(wkTextEdit::kScanA, true);
    Press(wkTextEdit::kScanV, true);
    EXPECT_EQ(name.GetText(), "bella and far to"); // at most 16 characters, and no line break
    // Enter is not the edit's: it goes on as a key event.
    EXPECT_TRUE(Press(28));
    EXPECT_EQ(Last("Controls.Enter").type, WK_UI::kEventKey);
    // Only the low byte is compared, as that is where the key's scan code sits in this message.
    EXPECT_EQ(Last("Controls.Enter").param3 & 0xFF, 28);
    // It is the edit key as well, which tells a chat line to send.
    Record("Controls.EditKey");
    // The edit announces its edit key through kEventShown. Here param3 is the scan code as a
    // whole, without a mask.
    name.AttachReaction(WK_UI::kEventShown, registry.Find("Controls.EditKey"));
    for (int32_t enter : {wkTextEdit::kScanEnter, wkTextEdit::kScanKeypadEnter}) {
        EXPECT_TRUE(Press(enter));
        EXPECT_EQ(Last("Controls.EditKey").param3, enter);
        EXPECT_EQ(Last("Controls.Enter").param3 & 0xFF, enter);
    }
    EXPECT_EQ(Runs("Controls.EditKey"), 2);
    // Disabled while it has the keyboard, it takes no keys until it is enabled again.
    name.SetProperty(WK_UI::kPropertyEnabled, 0);
    EXPECT_FALSE(Type("x"));
    EXPECT_FALSE(Press(wkTextEdit::kScanBackspace));
    EXPECT_EQ(name.GetText(), "bella and far to");
    name.SetProperty(WK_UI::kPropertyEnabled, 1);
    EXPECT_TRUE(Press(wkTextEdit::kScanBackspace));
    EXPECT_EQ(name.GetText(), "bella and far t");
    // A click elsewhere takes the keyboard away.
    Click(Find(root, "OK"));
    EXPECT_FALSE(name.HasKeyboard());
}

TEST_F(Controls, AnEditThatIsHiddenGivesTheKeyboardBackAtTheNextFrame) {
    auto& name = Find<WK_UI::ITextEdit>(root, "Name");
    Record("Controls.Left");
    name.AttachReaction(WK_UI::kEventFocusLost, registry.Find("Controls.Left"));
    Click(name);
    // Hiding only changes the property. The keyboard is taken away by the next frame, which also
    // runs the focus reaction once.
    name.SetProperty(WK_UI::kPropertyVisible, 0);
    EXPECT_TRUE(name.HasKeyboard()) << "until the frame";
    Frame();
    EXPECT_FALSE(name.HasKeyboard());
    EXPECT_EQ(Runs("Controls.Left"), 1);
    EXPECT_EQ(manager.GetKeyboardWindow(), nullptr);
}

TEST_F(Controls, AMaskedEditShowsStarsAndKeepsTheText) {
    auto& password = Find<WK_UI::ITextEdit>(root, "Password");
    Click(password);
    Type("open sesame");
    EXPECT_EQ(password.GetText(), "open sesame");
    Frame();
    // One star for each of the eleven characters, the space included.
    EXPECT_TRUE(painter.DrewText("***********"));
    EXPECT_FALSE(painter.DrewText("open sesame"));
}

TEST_F(Controls, AProgressBarPullsItsProgressOrTakesItFromCode) {
    auto& loading = Find<WK_UI::IProgressBar>(root, "Loading");
    int32_t percent = 456;
    // The bar asks this reaction for its position when a frame is drawn and takes the returned
    // number.
    On("Controls.Progress", [&](WK_UI::IWindow&, WK_UI::Message&) { return percent; });
    Frame();
    EXPECT_EQ(loading.GetPosition(), 456);
    percent = 5000; // out of range
    Frame();
    EXPECT_EQ(loading.GetPosition(), loading.GetRange());
    auto& bar = dynamic_cast<WK_UI::IProgressBar&>(*root->FindChild("Loading"));
    // Giving it progress from code has to bring a hidden bar back into view.
    bar.SetProperty(WK_UI::kPropertyVisible, 0);
    bar.SetProgress(0.25f);
    EXPECT_EQ(bar.GetProperty(WK_UI::kPropertyVisible), 1);
    // A quarter gives 250, so the range is counted in thousandths. No frame runs in between to
    // pull the 5000 again.
    EXPECT_EQ(bar.GetPosition(), 250);
}

TEST_F(Controls, EveryClickableControlShowsHoverAndPressedStates) {
    for (const char* name : {"OK", "Sound", "Name", "Volume", "Speed", "Slot1"}) {
        SCOPED_TRACE(name);
        WK_UI::IWindow& control = Find(root, name);
        const WK_UI::Rect rect = control.GetScreenRect();
        const int32_t x = rect.x + rect.width / 2, y = rect.y + rect.height / 2;
        // The corner of the screen is outside the panel, so nothing there is under the pointer.
        manager.OnMouseMove(0, 0);
        Frame();
        const std::string normal = painter.DrawnWithin(rect);
        MoveTo(control);
        Frame();
        const std::string hover = painter.DrawnWithin(rect);
        // The button stays down until the frame has been recorded; after the release the pressed
        // look could no longer be seen.
        manager.OnMouseButton(kMousePrimary, true, x, y);
        Frame();
        const std::string pressed = painter.DrawnWithin(rect);
        manager.OnMouseButton(kMousePrimary, false, x, y);
        // Keeps the clicks of the loop apart in time, so that they cannot join into a double
        // click.
        clock.Advance(1.0);
        EXPECT_NE(normal, hover);
        EXPECT_NE(hover, pressed);
        EXPECT_NE(normal, pressed);
    }
    // A held button keeps its pressed look.
    WK_UI::IWindow& ok = Find(root, "OK");
    const WK_UI::Rect rect = ok.GetScreenRect();
    MoveTo(ok);
    manager.OnMouseButton(kMousePrimary, true, rect.x + 5, rect.y + 5);
    Frame();
    const std::string pressed = painter.DrawnWithin(rect);
    manager.OnMouseButton(kMousePrimary, false, rect.x + 5, rect.y + 5);
    ok.SetButtonState(WK_UI::kButtonHeld);
    // With the pointer away and the button released, only the held state can account for the
    // pressed look.
    manager.OnMouseMove(0, 0);
    Frame();
    EXPECT_EQ(painter.DrawnWithin(rect), pressed);
}

} // namespace
} // namespace Tests
