// A one-line text field with a caret and a selection. The masked form shows a star for each character.
#pragma once

#include "Engine/Api/UI/IWindow.h"

#include <cstdint>

namespace WK_UI {

class ITextEdit : public virtual IWindow {
public:
    // The caret and the selection as byte offsets into the text; the selection runs from its anchor to
    // the caret.
    virtual int32_t GetCaret() const = 0;
    virtual void SetSelection(int32_t anchor, int32_t caret) = 0;
    virtual int32_t GetSelectionStart() const = 0;
    virtual int32_t GetSelectionEnd() const = 0;
    virtual void SetMasked(bool masked) = 0;
    virtual bool IsMasked() const = 0;
    // 0 for no limit.
    virtual void SetMaxLength(int32_t characters) = 0;
    virtual bool HasKeyboard() const = 0;
};

} // namespace WK_UI
