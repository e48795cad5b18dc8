// Where the player's pointer, wheel and keys go. While a modal window is up, only it and its children
// hear the pointer, and everything else the pointer does is swallowed. While the interface is switched
// off, no window takes anything.
#include "Engine/Windows/wkWindowManager.h"

#include "Engine/Files/wkCodePage.h"
#include "Engine/Input/wkKeyNames.h"
#include "Engine/Windows/wkWindowSettings.h"

#include <algorithm>
#include <vector>

namespace {

// The deepest window under the point below `window`, preferring one that takes clicks over one that is
// only drawn there; each is null when there is none. A window with a tooltip counts as drawn even when
// it has only its text (a figure on a panel), so that the pointer over it tells what it is. The tooltip
// window, which stands beside the pointer wherever in the tree the layout puts it, is never hit: the
// pointer goes to what lies below.
void Probe(wkWindow& window, const wkWindow* tip, int32_t x, int32_t y, wkWindow*& clickable,
           wkWindow*& opaque) {
    if (&window == tip || !window.GetProperty(WK_UI::kPropertyVisible) ||
        !window.GetScreenRect().Contains(x, y))
        return;
    const bool drawn = (window.GetColor() >> 24) != 0 || window.GetRenderData().has_value() ||
                       !window.Look().frames[kIconNormal].empty() || !window.GetToolTip().IsEmpty();
    if (window.IsClickable() || window.GetReaction(WK_UI::kEventClick))
        clickable = &window;
    else if (drawn)
        opaque = &window;
    // The child drawn last is hit first: the highest priority, then the last in file order.
    std::vector<wkWindow*> children;
    for (const auto& child : window.Children())
        if (window.DrawsChild(*child))
            children.push_back(child.get());
    std::stable_sort(children.begin(), children.end(), [](const wkWindow* a, const wkWindow* b) {
        return a->GetPriority() < b->GetPriority();
    });
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        wkWindow* childClickable = nullptr;
        wkWindow* childOpaque = nullptr;
        Probe(**child, tip, x, y, childClickable, childOpaque);
        if (childClickable || childOpaque) {
            clickable = childClickable ? childClickable : clickable;
            opaque = childOpaque ? childOpaque : opaque;
            return;
        }
    }
}

wkWindow* ProbeTree(wkWindow& root, const wkWindow* tip, int32_t x, int32_t y) {
    wkWindow* clickable = nullptr;
    wkWindow* opaque = nullptr;
    Probe(root, tip, x, y, clickable, opaque);
    return clickable ? clickable : opaque;
}

} // namespace

wkWindow* wkWindowManager::WindowAt(int32_t x, int32_t y) const {
    const auto tip = tooltipWindow.lock();
    if (wkWindow* modal = TopModal())
        return ProbeTree(*modal, tip.get(), x, y);
    for (wkWindow* root : RootsTopFirst())
        if (wkWindow* found = ProbeTree(*root, tip.get(), x, y))
            return found;
    return nullptr;
}

void wkWindowManager::UpdateHover(int32_t x, int32_t y) {
    pointerX = x;
    pointerY = y;
    wkWindow* over = WindowAt(x, y);
    const auto before = hovered.lock();
    if (before.get() == over)
        return;
    if (before)
        before->OnHover(false);
    hovered = over ? over->weak_from_this() : std::weak_ptr<wkWindow>();
    if (over) {
        over->OnHover(true);
        WK_UI::Message hover(WK_UI::kEventHover, over->GetId());
        over->SendMessage(hover);
    }
}

bool wkWindowManager::OnMouseMove(int32_t x, int32_t y) {
    if (!wkWindowSettings::InterfaceEnabled())
        return false;
    DispatchScope scope(*this);
    UpdateHover(x, y);
    if (const auto held = pressed.lock(); held && capture) {
        held->OnDrag(x, y);
        return true;
    }
    return TopModal() || hovered.lock();
}

void wkWindowManager::SetPopup(wkWindow& window, bool open) {
    if (open)
        popup = window.weak_from_this();
    else if (popup.lock().get() == &window)
        popup.reset();
}

void wkWindowManager::PressAt(int32_t button, int32_t x, int32_t y) {
    wkWindow* target = WindowAt(x, y);
    if (const auto open = popup.lock()) {
        bool within = false;
        for (const wkWindow* at = target; at && !within; at = at->Parent())
            within = at == open.get();
        if (!within) {
            popup.reset();
            open->ClosePopup();
            target = WindowAt(x, y);
        }
    }
    if (const auto typing = keyboard.lock(); typing && typing.get() != target)
        SetKeyboardWindow(nullptr);
    if (!target || !target->IsEnabledOnScreen())
        return;
    pressed = target->weak_from_this();
    pressedButton = button;
    target->OnPress(button, x, y);
}

void wkWindowManager::ReleaseAt(int32_t button, int32_t x, int32_t y) {
    const auto target = pressed.lock();
    if (!target || button != pressedButton)
        return;
    pressed.reset();
    pressedButton = -1;
    const bool inside = !target->IsDestroyed() && WindowAt(x, y) == target.get();
    target->OnRelease(button, x, y, inside);
    if (!inside || target->IsDestroyed())
        return;
    const uint32_t now = NowMs();
    if (lastClick.lock() == target && now - lastClickMs <= kDoubleClickMs) {
        lastClick.reset();
        target->OnDoubleClick(button);
    } else {
        lastClick = target;
        lastClickMs = now;
    }
}

bool wkWindowManager::OnMouseButton(int32_t button, bool down, int32_t x, int32_t y) {
    if (!wkWindowSettings::InterfaceEnabled())
        return false;
    DispatchScope scope(*this);
    UpdateHover(x, y);
    const bool held = !pressed.expired();
    const bool taken = TopModal() || WindowAt(x, y) || held;
    if (down)
        PressAt(button, x, y);
    else
        ReleaseAt(button, x, y);
    return taken;
}

bool wkWindowManager::OnMouseWheel(int32_t steps, int32_t x, int32_t y) {
    if (!wkWindowSettings::InterfaceEnabled())
        return false;
    DispatchScope scope(*this);
    wkWindow* target = WindowAt(x, y);
    for (wkWindow* at = target; at; at = at->Parent())
        if (at->IsEnabledOnScreen() && at->OnWheel(steps))
            break;
    return target || TopModal();
}

bool wkWindowManager::OnKey(int32_t scanCode, bool ctrl, bool shift) {
    if (!wkWindowSettings::InterfaceEnabled())
        return false;
    DispatchScope scope(*this);
    const auto typing = TypingWindow();
    if (typing && typing->OnKeyInput(scanCode, ctrl, shift))
        return true;
    // The key event goes to the window that has the keyboard, else the modal window, else a
    // key-focusable window under the pointer.
    wkWindow* target = typing ? typing.get() : TopModal();
    if (!target)
        for (wkWindow* at = hovered.lock().get(); at && !target; at = at->Parent())
            if (at->IsKeyFocusable() && at->IsShownOnScreen())
                target = at;
    if (!target)
        return false;
    WK_UI::Message key(WK_UI::kEventKey, target->GetId(), 0, (scanCode & 0xFF) | WK_UI::kKeyPressed);
    const int32_t result = target->SendMessage(key);
    return result != 0 || TopModal() != nullptr;
}

bool wkWindowManager::OnText(const std::string& text) {
    if (!wkWindowSettings::InterfaceEnabled())
        return false;
    DispatchScope scope(*this);
    const auto typing = TypingWindow();
    return typing && typing->OnTextInput(text);
}

bool wkWindowManager::OnWindowKey(int32_t windowScanCode, bool ctrl, bool shift) {
    const auto scanCode = wkKeyNames::FromWindowScanCode(windowScanCode);
    return scanCode && OnKey(static_cast<int32_t>(*scanCode), ctrl, shift);
}

bool wkWindowManager::OnWindowText(const std::string& utf8) {
    // Character by character, so that one the code page lacks leaves the others.
    std::string text;
    for (size_t at = 0; at < utf8.size();) {
        size_t length = 1;
        while (at + length < utf8.size() && (static_cast<unsigned char>(utf8[at + length]) & 0xC0) == 0x80)
            ++length;
        if (const auto converted = wkCodePage::Utf8To1252(std::string_view(utf8).substr(at, length)))
            text += *converted;
        at += length;
    }
    return !text.empty() && OnText(text);
}

std::shared_ptr<wkWindow> wkWindowManager::TypingWindow() const {
    // A window that was hidden or disabled while it had the keyboard takes nothing.
    auto typing = keyboard.lock();
    if (typing && typing->IsShownOnScreen() && typing->IsEnabledOnScreen())
        return typing;
    return nullptr;
}
