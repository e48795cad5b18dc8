/*
 * Keeps the shown top-level windows alive through shared pointers, while the modal stack, the
 * keyboard owner and the tooltip are weak references that may expire. Update drives a frame: it
 * delivers posted messages, ticks the shown trees, then drops modals and a keyboard owner that
 * went off screen, and places the tooltip last. A DispatchScope marks work that may run reactions;
 * windows unloaded inside one wait in `unloaded` until the outermost scope ends, so code up the
 * call stack doesn't lose the window it is working on.
 */
#include "Engine/Windows/wkWindowManager.h"

#include "Engine/Windows/wkReactionRegistry.h"
#include "Engine/Windows/wkWindowSettings.h"

#include <algorithm>
#include <cmath>

namespace {

// Gives null for null and for an IWindow of another class; callers must check.
wkWindow* AsWindow(WK_UI::IWindow* window) {
    return dynamic_cast<wkWindow*>(window);
}

// Whether `window` is `root` or lies below it; compares addresses only, so a stale pointer is safe.
bool Contains(const wkWindow& root, const WK_UI::IWindow* window) {
    if (static_cast<const WK_UI::IWindow*>(&root) == window)
        return true;
    for (const auto& child : root.Children())
        if (Contains(*child, window))
            return true;
    return false;
}

const wkWindow* RootOf(const wkWindow* window) {
    while (window && window->Parent())
        window = window->Parent();
    return window;
}

} // namespace

wkWindowManager::DispatchScope::DispatchScope(wkWindowManager& manager) : manager(manager) {
    ++manager.dispatchDepth;
}

wkWindowManager::DispatchScope::~DispatchScope() {
    // Scopes nest, so a reaction that sets off another event doesn't end windows its caller still
    // uses. The depth is already 0 during the flush, so an Unload made directly from there takes
    // effect at once.
    if (--manager.dispatchDepth == 0)
        manager.FlushUnloads();
}

wkWindowManager::wkWindowManager(wkReactionRegistry& registry, const wkITimer* timer)
    : registry(registry), timer(timer) {}

wkWindowManager::~wkWindowManager() {
    for (const auto& window : shown)
        window->Destroy();
    for (const auto& window : unloaded)
        window->Destroy();
}

// Ignores windows of another class and destroyed ones. Showing a window already in the list makes
// it visible again but neither moves it up nor repeats the shown event.
void wkWindowManager::Show(const std::shared_ptr<WK_UI::IWindow>& window) {
    auto own = std::dynamic_pointer_cast<wkWindow>(window);
    if (!own || own->IsDestroyed())
        return;
    own->SetProperty(WK_UI::kPropertyVisible, 1);
    if (std::find(shown.begin(), shown.end(), own) == shown.end()) {
        // Prepared and listed before the event goes out, so that a reaction finds the window
        // already among the shown ones.
        own->Prepare();
        shown.push_back(own);
        DispatchScope scope(*this);
        WK_UI::Message onScreen(WK_UI::kEventShown, own->GetId());
        own->SendMessage(onScreen);
    }
}

// Null hides the whole screen. A child window is not in `shown`, so for it just the visibility
// changes.
void wkWindowManager::Hide(WK_UI::IWindow* window) {
    if (!window) {
        // The list is moved out first, so `shown` is already empty while the windows are being
        // changed, and the local copy keeps them alive.
        auto all = std::move(shown);
        shown.clear();
        modals.clear();
        for (const auto& each : all)
            each->SetProperty(WK_UI::kPropertyVisible, 0);
        return;
    }
    const auto found = std::find_if(shown.begin(), shown.end(),
                                    [&](const auto& each) { return each.get() == AsWindow(window); });
    // Set before the erase, as `shown` may hold the last reference to the window.
    window->SetProperty(WK_UI::kPropertyVisible, 0);
    if (found != shown.end())
        shown.erase(found);
    PruneModals();
}

// A `modal` of 0 takes the window off the stack; another value puts it on top. `visible` can turn
// the window on, but false leaves it as it is.
void wkWindowManager::ShowModal(WK_UI::IWindow* window, int32_t modal, bool visible) {
    wkWindow* own = AsWindow(window);
    if (!own)
        return;
    // Removed first, so a window is on the stack at most once and a repeated call moves it to the
    // top.
    std::erase_if(modals, [&](const auto& each) { return each.lock().get() == own; });
    if (visible)
        own->SetProperty(WK_UI::kPropertyVisible, 1);
    if (modal != 0) {
        // A modal child brings its whole tree on screen.
        if (!IsShown(&own->Root()))
            Show(own->Root().shared_from_this());
        modals.push_back(own->weak_from_this());
    }
}

void wkWindowManager::PruneModals() {
    std::erase_if(modals, [&](const auto& each) {
        const auto window = each.lock();
        return !window || !window->IsShownOnScreen() || !IsShown(&window->Root());
    });
}

// Repeats PruneModals' tests, because a window can be hidden between two prunings; the one below
// it then counts as the top.
wkWindow* wkWindowManager::TopModal() const {
    for (auto at = modals.rbegin(); at != modals.rend(); ++at) {
        const auto window = at->lock();
        if (window && window->IsShownOnScreen() && IsShown(&window->Root()))
            return window.get();
    }
    return nullptr;
}

WK_UI::IWindow* wkWindowManager::GetModal() const {
    return TopModal();
}

bool wkWindowManager::IsShown(const WK_UI::IWindow* window) const {
    return std::any_of(shown.begin(), shown.end(), [&](const auto& each) { return each.get() == window; });
}

std::vector<wkWindow*> wkWindowManager::RootsTopFirst() const {
    std::vector<wkWindow*> roots;
    for (const auto& window : shown)
        roots.push_back(window.get());
    // Highest priority first and, among equals, the latest shown first. With A(0), B(1), C(0)
    // shown in that order, the stable sort gives A, C, B and the reversal B, C, A.
    std::stable_sort(roots.begin(), roots.end(), [](const wkWindow* a, const wkWindow* b) {
        return a->GetPriority() < b->GetPriority();
    });
    std::reverse(roots.begin(), roots.end());
    return roots;
}

// Searches the shown trees alone; if an id occurs in several, the top-most tree wins.
WK_UI::IWindow* wkWindowManager::FindWindow(int32_t id) const {
    for (const wkWindow* root : RootsTopFirst()) {
        if (root->GetId() == id)
            return const_cast<wkWindow*>(root);
        if (WK_UI::IWindow* found = root->GetChildById(id))
            return found;
    }
    return nullptr;
}

WK_UI::IWindow* wkWindowManager::FindShownWindow(const std::string& path) const {
    for (const wkWindow* root : RootsTopFirst()) {
        if (root->GetName() == path)
            return const_cast<wkWindow*>(root);
        if (WK_UI::IWindow* found = root->FindChild(path))
            return found;
    }
    return nullptr;
}

void wkWindowManager::SetTooltipWindow(WK_UI::IWindow* window) {
    wkWindow* own = AsWindow(window);
    tooltipWindow = own ? own->weak_from_this() : std::weak_ptr<wkWindow>();
    if (!own)
        return;
    // The width is the layout's until the first tip resizes the window; registered again, it keeps it.
    float widest = static_cast<float>(own->GetRect().width) / scale;
    // Expired entries go as well. The window is added again at the end, so it counts as the last
    // registered, an order TooltipFor relies on.
    std::erase_if(tooltipWindows, [own, &widest](const TooltipWindow& each) {
        const auto tip = each.window.lock();
        if (tip.get() == own)
            widest = each.widest;
        return !tip || tip.get() == own;
    });
    tooltipWindows.push_back({tooltipWindow, widest});
}

// Kept in layout units to follow the screen size: 300 pixels at scale 1.5 are stored as 200 and
// give 400 at scale 2.
int32_t wkWindowManager::TooltipWidest(const wkWindow& tip) const {
    for (const TooltipWindow& each : tooltipWindows)
        if (each.window.lock().get() == &tip)
            return static_cast<int32_t>(std::lround(each.widest * scale));
    return tip.GetRect().width;
}

WK_UI::IWindow* wkWindowManager::GetTooltipWindow() const {
    return tooltipWindow.lock().get();
}

void wkWindowManager::SetScreenSize(int32_t width, int32_t height) {
    // At least 1 each way, so the scale stays above 0; SetTooltipWindow divides by it.
    screen = {0, 0, std::max(1, width), std::max(1, height)};
    // The smaller ratio wins, so that a full layout fits both ways: 1920 by 1080 gives min(1.875,
    // 1.406), so 1.406.
    scale = std::min(static_cast<float>(screen.width) / kReferenceWidth,
                     static_cast<float>(screen.height) / kReferenceHeight);
    for (const auto& window : shown)
        window->Prepare();
}

uint32_t wkWindowManager::NowMs() const {
    return timer ? static_cast<uint32_t>(timer->GetTimeMs()) : 0;
}

void wkWindowManager::SetKeyboardWindow(wkWindow* window) {
    const auto before = keyboard.lock();
    if (before.get() == window)
        return;
    // Changed before the old owner is told, so its handlers already see the new one. The lock in
    // `before` keeps the old owner alive meanwhile.
    keyboard = window ? window->weak_from_this() : std::weak_ptr<wkWindow>();
    if (before && !before->IsDestroyed()) {
        before->OnKeyboardLost();
        WK_UI::Message lost(WK_UI::kEventFocusLost, before->GetId());
        before->SendMessage(lost);
    }
}

int32_t wkWindowManager::MeasureText(const std::string& text, const wkTextStyle& style) const {
    if (painter)
        return painter->MeasureText(text, style);
    // Without a renderer: half the line height a character, near enough for a proportional font.
    return static_cast<int32_t>(text.size()) * style.size / 2;
}

wkIReactionRegistry& wkWindowManager::GetRegistry() {
    return registry;
}

// The caller's holder is emptied at once, even when the end is put off. Until the flush a waiting
// window stays in `shown` and can still be found.
void wkWindowManager::Unload(std::shared_ptr<WK_UI::IWindow>& holder) {
    auto own = std::dynamic_pointer_cast<wkWindow>(holder);
    holder.reset();
    if (!own)
        return;
    if (dispatchDepth > 0) {
        unloaded.push_back(std::move(own));
        return;
    }
    TakeOff(*own);
    own->Destroy();
}

// The caller must hold its own reference, since the erase may drop the last one in the manager.
// Modal windows inside the tree leave the stack with it.
void wkWindowManager::TakeOff(wkWindow& window) {
    std::erase_if(shown, [&](const auto& each) { return each.get() == &window; });
    std::erase_if(modals, [&](const auto& each) {
        const auto modal = each.lock();
        return !modal || Contains(window, modal.get());
    });
}

void wkWindowManager::FlushUnloads() {
    // Moved out batch by batch, so that unloads queued while windows are being destroyed don't
    // disturb the loop and are handled in the next round.
    while (!unloaded.empty()) {
        auto batch = std::move(unloaded);
        unloaded.clear();
        for (const auto& window : batch) {
            TakeOff(*window);
            window->Destroy();
        }
    }
}

void wkWindowManager::DeliverPosted() {
    std::deque<WK_UI::Message> batch;
    // Swapped out first: a message posted by a reaction waits for the next Update, so two windows
    // answering each other can't hold up the frame.
    batch.swap(posted);
    for (WK_UI::Message& message : batch) {
        WK_UI::IWindow* target = message.GetWindow();
        // Tested anew for each message, as an earlier one may have taken the target off screen. A
        // null target matches nothing and is dropped.
        const bool onScreen = std::any_of(shown.begin(), shown.end(),
                                          [&](const auto& root) { return Contains(*root, target); });
        if (onScreen)
            target->SendMessage(message);
    }
}

void wkWindowManager::TickTree(wkWindow& window) {
    auto keep = window.shared_from_this();
    window.Tick();
    // A hidden window still gets its own Tick, but no refresh event, and its children are not
    // ticked.
    if (window.IsDestroyed() || !window.GetProperty(WK_UI::kPropertyVisible))
        return;
    if (window.GetReaction(WK_UI::kEventRefresh)) {
        WK_UI::Message refresh(WK_UI::kEventRefresh, window.GetId());
        window.SendMessage(refresh);
    }
    // A copy, because reactions may add or remove children during the loop.
    const auto children = window.Children();
    for (const auto& child : children)
        TickTree(*child);
}

void wkWindowManager::Update() {
    DispatchScope scope(*this);
    DeliverPosted();
    // A copy again: a root shown during the loop is first ticked in the next frame.
    const auto roots = shown;
    for (const auto& root : roots)
        TickTree(*root);
    PruneModals();
    ReleaseHiddenKeyboard();
    UpdateTooltip();
}

void wkWindowManager::ReleaseHiddenKeyboard() {
    // Goes through SetKeyboardWindow so that the field also gets its focus-lost event.
    if (const auto typing = keyboard.lock(); typing && !typing->IsShownOnScreen())
        SetKeyboardWindow(nullptr);
}

void wkWindowManager::PostUpdate() {
    FlushUnloads();
}

// Each layout may bring its tooltip window, and several layouts may be up at once (the game menu over
// the head-up display): the pointer's own layout's tooltip serves it, else the last one registered of
// a layout on screen, else the last one registered. The others are hidden.
std::shared_ptr<wkWindow> wkWindowManager::TooltipFor(const wkWindow* over) {
    const auto onScreen = [this](const wkWindow* root) {
        return root && root->GetProperty(WK_UI::kPropertyVisible) &&
               std::any_of(shown.begin(), shown.end(),
                           [root](const auto& each) { return each.get() == root; });
    };
    const wkWindow* pointed = RootOf(over);
    std::shared_ptr<wkWindow> own, shownLast;
    // No early exit: later matches overwrite earlier ones, which makes the last registered win.
    for (const TooltipWindow& each : tooltipWindows) {
        const auto tip = each.window.lock();
        const wkWindow* root = tip ? RootOf(tip.get()) : nullptr;
        if (root && root == pointed)
            own = tip;
        if (onScreen(root))
            shownLast = tip;
    }
    std::shared_ptr<wkWindow> chosen = own ? own : shownLast ? shownLast : tooltipWindow.lock();
    // Another layout's tooltip may still be visible from when the pointer was there.
    for (const TooltipWindow& each : tooltipWindows)
        if (const auto tip = each.window.lock(); tip && tip != chosen)
            tip->SetProperty(WK_UI::kPropertyVisible, 0);
    if (chosen)
        tooltipWindow = chosen;
    return chosen;
}

void wkWindowManager::UpdateTooltip() {
    const auto over = hovered.lock();
    const auto tip = TooltipFor(over.get());
    if (!tip)
        return;
    const WK_UI::ActionTooltip* shownTip = nullptr;
    // Climbs from the window under the pointer to the nearest ancestor with a tooltip, so a label
    // inside a button shows the button's.
    for (const wkWindow* at = over.get(); at && !shownTip; at = at->Parent())
        if (!at->GetToolTip().IsEmpty())
            shownTip = &at->GetToolTip();
    // With nothing under the pointer `shownTip` is null, which ends the test before `over` is
    // used.
    if (!shownTip || !over->IsShownOnScreen() || !wkWindowSettings::TooltipsEnabled()) {
        tip->SetProperty(WK_UI::kPropertyVisible, 0);
        return;
    }
    std::string text = shownTip->title;
    // Empty parts leave no blank line: title "Axe", no description and cost "5" give "Axe" and "5"
    // on two lines.
    for (const std::string* line : {&shownTip->description, &shownTip->cost})
        if (!line->empty())
            text += (text.empty() ? "" : "\n") + *line;
    // Set again in each Update, since FitToText replaces the text with its wrapped form.
    tip->SetText(text);
    // As large as its text, beside the pointer, kept on screen.
    tip->FitToText(TooltipWidest(*tip));
    WK_UI::Rect rect = tip->GetRect();
    const int32_t offset = static_cast<int32_t>(16 * scale);
    // On a screen 1024 wide, a tip of 200 with the pointer at 1000 goes to 824, not 1016. The
    // inner max keeps the upper bound from falling below 0, which std::clamp requires; a tip wider
    // than the screen starts at 0.
    rect.x = std::clamp(pointerX + offset, 0, std::max(0, screen.width - rect.width));
    rect.y = std::clamp(pointerY + offset, 0, std::max(0, screen.height - rect.height));
    tip->SetRect(rect);
    tip->SetProperty(WK_UI::kPropertyVisible, 1);
}
