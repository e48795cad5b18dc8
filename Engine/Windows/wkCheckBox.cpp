/*
 * Keeps a checked flag that a mouse release flips, and draws it as a square box with the label to
 * its right. The box comes either from the look's part images or, when the look has none, from
 * plain filled and framed rectangles.
 */
#include "Engine/Windows/wkCheckBox.h"

#include "Engine/Api/wkIWindowManager.h"

#include <algorithm>

wkCheckBox::wkCheckBox(wkWindowContext& context, std::string name, int32_t id)
    : wkWindow(context, std::move(name), id) {
    SetClickable(true);
}

void wkCheckBox::OnRelease(int32_t button, int32_t x, int32_t y, bool inside) {
    // The press must have begun on this box and ended inside it, so dragging off before letting go
    // leaves the check alone.
    if (button == kMousePrimary && inside && IsPressed())
        checked = !checked;
    wkWindow::OnRelease(button, x, y, inside);
}

void wkCheckBox::DrawSelf(wkIWindowPainter& painter, const WK_UI::Rect& screen) const {
    // The square takes the shorter side and is centred vertically: a 100 by 20 window has a 20
    // pixel box and leaves 80 pixels for the label.
    const int32_t side = std::min(screen.height, screen.width);
    const WK_UI::Rect box{screen.x, screen.y + (screen.height - side) / 2, side, side};
    if (Look().parts.empty())
        DrawPlainBox(painter, box);
    else
        DrawBoxParts(painter, box);
    DrawPicture(painter, box);
    const WK_UI::Rect label{screen.x + side, screen.y, std::max(0, screen.width - side), screen.height};
    DrawLabel(painter, label, GetText());
}

void wkCheckBox::DrawPlainBox(wkIWindowPainter& painter, const WK_UI::Rect& box) const {
    const wkWindowLook& look = Look();
    const uint32_t fill = IsPressed() ? look.pressedColor : IsHovered() ? look.hoverColor : look.color;
    // A pressed or hover colour of 0 counts as not set and falls back to the normal colour.
    painter.FillRect(box, Faded(fill ? fill : look.color));
    // The cast cuts off fractions, so a border of 1 at scale 0.5 would vanish without the minimum
    // of 1.
    const int32_t thickness = std::max(1, static_cast<int32_t>(look.border * Scale()));
    painter.FrameRect(box, Faded(IsHovered() ? look.accentColor : look.borderColor), thickness);
    if (checked) {
        // A quarter of the box is left free on each side: a 20 pixel box gets a 10 pixel mark.
        const int32_t inset = std::max(2, box.width / 4);
        const uint32_t mark = IsEnabledOnScreen() ? look.accentColor : look.disabledTextColor;
        painter.FillRect({box.x + inset, box.y + inset, box.width - 2 * inset, box.height - 2 * inset},
                         Faded(mark));
    }
}

void wkCheckBox::DrawBoxParts(wkIWindowPainter& painter, const WK_UI::Rect& box) const {
    const wkIconState state = PartState(IsHovered(), IsPressed());
    painter.DrawImage({PartImage("check_box", state), {}}, box, Faded(0xFFFFFFFF));
    if (checked)
        painter.DrawImage({PartImage(state == kIconDisabled ? "check_mark_disabled" : "check_mark"), {}}, box,
                          Faded(0xFFFFFFFF));
}

std::shared_ptr<wkWindow> wkCheckBox::Clone(int32_t newId) const {
    auto copy = std::make_shared<wkCheckBox>(Context(), GetName(), newId);
    CopyInto(*copy);
    // CopyInto is handed the copy as its target, and the check state is then set here, so a clone
    // of a checked box starts checked.
    copy->checked = checked;
    return copy;
}
