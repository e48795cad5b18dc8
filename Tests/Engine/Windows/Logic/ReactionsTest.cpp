/*
 * Checks how named reactions are registered, looked up and run, both directly through the registry
 * and through windows of the sample layouts. Reactions come from C++ delegates, lambdas added with
 * On, recorders added with Record, and names that a layout defines or binds to. A test sets up
 * reactions, shows a layout, then drives it with Execute, Click or Frame and reads the integer
 * answers or the recorded runs. Names are the link between the parts, so the order of registering
 * and showing matters in several tests.
 */
#include "WindowsFixture.h"

#include "Engine/Api/UI/HandlerDelegates.h"
#include "Engine/Api/UI/IStateChanger.h"

#include <functional>

namespace Tests {
namespace {

using Reactions = WindowsTest;

// The target of both delegate kinds. OnEvent answers from the message alone, while Count ignores
// it and leaves a trace in calls, so calls tells how often the delegate without parameters really
// ran.
class Owner {
public:
    int OnEvent(WK_UI::IWindow&, WK_UI::Message& message) { return message.param3 + 1; }
    int Count() { return ++calls; }
    int calls = 0;
};

// Adds no effect of its own: its answer is whatever ExecuteTarget returns, so a test sees the
// forwarding alone.
class Forwarder : public WK_UI::clUIStateChanger {
public:
    using clUIStateChanger::clUIStateChanger;
    int Execute(WK_UI::IWindow& window, WK_UI::Message& message) override {
        return ExecuteTarget(window, message);
    }
};

TEST_F(Reactions, DelegatesRunTheirOwnersMemberFunctions) {
    // The delegates keep this address, and the fixture's registry outlives the local, so neither
    // may run once the test body has ended.
    Owner owner;
    registry.Register(new WK_UI::StdHandlerDelegate<Owner>("Std", &owner, &Owner::OnEvent));
    registry.Register(new WK_UI::NoparamsHandlerDelegate<Owner>("Noparams", &owner, &Owner::Count));
    auto root = Show("UI/Samples/dialog.xml");
    // The fourth argument is param3, so OnEvent gets 41 and answers 42.
    EXPECT_EQ(registry.Execute("Std", root.get(), WK_UI::Message(4, -1, 0, 41)), 42);
    EXPECT_EQ(registry.Execute("Noparams", root.get(), WK_UI::Message(8, 5)), 1);
    EXPECT_EQ(registry.Execute("Noparams", root.get(), WK_UI::Message(99, 0, 1, 2, 3)), 2);
    EXPECT_EQ(registry.Find("Std")->registry, &registry);
    // Unknown names and a missing window answer 0 and run nothing.
    EXPECT_EQ(registry.Execute("Nobody", root.get(), WK_UI::Message()), 0);
    EXPECT_EQ(registry.Execute("Noparams", nullptr, WK_UI::Message()), 0);
    // Still 2: the call with a null window never reached Count.
    EXPECT_EQ(owner.calls, 2);
    WK_UI::NoparamsHandlerDelegate<Owner> empty("Empty", &owner, nullptr);
    EXPECT_THROW(empty.ExecuteDefault(*root), std::bad_function_call);
    WK_UI::StdHandlerDelegate<Owner> emptyStd("EmptyStd", &owner, nullptr);
    // EXPECT_THROW cannot look at the exception's text, so this one is caught by hand, and
    // ADD_FAILURE covers the case where nothing is thrown.
    try {
        emptyStd.ExecuteDefault(*root);
        ADD_FAILURE() << "an empty delegate ran";
    } catch (const std::bad_function_call& error) {
        EXPECT_STREQ(error.what(), "call to empty boost::function");
    }
}

TEST_F(Reactions, ExecuteDefaultHandsEveryCallTheSameDefaultMessage) {
    std::vector<const WK_UI::Message*> seen;
    TestReaction probe("Probe", [&](WK_UI::IWindow&, WK_UI::Message& message) {
        EXPECT_EQ(message.type, 0);
        EXPECT_EQ(message.param1, -1);
        // The OR is 0 only if all three parameters are 0.
        EXPECT_EQ(message.param2 | message.param3 | message.param4, 0);
        seen.push_back(&message);
        return 1;
    });
    auto root = Show("UI/Samples/dialog.xml");
    probe.ExecuteDefault(*root);
    probe.ExecuteDefault(*root);
    ASSERT_EQ(seen.size(), 2u);
    // Compares addresses, not contents: both calls must see one and the same message object.
    EXPECT_EQ(seen[0], seen[1]);
}

TEST_F(Reactions, TheNewestRegistrationOfANameRunsAndTheOldOneStaysValid) {
    auto root = Show("UI/Samples/dialog.xml");
    On("Fader", [](WK_UI::IWindow&, WK_UI::Message&) { return 1; });
    WK_UI::IEventReaction* first = registry.Find("Fader");
    On("Fader", [](WK_UI::IWindow&, WK_UI::Message&) { return 2; });
    EXPECT_EQ(registry.Execute("Fader", root.get(), WK_UI::Message()), 2);
    // The pointer taken before the second registration still runs the first lambda, so a newer
    // name neither replaces nor destroys the older reaction.
    EXPECT_EQ(first->ExecuteDefault(*root), 1);
}

TEST_F(Reactions, AStateChangerForwardsToItsTarget) {
    auto root = Show("UI/Samples/dialog.xml");
    auto* forward = new Forwarder("Forward");
    registry.Register(forward);
    EXPECT_EQ(forward->ExecuteDefault(*root), 1); // no target: true, and nothing runs
    Record("Plain", 0);
    EXPECT_FALSE(forward->SetTargetByName("Missing"));
    EXPECT_TRUE(forward->SetTargetByName("Plain"));
    // Plain answers 0, which differs from the 1 given without a target, so this answer can only
    // have come through the target.
    EXPECT_EQ(forward->ExecuteDefault(*root), 0);
    EXPECT_EQ(Runs("Plain"), 1);
    EXPECT_FALSE(forward->SetTarget(registry.Find("Plain")));
    auto* next = new Forwarder("Next");
    registry.Register(next);
    EXPECT_TRUE(forward->SetTarget(next));
    auto* otherNext = new Forwarder("Next");
    registry.Register(otherNext);
    // The current target is called Next, so Plain is refused and the target stays. The second Next
    // has the same name and takes its place.
    EXPECT_FALSE(forward->ReplaceTargetIfSameName(registry.Find("Plain")));
    EXPECT_EQ(forward->GetTarget(), next);
    EXPECT_TRUE(forward->ReplaceTargetIfSameName(otherNext));
    EXPECT_EQ(forward->GetTarget(), otherNext);
}

TEST_F(Reactions, ALayoutsNamedReactionBranchesShowsAndPassesTheMessageOn) {
    // The lambda captures this by reference, so flipping it between the two Execute calls changes
    // the branch taken without registering anything again.
    bool on = false;
    On("Controls.IsOn", [&](WK_UI::IWindow&, WK_UI::Message&) { return on ? 1 : 0; });
    Record("Controls.Toggled", 0);
    auto root = Show("UI/Samples/controls.xml");
    WK_UI::IWindow& lamp = Find(root, "Lamp");
    WK_UI::Message message(17, 1, 2, 3, 4);
    on = true;
    registry.Execute("Controls.Toggle", root.get(), message);
    EXPECT_EQ(lamp.GetProperty(WK_UI::kPropertyVisible), 1);
    EXPECT_EQ(lamp.GetToolTip().title, "On");
    // The step after the branch ran, with the message as given.
    EXPECT_EQ(Runs("Controls.Toggled"), 1);
    EXPECT_EQ(Last("Controls.Toggled").param4, 4);
    on = false;
    registry.Execute("Controls.Toggle", root.get(), message);
    EXPECT_EQ(lamp.GetProperty(WK_UI::kPropertyVisible), 0);
    // The program may replace a name that the layout defines; the newest wins.
    Record("Controls.Toggle");
    Click(Find(root, "Toggle"));
    EXPECT_EQ(Runs("Controls.Toggle"), 1);
}

TEST_F(Reactions, BindingsToNamesThatDoNotExistYetAreHarmlessAndResolveLater) {
    auto root = Show("UI/Samples/controls.xml");
    // The click counts as handled even though no reaction has the bound name yet.
    EXPECT_TRUE(Click(Find(root, "Slot4")));
    Record("Controls.Slot");
    Click(Find(root, "Slot4"));
    EXPECT_EQ(Runs("Controls.Slot"), 1);
    EXPECT_EQ(Last("Controls.Slot").param1, 5104);
}

TEST_F(Reactions, AConditionPolledEachFrameEnablesItsWindow) {
    bool can = false;
    On("Controls.CanToggle", [&](WK_UI::IWindow&, WK_UI::Message&) { return can ? 1 : 0; });
    auto root = Show("UI/Samples/controls.xml");
    WK_UI::IWindow& toggle = Find(root, "Toggle");
    Frame();
    EXPECT_EQ(toggle.GetProperty(WK_UI::kPropertyEnabled), 0);
    can = true;
    Frame();
    EXPECT_EQ(toggle.GetProperty(WK_UI::kPropertyEnabled), 1);
    // Set from code, a condition shows or enables; removed, the window stays as it was.
    toggle.SetConditionReaction(nullptr);
    can = false;
    Frame();
    EXPECT_EQ(toggle.GetProperty(WK_UI::kPropertyEnabled), 1);
}

TEST_F(Reactions, EventsBubbleUpUntilAWindowConsumesThem) {
    auto root = Show("UI/Samples/dialog.xml");
    std::vector<std::string> heard;
    Find(root, "Box").SetEventCallback([&](WK_UI::IWindow& window, WK_UI::Message& message) {
        // Moving the pointer to the button can send hover events too; they are left out so that
        // the list holds only what the click causes.
        if (message.type == WK_UI::kEventHover)
            return 0;
        // The window argument is the one hearing the event now, while the message keeps the window
        // it started from, hence "Box from Yes".
        heard.push_back(window.GetName() + " from " + message.GetWindow()->GetName());
        return 0;
    });
    root->SetEventCallback([&](WK_UI::IWindow& window, WK_UI::Message& message) {
        if (message.type == WK_UI::kEventHover)
            return 0;
        heard.push_back(window.GetName());
        return 1;
    });
    Click(Find(root, "Yes"));
    // Click and activation, each through the box to the top.
    EXPECT_EQ(heard, (std::vector<std::string>{"Box from Yes", "Dialog", "Box from Yes", "Dialog"}));
}

} // namespace
} // namespace Tests
