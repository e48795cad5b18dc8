// Reading the steps of a layout's named reactions.
#include "Engine/Files/wkCodePage.h"
#include "Engine/Windows/wkLayoutBuilder.h"

namespace {

// Turns the child elements of a reaction into a list of runnable steps. ReadSteps walks a parent's
// children and hands each to ReadStep, which calls ReadSteps again for the two branches of an
// "if", so the nesting follows the layout. "fire" and "if" have code of their own, while the
// window steps are looked up in a table and share one path. Attributes are checked before they are
// read, and bad input goes to Fail with its file and line.
struct WindowAction {
    const char* tag;
    wkWindowStep::Action action;
};

// The first matching tag decides the action, so tags must stay unique. An action that reads more
// than "window" also needs its own attribute set and a branch in ReadStep.
constexpr WindowAction kWindowActions[] = {
    {"show", wkWindowStep::Action::Show},     {"hide", wkWindowStep::Action::Hide},
    {"enable", wkWindowStep::Action::Enable}, {"disable", wkWindowStep::Action::Disable},
    {"icon", wkWindowStep::Action::SetIcon},  {"tooltip", wkWindowStep::Action::SetTooltip},
    {"attach", wkWindowStep::Action::Attach}, {"condition", wkWindowStep::Action::Condition},
};

const std::set<std::string> kWindowStepAttributes = {"window"};
const std::set<std::string> kIconStepAttributes = {"window", "image", "imageRect"};
const std::set<std::string> kTooltipStepAttributes = {"window", "title", "description", "cost"};
const std::set<std::string> kAttachStepAttributes = {"window", "event", "reaction"};
const std::set<std::string> kConditionStepAttributes = {"window", "reaction"};
// Shared by "fire" and "if", which both take just a reaction.
const std::set<std::string> kFireStepAttributes = {"reaction"};
const std::set<std::string> kReactionAttributes = {"name"};

} // namespace

std::unique_ptr<wkLayoutStep> wkLayoutBuilder::ReadStep(Xml::Element element, const std::string& file) {
    const std::string tag = element.Name();
    if (tag == "fire") {
        CheckAttributes(element, file, kFireStepAttributes);
        // Blank names are dropped here, so a list such as "; ;" leaves nothing to fire and is
        // refused.
        const auto names = wkSplitNames(element.Attr<std::string>("reaction"));
        if (names.empty())
            Fail(file, element.Line(), "<fire> needs a reaction");
        return std::make_unique<wkFireStep>(context, names);
    }
    if (tag == "if") {
        CheckAttributes(element, file, kFireStepAttributes);
        // Kept whole as one name, not split at semicolons as for "fire".
        const std::string condition = element.Attr<std::string>("reaction");
        if (condition.empty())
            Fail(file, element.Line(), "<if> needs a reaction");
        wkLayoutSteps otherwise;
        // The "else" may stand anywhere among the children, because ReadSteps leaves it out of the
        // first branch.
        if (Xml::Element alternative = element.Child("else")) {
            if (alternative.NextSibling("else"))
                Fail(file, alternative.Line(), "<if> has one <else>");
            otherwise = ReadSteps(alternative, file);
        }
        return std::make_unique<wkIfStep>(context, condition, ReadSteps(element, file), std::move(otherwise));
    }
    for (const WindowAction& candidate : kWindowActions) {
        if (tag != candidate.tag)
            continue;
        const bool icon = candidate.action == wkWindowStep::Action::SetIcon;
        const bool tooltip = candidate.action == wkWindowStep::Action::SetTooltip;
        const bool attach = candidate.action == wkWindowStep::Action::Attach;
        const bool condition = candidate.action == wkWindowStep::Action::Condition;
        CheckAttributes(element, file,
                        icon        ? kIconStepAttributes
                        : tooltip   ? kTooltipStepAttributes
                        : attach    ? kAttachStepAttributes
                        : condition ? kConditionStepAttributes
                                    : kWindowStepAttributes);
        auto step = std::make_unique<wkWindowStep>(context, element.Attr<std::string>("window", "self"),
                                                   candidate.action);
        // Wrapping the step as a one-layer source lets Image and Text serve it like a window, with
        // the same skin choice and the conversion to Windows-1252. It has no repeat variables and
        // no offset.
        Source source{{element}, nullptr, file, element.Line(), {}};
        if (icon)
            step->SetIcon(Image(source, "image"));
        if (tooltip)
            step->SetTooltip({Text(source, "title"), Text(source, "description"), Text(source, "cost")});
        if (attach) {
            // The event by its window attribute ("onClick"); no reaction names take the event's away.
            const std::string event = element.Attr<std::string>("event");
            const auto type = EventType(event);
            if (!type)
                Fail(file, element.Line(), "<attach> needs an event such as onClick, not '" + event + "'");
            const std::string names = element.Attr<std::string>("reaction");
            // An empty list has to become null here: HoldCalls would build a reaction even for no
            // names, and the step would then attach that instead of taking the old one away.
            step->SetAttached(*type, wkSplitNames(names).empty() ? nullptr : HoldCalls(names));
        }
        if (condition) {
            // No reaction names take the condition away.
            const std::string names = element.Attr<std::string>("reaction");
            step->SetCondition(wkSplitNames(names).empty() ? nullptr : HoldCalls(names));
        }
        return step;
    }
    // No return value follows, so this relies on Fail not coming back.
    Fail(file, element.Line(), "unknown step <" + tag + "> in a reaction");
}

wkLayoutSteps wkLayoutBuilder::ReadSteps(Xml::Element parent, const std::string& file) {
    // The branches of an "if" come through here as well, and ReadStep has already checked that
    // element against its own attributes.
    if (parent.Name() == "reaction")
        CheckAttributes(parent, file, kReactionAttributes);
    wkLayoutSteps steps;
    // An "else" is skipped only directly under an "if". Anywhere else it reaches ReadStep and is
    // refused as an unknown step.
    for (Xml::Element element : parent.Children())
        if (element.Name() != "else" || parent.Name() != "if")
            steps.push_back(ReadStep(element, file));
    return steps;
}
