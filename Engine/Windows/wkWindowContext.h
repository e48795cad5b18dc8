// What a window needs of the system it lives in: the clock, the keyboard owner, the clipboard, text
// measures and the reactions. The window manager provides it and outlives every window it made.
#pragma once

#include "Engine/Windows/wkIWindowPainter.h"

#include <cstdint>
#include <string>
#include <utility>

class wkIReactionRegistry;
class wkWindow;

class wkWindowContext {
public:
    virtual uint32_t NowMs() const = 0;
    // The window that receives typed text and keys first; null for none.
    virtual void SetKeyboardWindow(wkWindow* window) = 0;
    virtual wkWindow* GetKeyboardWindow() const = 0;
    virtual std::string GetClipboardText() const = 0;
    // Width in pixels of the text; a fixed-width estimate until a painter is set.
    virtual int32_t MeasureText(const std::string& text, const wkTextStyle& style) const = 0;
    virtual wkIReactionRegistry& GetRegistry() = 0;
    // The parent rectangle of top-level windows, and the factor from layout units to pixels.
    virtual WK_UI::Rect GetScreenRect() const = 0;
    virtual float GetScale() const = 0;
    // The window that closes when the player presses anywhere outside it (an open drop-down): the
    // manager then calls its ClosePopup. A window that closes by itself gives the place up with false.
    virtual void SetPopup(wkWindow& window, bool open) = 0;
    // Where the player's pointer last was, in screen pixels.
    virtual std::pair<int32_t, int32_t> GetPointer() const = 0;
    // The window of that name or "A;B" path in the shown trees, the top-most first; null when none.
    virtual WK_UI::IWindow* FindShownWindow(const std::string& path) const = 0;

protected:
    virtual ~wkWindowContext() = default;
};
