/*
 * Holds the window tree and the state that controls share. Parents own their children through
 * shared pointers, and children point back with raw ones, so the destructor and Destroy clear
 * those links. Rectangles are relative to the parent: Prepare resolves them from the top down, and
 * the screen queries walk back up. Messages climb from their window towards the root until a
 * handler returns nonzero. Fades only record a start time and a direction; Tick, which has to run
 * regularly, ends them and polls the condition.
 */
#include "Engine/Windows/wkWindow.h"

#include "Engine/Windows/wkWindowContext.h"

#include <algorithm>

wkWindow::wkWindow(wkWindowContext& context, std::string name, int32_t id)
    : context(context), name(std::move(name)), id(id) {}

// Someone else may still hold a child, whose parent pointer would otherwise dangle.
wkWindow::~wkWindow() {
    for (const auto& child : children)
        child->parent = nullptr;
}

int32_t wkWindow::GetProperty(int32_t property) const {
    switch (property) {
    case WK_UI::kPropertyEnabled:
        return enabled ? 1 : 0;
    case WK_UI::kPropertyVisible:
        return visible ? 1 : 0;
    default:
        return 0;
    }
}

// Disabling drops a press in progress. Setting the visibility cancels a running fade, so a
// fade-out cannot hide the window later in Tick.
void wkWindow::SetProperty(int32_t property, int32_t value) {
    if (property == WK_UI::kPropertyEnabled) {
        enabled = value != 0;
        if (!enabled)
            pressed = false;
    } else if (property == WK_UI::kPropertyVisible) {
        visible = value != 0;
        effectDirection = 0;
    }
}

// Drops the layout rule, since the next Prepare would overwrite the rectangle with the rule's
// result. Children are laid out again because their rules depend on this size.
void wkWindow::SetRect(const WK_UI::Rect& value) {
    rect = value;
    layoutRule.reset();
    for (const auto& child : children)
        child->Prepare();
}

WK_UI::Rect wkWindow::GetScreenRect() const {
    WK_UI::Rect screen = rect;
    for (const wkWindow* up = parent; up; up = up->parent) {
        screen.x += up->rect.x;
        screen.y += up->rect.y;
    }
    return screen;
}

// Intersects the rectangle with every ancestor's. One at x 90 and 40 wide, in a parent spanning 0
// to 100, keeps a width of 10; with no overlap the size becomes 0, never negative.
WK_UI::Rect wkWindow::GetVisibleRect(const WK_UI::Rect& screenRect) const {
    WK_UI::Rect visibleRect = screenRect;
    for (const wkWindow* up = parent; up; up = up->parent) {
        const WK_UI::Rect clip = up->GetScreenRect();
        const int32_t left = std::max(visibleRect.x, clip.x);
        const int32_t top = std::max(visibleRect.y, clip.y);
        const int32_t right = std::min(visibleRect.x + visibleRect.width, clip.x + clip.width);
        const int32_t bottom = std::min(visibleRect.y + visibleRect.height, clip.y + clip.height);
        visibleRect = {left, top, std::max(0, right - left), std::max(0, bottom - top)};
    }
    return visibleRect;
}

WK_UI::IWindow* wkWindow::GetChild(uint32_t index) const {
    return index < children.size() ? children[index].get() : nullptr;
}

// Searches depth first: a child is tested before its own subtree, and the first match wins. This
// window itself is not tested.
WK_UI::IWindow* wkWindow::GetChildById(int32_t childId) const {
    for (const auto& child : children) {
        if (child->id == childId)
            return child.get();
        if (WK_UI::IWindow* below = child->GetChildById(childId))
            return below;
    }
    return nullptr;
}

WK_UI::IWindow* wkWindow::FindOne(std::string_view wanted) const {
    for (const auto& child : children) {
        if (child->name == wanted)
            return child.get();
        if (WK_UI::IWindow* below = child->FindOne(wanted))
            return below;
    }
    return nullptr;
}

// Each name between semicolons may lie at any depth below the window found before it. Only the
// first match of a name is followed, so a later window of the same name is not tried when the rest
// of the path fails.
WK_UI::IWindow* wkWindow::FindChild(const std::string& path) const {
    const wkWindow* at = this;
    std::string_view rest = path;
    for (;;) {
        const size_t split = rest.find(';');
        WK_UI::IWindow* found = at->FindOne(rest.substr(0, split));
        if (!found || split == std::string_view::npos)
            return found;
        // The interface is a virtual base, from which static_cast cannot go down to wkWindow.
        at = dynamic_cast<const wkWindow*>(found);
        if (!at)
            return nullptr;
        rest.remove_prefix(split + 1);
    }
}

void wkWindow::SetStateIcon(int32_t state, const WK_UI::TextureRenderData& icon) {
    if (state >= 0 && state < kIconStateCount)
        stateIcons[state] = icon;
}

void wkWindow::SetDefaultIcon(const WK_UI::TextureRenderData& icon) {
    defaultIcon = icon;
    renderData = icon;
}

void wkWindow::SetDefaultStateIcon(int32_t state, const WK_UI::TextureRenderData& icon) {
    if (state < 0 || state >= kIconStateCount)
        return;
    defaultStateIcons[state] = icon;
    stateIcons[state] = icon;
}

// Without a default, the picture and the state icons are emptied, even if they were set later.
void wkWindow::RestoreDefaultIcon() {
    if (defaultIcon)
        renderData = *defaultIcon;
    else
        renderData.reset();
    std::copy(std::begin(defaultStateIcons), std::end(defaultStateIcons), std::begin(stateIcons));
}

// Returns the state before the call; a value other than normal or held changes nothing.
int32_t wkWindow::SetButtonState(int32_t state) {
    const int32_t before = buttonState;
    if (state == WK_UI::kButtonNormal || state == WK_UI::kButtonHeld)
        buttonState = state;
    return before;
}

// Keeps one reaction per type as a plain pointer that the window does not own, so the reaction
// must outlive its use here. Null removes the entry.
void wkWindow::AttachReaction(int32_t type, WK_UI::IEventReaction* reaction) {
    if (reaction)
        reactions[type] = reaction;
    else
        reactions.erase(type);
}

WK_UI::IEventReaction* wkWindow::GetReaction(int32_t type) const {
    const auto found = reactions.find(type);
    return found == reactions.end() ? nullptr : found->second;
}

// The callback comes first, and a nonzero result from it keeps the message from the reaction.
int32_t wkWindow::HandleHere(WK_UI::Message& message) {
    if (eventCallback)
        if (const int32_t result = eventCallback(*this, message))
            return result;
    if (WK_UI::IEventReaction* reaction = GetReaction(message.type))
        return reaction->Execute(*this, message);
    return 0;
}

// Needs windows owned by shared pointers, as shared_from_this throws otherwise. A source already
// set in the message is kept, so handlers in ancestors can tell where it came from.
int32_t wkWindow::SendMessage(WK_UI::Message& message) {
    if (!message.GetWindow())
        message.SetWindow(this);
    // A reaction may unload the tree; the references keep every window of the walk alive until it ends.
    std::shared_ptr<wkWindow> at = shared_from_this();
    while (at && !at->destroyed) {
        if (const int32_t result = at->HandleHere(message))
            return result;
        at = at->parent ? at->parent->shared_from_this() : nullptr;
    }
    return 0;
}

int32_t wkWindow::Fire(int32_t type, int32_t param2, int32_t param3, int32_t param4) {
    WK_UI::Message message(type, id, param2, param3, param4);
    message.SetWindow(this);
    return SendMessage(message);
}

void wkWindow::StartEffect() {
    visible = true;
    effectStart = context.NowMs();
    effectDirection = effectMs > 0 ? 1 : 0;
}

// With an effect time, the window stays visible while it fades, and Tick hides it at the end.
void wkWindow::StopEffect() {
    if (effectMs == 0) {
        visible = false;
        return;
    }
    effectStart = context.NowMs();
    effectDirection = -1;
}

// With an effect of 200 ms, 50 ms after its start the result is 0.25 fading in and 0.75 fading
// out. The elapsed part is capped at 1.
float wkWindow::GetOpacity() const {
    if (effectDirection == 0 || effectMs == 0)
        return 1.0f;
    const float done = std::min(1.0f, static_cast<float>(context.NowMs() - effectStart) / effectMs);
    return effectDirection > 0 ? done : 1.0f - done;
}

// The parent's area starts at 0, 0 because the result is relative to it. This window is resolved
// before its children, which read its new size. Without a rule the rectangle stays as it is.
void wkWindow::Prepare() {
    if (layoutRule) {
        const wkWindow* within = parent ? parent : layoutParent;
        const WK_UI::Rect parentRect =
            within ? WK_UI::Rect{0, 0, within->rect.width, within->rect.height} : context.GetScreenRect();
        rect = layoutRule->Resolve(parentRect, context.GetScale());
    }
    for (const auto& child : children)
        child->Prepare();
}

void wkWindow::RestartProgress() {
    for (const auto& child : children)
        child->RestartProgress();
}

// Does not take the child out of a former parent's list, so the child should not have one.
void wkWindow::AddChild(std::shared_ptr<wkWindow> child) {
    child->parent = this;
    children.push_back(std::move(child));
}

wkWindow& wkWindow::Root() {
    wkWindow* at = this;
    while (at->parent)
        at = at->parent;
    return *at;
}

bool wkWindow::IsShownOnScreen() const {
    for (const wkWindow* at = this; at; at = at->parent)
        if (!at->visible || at->destroyed)
            return false;
    return true;
}

bool wkWindow::IsEnabledOnScreen() const {
    for (const wkWindow* at = this; at; at = at->parent)
        if (!at->enabled)
            return false;
    return true;
}

// The flag is set first, so a nested call returns at once. Outside holders may keep the object,
// but it no longer has the keyboard, handlers or children.
void wkWindow::Destroy() {
    if (destroyed)
        return;
    destroyed = true;
    if (context.GetKeyboardWindow() == this)
        context.SetKeyboardWindow(nullptr);
    eventCallback = nullptr;
    reactions.clear();
    condition = nullptr;
    for (const auto& child : children) {
        child->Destroy();
        child->parent = nullptr;
    }
    children.clear();
}

// The result overwrites visible or enabled at every poll, so a value set by hand lasts only until
// the next one while a condition is attached.
void wkWindow::PollCondition() {
    if (!condition)
        return;
    WK_UI::Message poll(WK_UI::kEventNone, id);
    poll.SetWindow(this);
    const int32_t holds = condition->Execute(*this, poll);
    if (conditionShows)
        visible = holds != 0;
    else
        enabled = holds != 0;
}

void wkWindow::Tick() {
    PollCondition();
    // Visibility must go together with the direction: with no effect running the opacity reads 1,
    // and the faded window would reappear.
    if (effectDirection < 0 && GetOpacity() <= 0.0f) {
        visible = false;
        effectDirection = 0;
    } else if (effectDirection > 0 && GetOpacity() >= 1.0f) {
        effectDirection = 0;
    }
}

// Reactions and the condition are copied as pointers, so both windows use the same objects. Hover,
// press, button state and a running fade are left out, and the copy keeps its own values for them.
void wkWindow::CopyInto(wkWindow& copy, int32_t skippedChildId) const {
    copy.userValue = userValue;
    copy.enabled = enabled;
    copy.visible = visible;
    copy.text = text;
    copy.look = look;
    copy.rect = rect;
    copy.layoutRule = layoutRule;
    copy.transform = transform;
    copy.priority = priority;
    copy.renderData = renderData;
    copy.defaultIcon = defaultIcon;
    std::copy(std::begin(stateIcons), std::end(stateIcons), std::begin(copy.stateIcons));
    std::copy(std::begin(defaultStateIcons), std::end(defaultStateIcons), std::begin(copy.defaultStateIcons));
    copy.tooltip = tooltip;
    copy.eventCallback = eventCallback;
    copy.reactions = reactions;
    copy.condition = condition;
    copy.conditionShows = conditionShows;
    copy.keyFocusable = keyFocusable;
    copy.clickable = clickable;
    copy.effectMs = effectMs;
    // Children of a copy keep their ids: rows are told apart by the row, not by their children's ids.
    for (const auto& child : children)
        if (child->id != skippedChildId)
            copy.AddChild(child->Clone(child->id));
}

// Makes a plain wkWindow, so a derived kind has to override this to keep its type and its own
// fields; CopyInto clones children through the same virtual call.
std::shared_ptr<wkWindow> wkWindow::Clone(int32_t newId) const {
    auto copy = std::make_shared<wkWindow>(context, name, newId);
    CopyInto(*copy);
    return copy;
}
