// The windows on screen: which are shown, which is modal, where the pointer and the keys go, and their
// drawing. The program feeds it the player's input and asks whether a window took it; what a window
// consumed reaches neither the game view nor the key bindings.
#pragma once

#include "Engine/Api/UI/Message.h"

#include <cstdint>
#include <memory>
#include <string>

namespace WK_UI {
class IWindow;
}

// Mouse buttons of OnMouseButton.
enum wkMouseButton : int32_t {
    kMousePrimary = 0,
    kMouseSecondary = 1,
};

class wkIWindowManager {
public:
    // Puts a top-level window on screen (and makes it visible) and sends it kEventShown; showing it again
    // keeps its place and sends nothing.
    virtual void Show(const std::shared_ptr<WK_UI::IWindow>& window) = 0;
    // Takes it off the screen; null takes every window off.
    virtual void Hide(WK_UI::IWindow* window) = 0;
    // `modal` 1 makes the window (a shown window or a child of one) take all input until it is hidden,
    // destroyed or released with 0; modals nest. `visible` true also makes the window visible.
    virtual void ShowModal(WK_UI::IWindow* window, int32_t modal, bool visible) = 0;
    virtual WK_UI::IWindow* GetModal() const = 0;

    // The shown window of that id, searched through every shown tree; null when none.
    virtual WK_UI::IWindow* FindWindow(int32_t id) const = 0;

    // The window that shows the tooltip of the window under the pointer; null for none.
    virtual void SetTooltipWindow(WK_UI::IWindow* window) = 0;
    virtual WK_UI::IWindow* GetTooltipWindow() const = 0;

    // With capture on, a pressed button keeps the pointer's events for its window while it is held.
    virtual void SetCapture(bool capture) = 0;

    // A message for the shown window that the message names (its window), handled in the next Update.
    virtual void PostMessage(const WK_UI::Message& message) = 0;

    // Screen size in pixels: the parent rectangle of every top-level window.
    virtual void SetScreenSize(int32_t width, int32_t height) = 0;

    // The player's input; true when a window took it.
    virtual bool OnMouseMove(int32_t x, int32_t y) = 0;
    virtual bool OnMouseButton(int32_t button, bool down, int32_t x, int32_t y) = 0;
    virtual bool OnMouseWheel(int32_t steps, int32_t x, int32_t y) = 0;
    // A key by its scan code (1 Esc, 28 Enter, ...); `ctrl` and `shift` tell the modifiers.
    virtual bool OnKey(int32_t scanCode, bool ctrl, bool shift) = 0;
    // Typed text in Windows-1252.
    virtual bool OnText(const std::string& text) = 0;
    // The same two as Platform::WindowEvent gives them: a key by the window system's scan code, and
    // typed text in UTF-8, of which a character that Windows-1252 lacks is left out.
    virtual bool OnWindowKey(int32_t windowScanCode, bool ctrl, bool shift) = 0;
    virtual bool OnWindowText(const std::string& utf8) = 0;

    // Per frame: posted messages, conditions, pulled progress, effects and refresh events; then the
    // windows that were unloaded during the frame are let go.
    virtual void Update() = 0;
    virtual void PostUpdate() = 0;
    virtual void Draw() = 0;
    // Draws one window and its children alone, as they are now: neither the other windows nor the
    // modal, tooltip and hover state. For a screen that a thread of its own draws while the main thread
    // changes the other windows.
    virtual void DrawWindow(const WK_UI::IWindow& window) = 0;

protected:
    virtual ~wkIWindowManager() = default;
};
