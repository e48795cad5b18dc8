#include "WindowsFixture.h"

#include "Engine/Api/UI/ISlider.h"
#include "Engine/Windows/wkWindow.h"
#include "Stockpile/CfgVar.h"

#include <boost/algorithm/string.hpp>

#include <algorithm>

namespace Tests {
namespace {

class Manager : public WindowsTest {
protected:
    Manager() {
        Record("Controls.Ok");
        Record("Dialog.Yes");
        controls = Show("UI/Samples/controls.xml");
    }

    std::shared_ptr<WK_UI::IWindow> LoadDialog() {
        std::shared_ptr<WK_UI::IWindow> dialog;
        EXPECT_TRUE(loader.Load("UI/Samples/dialog.xml", dialog, 0, 0));
        return dialog;
    }

    std::shared_ptr<WK_UI::IWindow> controls;
};

TEST_F(Manager, NestedModalsTakeAllInputUntilTheyEnd) {
    auto outer = LoadDialog();
    auto inner = LoadDialog(); // two copies of one layout at once
    ASSERT_NE(outer.get(), inner.get());
    manager.ShowModal(outer.get(), 1, true);
    // The box is a child of the modal window, and the inner box is modal by itself.
    WK_UI::IWindow& innerBox = Find(inner, "Box");
    manager.Show(inner);
    manager.ShowModal(&innerBox, 1, true);
    EXPECT_EQ(manager.GetModal(), &innerBox);

    // Under the modals, the controls hear nothing; the outer dialog neither while the inner one is up.
    EXPECT_TRUE(Click(Find(controls, "OK")));
    EXPECT_EQ(Runs("Controls.Ok"), 0);
    Click(Find(inner, "Yes"));
    EXPECT_EQ(Runs("Dialog.Yes"), 1);
    EXPECT_EQ(Last("Dialog.Yes").GetWindow(), inner->FindChild("Yes"));

    // Hidden, the inner modal ends and the outer one is the modal again.
    innerBox.SetProperty(WK_UI::kPropertyVisible, 0);
    EXPECT_EQ(manager.GetModal(), outer.get());
    manager.Hide(inner.get());
    Click(Find(outer, "Yes"));
    EXPECT_EQ(Last("Dialog.Yes").GetWindow(), outer->FindChild("Yes"));
    // Released, the outer one gives the screen back.
    manager.ShowModal(outer.get(), 0, true);
    manager.Hide(outer.get());
    EXPECT_EQ(manager.GetModal(), nullptr);
    Click(Find(controls, "OK"));
    EXPECT_EQ(Runs("Controls.Ok"), 1);
}

TEST_F(Manager, ModalKeysGoToTheModalWindow) {
    auto dialog = LoadDialog();
    Record("Dialog.Key");
    Find(dialog, "Box").AttachReaction(WK_UI::kEventKey, registry.Find("Dialog.Key"));
    manager.ShowModal(&Find(dialog, "Box"), 1, true);
    EXPECT_TRUE(Press(1));
    EXPECT_EQ(Runs("Dialog.Key"), 1);
    EXPECT_EQ(Last("Dialog.Key").param3 & 0xFF, 1);
    EXPECT_NE(Last("Dialog.Key").param3 >> 16, 0); // a press, which dialogs act on
    manager.ShowModal(&Find(dialog, "Box"), 0, true);
    EXPECT_FALSE(Press(1)); // nobody wants it: on to the key bindings
}

TEST_F(Manager, ALayoutUnloadsItselfFromItsOwnButton) {
    auto dialog = LoadDialog();
    manager.ShowModal(dialog.get(), 1, true);
    WK_UI::IWindow* message = &Find(dialog, "Message");
    bool stillThere = false;
    On("Dialog.Close", [&](WK_UI::IWindow& button, WK_UI::Message&) {
        manager.Unload(dialog);
        // Within the click the windows live on; the holder is already empty.
        stillThere =
            dialog == nullptr && button.GetName() == "Close" && message->GetText() == "Are you sure?";
        return 1;
    });
    WK_UI::IWindow& close = Find(dialog, "Close");
    Click(close);
    EXPECT_TRUE(stillThere);
    EXPECT_EQ(dialog, nullptr);
    EXPECT_EQ(manager.GetModal(), nullptr);
    // The screen is the controls' again.
    Click(Find(controls, "OK"));
    EXPECT_EQ(Runs("Controls.Ok"), 1);
}

TEST_F(Manager, AWindowHeldPastItsUnloadIsDetachedAndHarmless) {
    auto dialog = LoadDialog();
    manager.Show(dialog);
    Record("Late");
    WK_UI::IWindow& box = Find(dialog, "Box");
    std::shared_ptr<WK_UI::IWindow> yes = std::dynamic_pointer_cast<wkWindow>(
        dynamic_cast<wkWindow*>(box.FindChild("Yes"))->shared_from_this());
    manager.Unload(dialog);
    EXPECT_EQ(yes->GetParent(), nullptr);
    yes->SetText("still safe");
    yes->AttachReaction(WK_UI::kEventClick, registry.Find("Late"));
    WK_UI::Message click(WK_UI::kEventClick, yes->GetId());
    EXPECT_EQ(yes->SendMessage(click), 0);
    EXPECT_EQ(Runs("Late"), 0);
    EXPECT_EQ(manager.FindWindow(yes->GetId()), nullptr);
    Frame();
    EXPECT_FALSE(painter.DrewText("still safe"));
    // A list's bar held past its layout scrolls nothing.
    auto* bar = dynamic_cast<wkWindow*>(controls->FindChild("SavesBar"));
    ASSERT_NE(bar, nullptr);
    std::shared_ptr<WK_UI::IWindow> held = bar->shared_from_this();
    manager.Unload(controls);
    dynamic_cast<WK_UI::ISlider&>(*held).SetValue(1.0f);
}

TEST_F(Manager, HideWithNullTakesEveryWindowOff) {
    auto dialog = LoadDialog();
    manager.ShowModal(dialog.get(), 1, true);
    manager.Hide(nullptr);
    EXPECT_EQ(manager.GetModal(), nullptr);
    EXPECT_EQ(manager.FindWindow(5000), nullptr);
    EXPECT_FALSE(Click(Find(controls, "OK")));
    manager.Show(controls);
    EXPECT_EQ(manager.FindWindow(5001), controls->FindChild("OK"));
}

TEST_F(Manager, HigherPriorityWindowsAreDrawnOverAndHitFirst) {
    auto dialog = LoadDialog();
    manager.Show(dialog);
    dialog->SetPriority(-1);
    EXPECT_TRUE(Click(Find(controls, "OK")));
    EXPECT_EQ(Runs("Controls.Ok"), 1);
    dialog->SetPriority(1);
    Click(Find(controls, "OK"));
    EXPECT_EQ(Runs("Controls.Ok"), 1);
}

TEST_F(Manager, PostedMessagesReachShownWindowsInTheNextFrame) {
    Record("Ping");
    WK_UI::IWindow& ok = Find(controls, "OK");
    ok.AttachReaction(29, registry.Find("Ping"));
    WK_UI::Message ping(29, -1, 0, 7, 3);
    ping.SetWindow(&ok);
    manager.PostMessage(ping);
    EXPECT_EQ(Runs("Ping"), 0);
    Frame();
    EXPECT_EQ(Runs("Ping"), 1);
    EXPECT_EQ(Last("Ping").param4, 3);
    // A message for a window that has gone is dropped.
    auto dialog = LoadDialog();
    WK_UI::Message lost(29, -1);
    lost.SetWindow(dialog.get());
    manager.PostMessage(lost);
    manager.Unload(dialog);
    Frame();
    EXPECT_EQ(Runs("Ping"), 1);
}

TEST_F(Manager, TheTooltipWindowShowsTheHoveredWindowsTooltip) {
    WK_UI::IWindow& tip = Find(controls, "Tip");
    manager.SetTooltipWindow(&tip);
    MoveTo(Find(controls, "OK"));
    Frame();
    EXPECT_EQ(tip.GetProperty(WK_UI::kPropertyVisible), 1);
    EXPECT_EQ(tip.GetText(), "Accept\nKeeps the changes");
    EXPECT_TRUE(painter.DrewText("Keeps the changes"));
    MoveTo(Find(controls, "Title"));
    Frame();
    EXPECT_EQ(tip.GetProperty(WK_UI::kPropertyVisible), 0);
}

// A figure on a panel is only its text, yet the pointer over it tells what it counts.
TEST_F(Manager, ALabelWithATooltipShowsItUnderThePointer) {
    WK_UI::IWindow& tip = Find(controls, "Tip");
    manager.SetTooltipWindow(&tip);
    MoveTo(Find(controls, "Count"));
    Frame();
    EXPECT_EQ(tip.GetProperty(WK_UI::kPropertyVisible), 1);
    EXPECT_EQ(tip.GetText(), "Count\nOf twenty places");
}

// The tooltip window's layout gives the most room its text may take: a short tip gets a small box, a
// long one is wrapped to that width and the box grows downwards to hold every line.
TEST_F(Manager, TheTooltipWindowTakesTheSizeOfItsTextWithinItsLayoutsWidth) {
    WK_UI::IWindow& tip = Find(controls, "Tip");
    const WK_UI::Rect layout = tip.GetRect();
    manager.SetTooltipWindow(&tip);
    WK_UI::IWindow& ok = Find(controls, "OK");
    MoveTo(ok);
    Frame();
    const WK_UI::Rect small = tip.GetRect();
    EXPECT_LT(small.width, layout.width);
    EXPECT_GE(small.width, painter.MeasureText("Keeps the changes", {}));

    const std::string longer =
        "Keeps every change made on this page, the names, the keys and the volumes, and "
        "goes back to the menu";
    ok.SetToolTip({"Accept", longer, "Free"});
    painter.ops.clear();
    Frame();
    const WK_UI::Rect box = tip.GetScreenRect();
    EXPECT_LE(box.width, layout.width);
    EXPECT_GT(box.width, small.width);
    EXPECT_GT(box.height, layout.height);
    std::vector<std::string> lines;
    boost::split(lines, tip.GetText(), boost::is_any_of("\n"));
    EXPECT_GE(lines.size(), 5u);
    EXPECT_EQ(boost::join(lines, " "), "Accept " + longer + " Free");
    for (const std::string& line : lines) {
        const auto drawn = std::find_if(painter.ops.begin(), painter.ops.end(), [&](const auto& op) {
            return op.kind == "text" && op.detail == line;
        });
        ASSERT_NE(drawn, painter.ops.end()) << line;
        EXPECT_LE(painter.MeasureText(line, {}), drawn->rect.width) << line << " is cut";
        EXPECT_TRUE(box.Contains(drawn->rect.x, drawn->rect.y)) << line;
        EXPECT_LE(drawn->rect.x + drawn->rect.width, box.x + box.width) << line;
        EXPECT_LE(drawn->rect.y + drawn->rect.height, box.y + box.height) << line;
    }

    ok.SetToolTip({"Accept", "", ""});
    Frame();
    EXPECT_LT(tip.GetRect().width, small.width);
    EXPECT_LT(tip.GetRect().height, small.height);
}

// The tooltip stands beside the pointer, and where it is kept on the screen it may lie under it: the
// pointer and its clicks go to the control below.
TEST_F(Manager, TheTooltipWindowTakesNeitherThePointerNorItsClicks) {
    WK_UI::IWindow& tip = Find(controls, "Tip");
    WK_UI::IWindow& ok = Find(controls, "OK");
    manager.SetTooltipWindow(&tip);
    MoveTo(ok);
    Frame();
    ASSERT_EQ(tip.GetProperty(WK_UI::kPropertyVisible), 1);
    WK_UI::Rect over = tip.GetRect();
    const WK_UI::Rect below = ok.GetScreenRect();
    over.x = below.x;
    over.y = below.y;
    tip.SetRect(over);
    ASSERT_TRUE(tip.GetScreenRect().Contains(below.x + below.width / 2, below.y + below.height / 2));
    EXPECT_TRUE(Click(ok));
    EXPECT_EQ(Runs("Controls.Ok"), 1);
    Frame();
    EXPECT_EQ(tip.GetText(), "Accept\nKeeps the changes") << "still the tooltip of the control below";
}

// A layout shown over another, such as the game menu over the head-up display, brings its own tooltip
// window; the pointer's own layout's tooltip tells it, whichever registered last.
TEST_F(Manager, EachLayoutsTooltipWindowServesItsOwnControls) {
    WK_UI::IWindow& under = Find(controls, "Tip");
    manager.SetTooltipWindow(&under);
    const auto over = Show("UI/Samples/controls.xml");
    WK_UI::IWindow& overTip = Find(over, "Tip");
    manager.SetTooltipWindow(&overTip);
    // The upper copy moved aside, clear of the lower one's button.
    WK_UI::IWindow& panel = Find(over, "Panel");
    WK_UI::Rect aside = panel.GetRect();
    aside.x = 700;
    aside.y = 500;
    panel.SetRect(aside);
    ASSERT_FALSE(panel.GetScreenRect().Contains(Find(controls, "OK").GetScreenRect().x + 4,
                                                Find(controls, "OK").GetScreenRect().y + 4));

    MoveTo(Find(controls, "OK"));
    Frame();
    EXPECT_EQ(under.GetProperty(WK_UI::kPropertyVisible), 1);
    EXPECT_EQ(under.GetText(), "Accept\nKeeps the changes");
    EXPECT_EQ(overTip.GetProperty(WK_UI::kPropertyVisible), 0);
    MoveTo(Find(over, "OK"));
    Frame();
    EXPECT_EQ(overTip.GetProperty(WK_UI::kPropertyVisible), 1);
    EXPECT_EQ(under.GetProperty(WK_UI::kPropertyVisible), 0);
    EXPECT_EQ(manager.GetTooltipWindow(), &overTip);
}

TEST_F(Manager, TooltipsSwitchedOffStayHidden) {
    auto* tooltips = Cfg::FindVar<bool>("g_tooltips_enabled");
    ASSERT_NE(tooltips, nullptr);
    WK_UI::IWindow& tip = Find(controls, "Tip");
    manager.SetTooltipWindow(&tip);
    MoveTo(Find(controls, "OK"));
    Frame();
    ASSERT_EQ(tip.GetProperty(WK_UI::kPropertyVisible), 1);
    tooltips->Set(false);
    Frame();
    EXPECT_EQ(tip.GetProperty(WK_UI::kPropertyVisible), 0);
    tooltips->Set(true);
    Frame();
    EXPECT_EQ(tip.GetProperty(WK_UI::kPropertyVisible), 1);
}

TEST_F(Manager, WithTheInterfaceSwitchedOffNothingIsDrawnAndInputPassesToTheGame) {
    WK_UI::IWindow& ok = Find(controls, "OK");
    {
        // The program's switch, as it registers it.
        Cfg::Var<bool> interfaceOn("cl_ui_enabled", false);
        EXPECT_FALSE(Click(ok));
        EXPECT_FALSE(Press(1));
        Frame();
        EXPECT_TRUE(painter.ops.empty());
        interfaceOn.Set(true);
        EXPECT_TRUE(Click(ok));
    }
    EXPECT_EQ(Runs("Controls.Ok"), 1);
    EXPECT_TRUE(Click(ok));
    EXPECT_EQ(Runs("Controls.Ok"), 2);
}

} // namespace
} // namespace Tests

namespace Tests {
namespace {

TEST_F(Manager, TheStartEffectFadesInAndGivesAnEditTheKeyboardAndTheStopEffectFadesOut) {
    auto& name = dynamic_cast<wkWindow&>(Find(controls, "Name"));
    name.SetEffectTime(500);
    name.SetProperty(WK_UI::kPropertyVisible, 0);
    name.StartEffect();
    EXPECT_EQ(name.GetProperty(WK_UI::kPropertyVisible), 1);
    EXPECT_FLOAT_EQ(name.GetOpacity(), 0.0f);
    EXPECT_TRUE(Type("hi"));
    EXPECT_EQ(name.GetText(), "hi");
    clock.Advance(0.25);
    EXPECT_FLOAT_EQ(name.GetOpacity(), 0.5f);
    clock.Advance(0.25);
    Frame();
    EXPECT_FLOAT_EQ(name.GetOpacity(), 1.0f);
    name.StopEffect();
    clock.Advance(0.4);
    Frame();
    EXPECT_EQ(name.GetProperty(WK_UI::kPropertyVisible), 1);
    clock.Advance(0.1);
    Frame();
    EXPECT_EQ(name.GetProperty(WK_UI::kPropertyVisible), 0);
    EXPECT_FALSE(Type("lost")); // a hidden edit hears no keys
}

TEST_F(Manager, ShowingALayoutSendsItsShowEventOnce) {
    Record("Shown");
    auto dialog = LoadDialog();
    dialog->AttachReaction(WK_UI::kEventShown, registry.Find("Shown"));
    manager.Show(dialog);
    manager.Show(dialog);
    EXPECT_EQ(Runs("Shown"), 1);
    EXPECT_EQ(Last("Shown").GetWindow(), dialog.get());
}

} // namespace
} // namespace Tests
