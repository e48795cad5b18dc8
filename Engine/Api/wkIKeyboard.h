// The keyboard: key state by DirectInput scan code, and the key binder that the Lua file "input.cfg"
// drives. The program's window procedure hands key presses and releases in; Update, once a frame,
// calls the actions bound to what happened since.
//
// In the main Lua state the keyboard provides
//     bind(keys, action [, event])   e.g. bind("Ctrl+1", "gameUnitCreateGroup"), bind("F1", "x", "double")
//     unbind(keys [, event])
// where keys is a key name with any of the modifiers "Ctrl", "Shift" and "Alt" before it, which must be
// held exactly as written; event is "press" (the default), "release", "hold" (each frame while held) or
// "double" (a second press soon after the first). The action is the name of a Lua global, looked up
// when the key fires: a native wkKeyBindingAction stored as light user data, or a Lua function, which
// is called with the event kind.
//
// While a text field has the focus the keys belong to it: they are neither bound nor reported down.
#pragma once

#include <cstdint>

enum wkKeyEventKind : int32_t {
    KeyPressed = 0,
    KeyReleased = 1,
    KeyHeld = 2,
    KeyDoublePressed = 3,
};

inline constexpr uint32_t kKeyCount = 256;

// The state of every key: bit n of word n / 32 is set while scan code n is held.
struct wkKeyEvent {
    uint32_t keys[kKeyCount / 32] = {};

    bool IsDown(uint32_t scanCode) const {
        return scanCode < kKeyCount && (keys[scanCode / 32] >> (scanCode % 32) & 1u) != 0;
    }
};

// What a binding calls: the event kind and the state of the keys.
using wkKeyBindingAction = void (*)(int32_t kind, const wkKeyEvent& event);

class wkIKeyboard {
public:
    // A key as Platform::WindowEvent gives it (the window system's scan code) went down or up.
    virtual void OnWindowKey(int32_t windowScanCode, bool down) = 0;
    // A key by DirectInput scan code went down or up.
    virtual void OnKey(uint32_t scanCode, bool down) = 0;
    // Once a frame: calls the bound actions for the key events since the last call, in order, then the
    // "hold" bindings of the keys still held.
    virtual void Update() = 0;

    virtual bool IsKeyDown(uint32_t scanCode) const = 0;
    virtual wkKeyEvent GetState() const = 0;

    // The interface's text field takes or gives up the focus.
    virtual void SetTextFocus(bool focused) = 0;

protected:
    virtual ~wkIKeyboard() = default;
};
