/*
 * Runs the steps that a layout attaches to events. A reaction runs its steps in order on one
 * window and message; a step fires other reactions by name, branches on a condition reaction, or
 * acts on a target window. Results are integers passed upwards, where the last one run counts.
 */
#include "Engine/Windows/wkLayoutReaction.h"

#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Windows/wkWindowContext.h"

#include <boost/algorithm/string/trim.hpp>

// Splits at semicolons, trims blanks and drops empty names: "a; b;;c" gives a, b and c, and an
// empty list gives none.
std::vector<std::string> wkSplitNames(const std::string& list) {
    std::vector<std::string> names;
    size_t start = 0;
    // A start equal to the size is still a valid position for substr, so "a;" takes one more turn
    // with an empty name, which is dropped.
    while (start <= list.size()) {
        size_t end = list.find(';', start);
        if (end == std::string::npos)
            end = list.size();
        std::string name = boost::algorithm::trim_copy(list.substr(start, end - start));
        if (!name.empty())
            names.push_back(std::move(name));
        start = end + 1;
    }
    return names;
}

wkLayoutReaction::wkLayoutReaction(std::string name, wkLayoutSteps steps)
    : IEventReaction(std::move(name)), steps(std::move(steps)) {}

// A result of 0 does not stop the later steps; each overwrites the one before. With no steps the
// result is 0.
int wkLayoutReaction::Execute(WK_UI::IWindow& window, WK_UI::Message& message) {
    int32_t result = 0;
    for (const auto& step : steps)
        result = step->Run(window, message);
    return result;
}

wkFireStep::wkFireStep(wkWindowContext& context, std::vector<std::string> names)
    : context(context), names(std::move(names)) {}

int32_t wkFireStep::Run(WK_UI::IWindow& window, WK_UI::Message& message) const {
    int32_t result = 0;
    // Each named reaction gets the same window and message, so a change one makes to the message
    // is seen by the next.
    for (const std::string& name : names)
        result = context.GetRegistry().Execute(name, &window, message);
    return result;
}

wkIfStep::wkIfStep(wkWindowContext& context, std::string condition, wkLayoutSteps then,
                   wkLayoutSteps otherwise)
    : context(context), condition(std::move(condition)), then(std::move(then)),
      otherwise(std::move(otherwise)) {}

// Any condition result other than 0 takes the `then` branch. The result starts at 1, so a chosen
// branch with no steps still returns 1, unlike an empty reaction.
int32_t wkIfStep::Run(WK_UI::IWindow& window, WK_UI::Message& message) const {
    const bool holds = context.GetRegistry().Execute(condition, &window, message) != 0;
    int32_t result = 1;
    for (const auto& step : holds ? then : otherwise)
        result = step->Run(window, message);
    return result;
}

wkWindowStep::wkWindowStep(wkWindowContext& context, std::string target, Action action)
    : context(context), target(std::move(target)), action(action) {}

// Looks from near to far: the fixed words first, then the top window of this tree, its
// descendants, and last the shown windows known to the context. A window actually named "self" or
// "parent" therefore can't be reached by that name. The result is null for "parent" on a top
// window.
WK_UI::IWindow* wkWindowStep::Resolve(WK_UI::IWindow& window) const {
    if (target.empty() || target == "self")
        return &window;
    if (target == "parent")
        return window.GetParent();
    // The climb to the top lets a step name a window anywhere in the tree, not just below the one
    // that got the event.
    WK_UI::IWindow* root = &window;
    while (root->GetParent())
        root = root->GetParent();
    if (target == root->GetName())
        return root;
    if (WK_UI::IWindow* found = root->FindChild(target))
        return found;
    return context.FindShownWindow(target);
}

// The target is looked up on every run, so the step holds no window pointer that could go stale
// between events.
int32_t wkWindowStep::Run(WK_UI::IWindow& window, WK_UI::Message&) const {
    WK_UI::IWindow* subject = Resolve(window);
    // A target that isn't there is not an error: the step does nothing and returns 1, the same as
    // when it has acted.
    if (!subject)
        return 1;
    switch (action) {
    case Action::Show:
        subject->SetProperty(WK_UI::kPropertyVisible, 1);
        break;
    case Action::Hide:
        subject->SetProperty(WK_UI::kPropertyVisible, 0);
        break;
    case Action::Enable:
        subject->SetProperty(WK_UI::kPropertyEnabled, 1);
        break;
    case Action::Disable:
        subject->SetProperty(WK_UI::kPropertyEnabled, 0);
        break;
    case Action::SetIcon:
        // The step's picture is what the window shows from now on: a picture that the program put on
        // each state of a button before (a building's upgrade on a slot that now holds an ability)
        // gives way to it, and the layout's own state pictures come back.
        subject->RestoreDefaultIcon();
        subject->SetIcon(icon);
        break;
    case Action::SetTooltip:
        subject->SetToolTip(tooltip);
        break;
    case Action::Attach:
        subject->AttachReaction(eventType, attached);
        break;
    case Action::Condition:
        subject->SetConditionReaction(condition);
        break;
    }
    return 1;
}
