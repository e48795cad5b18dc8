// A one-line text field. A click gives it the keyboard and puts the caret under the pointer; a drag
// selects. Keys: arrows, Home and End move the caret (with Shift they select), Backspace and Delete
// erase, Ctrl+A selects all, Ctrl+V pastes. Every change the player makes sends kEventChanged; a key it
// used sends kEventShown with the scan code (the edit key); other keys go on as kEventKey. Enter is both:
// the edit key tells a chat line to send, and the key event still reaches the dialog.
#pragma once

#include "Engine/Api/UI/ITextEdit.h"
#include "Engine/Windows/wkWindow.h"

class wkTextEdit : public wkWindow, public WK_UI::ITextEdit {
public:
    // DirectInput scan codes of the keys an edit uses.
    enum ScanCode : int32_t {
        kScanBackspace = 14,
        kScanEnter = 28,
        kScanA = 30,
        kScanV = 47,
        kScanHome = 199,
        kScanLeft = 203,
        kScanRight = 205,
        kScanEnd = 207,
        kScanDelete = 211,
        kScanKeypadEnter = 156,
    };
    static constexpr char kMaskCharacter = '*';

    wkTextEdit(wkWindowContext& context, std::string name, int32_t id);

    int32_t GetCaret() const override { return caret; }
    void SetSelection(int32_t anchor, int32_t caret) override;
    int32_t GetSelectionStart() const override;
    int32_t GetSelectionEnd() const override;
    void SetMasked(bool value) override { masked = value; }
    bool IsMasked() const override { return masked; }
    void SetMaxLength(int32_t characters) override { maxLength = characters; }
    bool HasKeyboard() const override;
    void SetText(const std::string& value) override;

    bool IsClickable() const override { return true; }
    void StartEffect() override;
    void OnPress(int32_t button, int32_t x, int32_t y) override;
    void OnDrag(int32_t x, int32_t y) override;
    bool OnKeyInput(int32_t scanCode, bool ctrl, bool shift) override;
    bool OnTextInput(const std::string& typed) override;
    void DrawSelf(wkIWindowPainter& painter, const WK_UI::Rect& screen) const override;
    std::shared_ptr<wkWindow> Clone(int32_t newId) const override;

private:
    std::string Shown() const;
    int32_t OffsetAt(int32_t x) const;
    void MoveCaret(int32_t to, bool select);
    void Insert(const std::string& typed);
    bool EraseSelection();
    void Changed();

    int32_t caret = 0;
    int32_t anchor = 0;
    bool masked = false;
    int32_t maxLength = 0;
};
