/*
 * Keeps a selection as two offsets into the text, `anchor` where it began and `caret` where it
 * ends; equal offsets mean nothing is selected. Mouse and key handlers move these offsets, and
 * typing and pasting both go through Insert, which erases the selection before it adds text. Edits
 * by the player store their text through the base class and then send the change event, while
 * SetText from code sends none. Drawing and hit testing measure the same shown string, so a click
 * lands where the caret is drawn.
 */
#include "Engine/Windows/wkTextEdit.h"

#include "Engine/Api/wkIWindowManager.h"
#include "Engine/Windows/wkWindowContext.h"

#include <algorithm>

wkTextEdit::wkTextEdit(wkWindowContext& context, std::string name, int32_t id)
    : wkWindow(context, std::move(name), id) {}

void wkTextEdit::SetText(const std::string& value) {
    wkWindow::SetText(value);
    caret = anchor = static_cast<int32_t>(GetText().size());
}

// Takes the ends in either order and clamps both to the text. On a text of six, SetSelection(4, 1)
// selects offsets 1 to 4 with the caret at 1.
void wkTextEdit::SetSelection(int32_t from, int32_t to) {
    const auto size = static_cast<int32_t>(GetText().size());
    anchor = std::clamp(from, 0, size);
    caret = std::clamp(to, 0, size);
}

int32_t wkTextEdit::GetSelectionStart() const {
    return std::min(anchor, caret);
}
int32_t wkTextEdit::GetSelectionEnd() const {
    return std::max(anchor, caret);
}

bool wkTextEdit::HasKeyboard() const {
    return Context().GetKeyboardWindow() == this;
}

void wkTextEdit::StartEffect() {
    wkWindow::StartEffect();
    Context().SetKeyboardWindow(this);
}

// One mask character stands for each char of the text, so an offset in the shown string is also
// valid in the real one.
std::string wkTextEdit::Shown() const {
    return masked ? std::string(GetText().size(), kMaskCharacter) : GetText();
}

// Measures every prefix of the shown string; on a tie the smaller offset stays. With characters 10
// pixels wide and the pointer 17 pixels into the field, the distances are 17, 7 and 3, so the
// result is 2.
int32_t wkTextEdit::OffsetAt(int32_t x) const {
    const WK_UI::Rect inner = Inner(GetScreenRect());
    const std::string shown = Shown();
    const wkTextStyle style = ScaledText();
    // The offset whose caret position is nearest the pointer.
    int32_t best = 0;
    int32_t bestDistance = std::abs(x - inner.x);
    for (size_t at = 1; at <= shown.size(); ++at) {
        const int32_t distance = std::abs(x - inner.x - Context().MeasureText(shown.substr(0, at), style));
        if (distance < bestDistance) {
            best = static_cast<int32_t>(at);
            bestDistance = distance;
        }
    }
    return best;
}

void wkTextEdit::OnPress(int32_t button, int32_t x, int32_t y) {
    wkWindow::OnPress(button, x, y);
    if (button != kMousePrimary)
        return;
    Context().SetKeyboardWindow(this);
    caret = anchor = OffsetAt(x);
}

// Leaves the anchor where the press put it, so the selection grows from there. Disabling the edit
// clears the pressed state, which also ends the selecting.
void wkTextEdit::OnDrag(int32_t x, int32_t) {
    if (IsPressed())
        caret = OffsetAt(x);
}

void wkTextEdit::MoveCaret(int32_t to, bool select) {
    caret = std::clamp(to, 0, static_cast<int32_t>(GetText().size()));
    if (!select)
        anchor = caret;
}

// Returns false when nothing was selected, so that callers send a change event only for a real
// change.
bool wkTextEdit::EraseSelection() {
    if (caret == anchor)
        return false;
    std::string text = GetText();
    text.erase(GetSelectionStart(), GetSelectionEnd() - GetSelectionStart());
    const int32_t start = GetSelectionStart();
    wkWindow::SetText(text);
    caret = anchor = start;
    return true;
}

void wkTextEdit::Insert(const std::string& typed) {
    std::string printable;
    // The unsigned cast keeps bytes from 0x80 up, which are negative where char is signed and
    // would otherwise be dropped as control characters.
    for (const char c : typed)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            printable += c;
    const bool erased = EraseSelection();
    // Runs after the erase, so replaced text makes room. With a limit of 5 and "ell" selected in
    // "hello", typing "abcd" leaves "ho", room for 3, and gives "habco". A limit of zero or less
    // means no limit.
    if (maxLength > 0)
        printable.resize(std::min<size_t>(
            printable.size(), std::max<int32_t>(0, maxLength - static_cast<int32_t>(GetText().size()))));
    if (printable.empty()) {
        if (erased)
            Changed();
        return;
    }
    std::string text = GetText();
    text.insert(caret, printable);
    // The override of SetText would move the caret to the end, and the next line still needs the
    // old one.
    wkWindow::SetText(text);
    caret = anchor = caret + static_cast<int32_t>(printable.size());
    Changed();
}

void wkTextEdit::Changed() {
    Fire(WK_UI::kEventChanged);
}

bool wkTextEdit::OnKeyInput(int32_t scanCode, bool ctrl, bool shift) {
    const auto size = static_cast<int32_t>(GetText().size());
    switch (scanCode) {
    case kScanLeft:
        MoveCaret(caret - 1, shift);
        break;
    case kScanRight:
        MoveCaret(caret + 1, shift);
        break;
    case kScanHome:
        MoveCaret(0, shift);
        break;
    case kScanEnd:
        MoveCaret(size, shift);
        break;
    case kScanBackspace:
        // With no selection, the caret steps back while the anchor stays, which selects one
        // character to erase. At offset 0 the clamp leaves both equal, so nothing is erased or
        // reported.
        if (caret == anchor)
            MoveCaret(caret - 1, true);
        if (EraseSelection())
            Changed();
        break;
    case kScanDelete:
        if (caret == anchor)
            MoveCaret(caret + 1, true);
        if (EraseSelection())
            Changed();
        break;
    case kScanA:
        if (!ctrl)
            return false;
        SetSelection(0, size);
        break;
    case kScanV:
        if (!ctrl)
            return false;
        Insert(Context().GetClipboardText());
        break;
    case kScanEnter:
    case kScanKeypadEnter:
        Fire(WK_UI::kEventShown, 0, scanCode);
        // Unloaded by its own edit key, the edit has the key used up.
        return IsDestroyed();
    default:
        return false;
    }
    // A reaction to the change event may have destroyed the edit, and then no edit key is sent.
    if (!IsDestroyed())
        Fire(WK_UI::kEventShown, 0, scanCode);
    return true;
}

bool wkTextEdit::OnTextInput(const std::string& typed) {
    Insert(typed);
    return true;
}

void wkTextEdit::DrawSelf(wkIWindowPainter& painter, const WK_UI::Rect& screen) const {
    DrawBackground(painter, screen);
    const WK_UI::Rect inner = Inner(screen);
    const wkTextStyle style = ScaledText();
    const std::string shown = Shown();
    const auto at = [&](int32_t offset) {
        return inner.x + Context().MeasureText(shown.substr(0, static_cast<size_t>(offset)), style);
    };
    // Centres the line by its text size: a height of 30 and a size of 14 put it 8 pixels down.
    const int32_t lineTop = screen.y + (screen.height - style.size) / 2;
    const bool typing = IsEnabledOnScreen();
    // Drawn before the text, so the highlight lies behind it. The accent colour's alpha is
    // replaced by 0x80, about half.
    if (typing && caret != anchor) {
        const int32_t left = at(GetSelectionStart());
        painter.FillRect({left, lineTop, at(GetSelectionEnd()) - left, style.size},
                         Faded((Look().accentColor & 0x00FFFFFFu) | 0x80000000u));
    }
    painter.DrawText(shown, {inner.x, screen.y, inner.width, screen.height},
                     Faded(IsEnabledOnScreen() ? Look().textColor : Look().disabledTextColor), style);
    if (typing && HasKeyboard())
        painter.FillRect({at(caret), lineTop, std::max(1, static_cast<int32_t>(Scale() * 2)), style.size},
                         Faded(Look().accentColor));
}

// The caret and anchor are not copied; they start at 0 in the copy.
std::shared_ptr<wkWindow> wkTextEdit::Clone(int32_t newId) const {
    auto copy = std::make_shared<wkTextEdit>(Context(), GetName(), newId);
    CopyInto(*copy);
    copy->masked = masked;
    copy->maxLength = maxLength;
    return copy;
}
