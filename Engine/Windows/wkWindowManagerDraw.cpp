// Drawing order: the shown windows by priority, then the modal windows that are children of another,
// innermost last, then the tooltip. Each window clips its children.
#include "Engine/Windows/wkWindowManager.h"
#include "Engine/Windows/wkWindowSettings.h"

#include <algorithm>

namespace {

// The children that the window draws, lowest priority first; those of one priority in their own order.
std::vector<const wkWindow*> DrawnChildren(const wkWindow& window) {
    std::vector<const wkWindow*> children;
    for (const auto& child : window.Children())
        if (window.DrawsChild(*child))
            children.push_back(child.get());
    std::stable_sort(children.begin(), children.end(), [](const wkWindow* a, const wkWindow* b) {
        return a->GetPriority() < b->GetPriority();
    });
    return children;
}

} // namespace

bool wkWindowManager::IsDrawnOnTop(const wkWindow& window) const {
    if (tooltipWindow.lock().get() == &window)
        return true;
    return window.Parent() && std::any_of(modals.begin(), modals.end(),
                                          [&](const auto& each) { return each.lock().get() == &window; });
}

void wkWindowManager::DrawTree(wkIWindowPainter& painter, const wkWindow& window, bool top) const {
    if (!window.GetProperty(WK_UI::kPropertyVisible) || (!top && IsDrawnOnTop(window)))
        return;
    const WK_UI::Rect rect = window.GetScreenRect();
    painter.PushClip(rect);
    window.DrawSelf(painter, rect);
    for (const wkWindow* child : DrawnChildren(window))
        DrawTree(painter, *child, false);
    painter.PopClip();
}

void wkWindowManager::Draw() {
    if (!painter || !wkWindowSettings::InterfaceEnabled())
        return;
    auto roots = RootsTopFirst();
    std::reverse(roots.begin(), roots.end());
    for (const wkWindow* root : roots)
        DrawTree(*painter, *root, false);
    for (const auto& each : modals)
        if (const auto modal = each.lock(); modal && modal->Parent() && modal->IsShownOnScreen())
            DrawTree(*painter, *modal, true);
    if (const auto tip = tooltipWindow.lock(); tip && tip->IsShownOnScreen())
        DrawTree(*painter, *tip, true);
}

// Reads nothing but the tree itself, so that it may run while another thread changes the manager.
void wkWindowManager::DrawAlone(wkIWindowPainter& painter, const wkWindow& window) {
    if (!window.GetProperty(WK_UI::kPropertyVisible))
        return;
    const WK_UI::Rect rect = window.GetScreenRect();
    painter.PushClip(rect);
    window.DrawSelf(painter, rect);
    for (const wkWindow* child : DrawnChildren(window))
        DrawAlone(painter, *child);
    painter.PopClip();
}

void wkWindowManager::DrawWindow(const WK_UI::IWindow& window) {
    if (const auto* own = dynamic_cast<const wkWindow*>(&window); own && painter)
        DrawAlone(*painter, *own);
}
