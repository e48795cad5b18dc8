// The event record of the interface: what a window tells its reactions, and what the game tells GameUI.
//
// Five signed 32-bit fields. The window that a message concerns travels beside them through a typed
// accessor, never inside an integer.
#pragma once

#include <cstdint>

namespace WK_UI {

class IWindow;

// Event types that the window system sends. Types 19 to 33 are the game's own (GameUI).
enum EventType : int32_t {
    kEventNone = 0,
    kEventLoad = 1,    // once, when the layout that holds the window has loaded
    kEventRefresh = 2, // every frame, to a visible window that has a reaction for it
    kEventHover = 3,   // the pointer has come over the window
    kEventClick = 4,   // primary button released over the window that it was pressed on
    kEventSecondaryClick = 5,
    kEventFocusLost = 7,    // a text edit gave up the keyboard
    kEventActivated = 8,    // a button was pressed by a click or by Enter
    kEventSliderMoved = 9,  // the player moved a slider; param3 is its position in thousandths
    kEventDoubleClick = 11, // the second primary click within kDoubleClickMs
    kEventSecondaryDoubleClick = 12,
    kEventShown = 16,   // a window was shown; also a key that a text edit took (param3 the scan code)
    kEventChanged = 17, // the player changed a text, a selection or a check
    kEventKey = 18,     // a key press: the low byte of param3 is the scan code, and kKeyPressed is set
};

// Set in the upper 16 bits of a key event's param3 when the key went down; a key event whose upper 16
// bits are clear tells nothing to act on.
inline constexpr int32_t kKeyPressed = 1 << 16;

struct Message {
    int32_t type = kEventNone;
    int32_t param1 = -1;
    int32_t param2 = 0;
    int32_t param3 = 0;
    int32_t param4 = 0;

    Message() = default;
    Message(int32_t type, int32_t param1, int32_t param2 = 0, int32_t param3 = 0, int32_t param4 = 0)
        : type(type), param1(param1), param2(param2), param3(param3), param4(param4) {}

    // The window the message concerns (the source of a window event); null when none.
    IWindow* GetWindow() const { return window; }
    void SetWindow(IWindow* source) { window = source; }

private:
    IWindow* window = nullptr;
};

} // namespace WK_UI
