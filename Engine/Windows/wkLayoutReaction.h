// The reactions that layouts define: a sequence of steps that shows, hides, enables and disables windows,
// sets icons and tooltips, fires other reactions by name with the message it was given, and branches on a
// reaction's result. Names resolve when the step runs, so the newest registration wins and an unknown
// name does nothing. A step's result of 0 does not end the sequence.
#pragma once

#include "Engine/Api/UI/IEventReaction.h"
#include "Engine/Api/UI/IWindow.h"

#include <memory>
#include <string>
#include <vector>

class wkWindowContext;

class wkLayoutStep {
public:
    virtual ~wkLayoutStep() = default;
    // The step's result: that of the reaction it fired, else 1.
    virtual int32_t Run(WK_UI::IWindow& window, WK_UI::Message& message) const = 0;
};

using wkLayoutSteps = std::vector<std::unique_ptr<wkLayoutStep>>;

// A named or attached sequence; its result is that of its last step (0 for none).
class wkLayoutReaction : public WK_UI::IEventReaction {
public:
    wkLayoutReaction(std::string name, wkLayoutSteps steps);
    int Execute(WK_UI::IWindow& window, WK_UI::Message& message) override;

private:
    wkLayoutSteps steps;
};

// Fires reactions by name, in order, each with the message; the result is that of the last.
class wkFireStep : public wkLayoutStep {
public:
    wkFireStep(wkWindowContext& context, std::vector<std::string> names);
    int32_t Run(WK_UI::IWindow& window, WK_UI::Message& message) const override;

private:
    wkWindowContext& context;
    std::vector<std::string> names;
};

// Runs one branch or the other by the result of a named reaction (unknown: false).
class wkIfStep : public wkLayoutStep {
public:
    wkIfStep(wkWindowContext& context, std::string condition, wkLayoutSteps then, wkLayoutSteps otherwise);
    int32_t Run(WK_UI::IWindow& window, WK_UI::Message& message) const override;

private:
    wkWindowContext& context;
    std::string condition;
    wkLayoutSteps then;
    wkLayoutSteps otherwise;
};

// Changes one window, found by name from the firing window's tree, then among the shown windows; "self"
// is the firing window and "parent" its parent. A window that is not found is skipped. Attach gives the
// window the reaction for one event type, or takes it away with none; Condition gives it the reaction
// that enables it frame by frame, as its enableIf does, or takes that away with none.
class wkWindowStep : public wkLayoutStep {
public:
    enum class Action { Show, Hide, Enable, Disable, SetIcon, SetTooltip, Attach, Condition };

    wkWindowStep(wkWindowContext& context, std::string target, Action action);
    void SetIcon(WK_UI::TextureRenderData value) { icon = std::move(value); }
    void SetTooltip(WK_UI::ActionTooltip value) { tooltip = std::move(value); }
    void SetAttached(int32_t type, WK_UI::IEventReaction* reaction) {
        eventType = type;
        attached = reaction;
    }
    void SetCondition(WK_UI::IEventReaction* reaction) { condition = reaction; }
    int32_t Run(WK_UI::IWindow& window, WK_UI::Message& message) const override;

private:
    WK_UI::IWindow* Resolve(WK_UI::IWindow& window) const;

    wkWindowContext& context;
    std::string target;
    Action action;
    WK_UI::TextureRenderData icon;
    WK_UI::ActionTooltip tooltip;
    int32_t eventType = WK_UI::kEventNone;
    WK_UI::IEventReaction* attached = nullptr;
    WK_UI::IEventReaction* condition = nullptr;
};

// Splits "A;B;C" into names, dropping blanks and empty names.
std::vector<std::string> wkSplitNames(const std::string& list);
