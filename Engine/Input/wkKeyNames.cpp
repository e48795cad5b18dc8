/*
 * Translates between three ways of naming a key: the text used in bindings, the DirectInput scan
 * code the game works with, and SDL's scan code from the window. One table holds all three, and
 * both lookups walk it from the top and return the DirectInput code. wkKeyBinder::Parse uses the
 * lookup by name, so the codes given here become part of its map keys.
 */
#include "wkKeyNames.h"

#include <SDL2/SDL_scancode.h>

#include <cctype>

namespace {

// One key of the keyboard in its three forms. The DirectInput code is the common result; the other
// two fields are what the lookups search by.
struct Key {
    const char* name;
    uint32_t scanCode; // DirectInput
    // SDL's scan codes stand for positions on the keyboard, not for the letters printed there. On
    // a French layout the row "Q" is therefore the key marked A.
    SDL_Scancode window;
};

// Names must be unique without regard to case, since the first match wins, and must not contain
// '+', which the binder uses as its separator. Renaming a key makes bindings that use the old name
// fail. The rows for the Ctrl, Shift and Alt keys must agree with the ScanCode enum, which
// ModifiersOf uses: RightCtrl is 0x9D here and 157 there. Keys with a twin elsewhere on the
// keyboard often differ from it by 0x80, as Numpad7 with 0x47 and Home with 0xC7. The order of the
// rows has no effect on the result.
constexpr Key kKeys[] = {
    {"Escape", 0x01, SDL_SCANCODE_ESCAPE},
    {"1", 0x02, SDL_SCANCODE_1},
    {"2", 0x03, SDL_SCANCODE_2},
    {"3", 0x04, SDL_SCANCODE_3},
    {"4", 0x05, SDL_SCANCODE_4},
    {"5", 0x06, SDL_SCANCODE_5},
    {"6", 0x07, SDL_SCANCODE_6},
    {"7", 0x08, SDL_SCANCODE_7},
    {"8", 0x09, SDL_SCANCODE_8},
    {"9", 0x0A, SDL_SCANCODE_9},
    {"0", 0x0B, SDL_SCANCODE_0},
    {"Minus", 0x0C, SDL_SCANCODE_MINUS},
    {"Equals", 0x0D, SDL_SCANCODE_EQUALS},
    {"Backspace", 0x0E, SDL_SCANCODE_BACKSPACE},
    {"Tab", 0x0F, SDL_SCANCODE_TAB},
    {"Q", 0x10, SDL_SCANCODE_Q},
    {"W", 0x11, SDL_SCANCODE_W},
    {"E", 0x12, SDL_SCANCODE_E},
    {"R", 0x13, SDL_SCANCODE_R},
    {"T", 0x14, SDL_SCANCODE_T},
    {"Y", 0x15, SDL_SCANCODE_Y},
    {"U", 0x16, SDL_SCANCODE_U},
    {"I", 0x17, SDL_SCANCODE_I},
    {"O", 0x18, SDL_SCANCODE_O},
    {"P", 0x19, SDL_SCANCODE_P},
    {"LeftBracket", 0x1A, SDL_SCANCODE_LEFTBRACKET},
    {"RightBracket", 0x1B, SDL_SCANCODE_RIGHTBRACKET},
    {"Enter", 0x1C, SDL_SCANCODE_RETURN},
    {"LeftCtrl", 0x1D, SDL_SCANCODE_LCTRL},
    {"A", 0x1E, SDL_SCANCODE_A},
    {"S", 0x1F, SDL_SCANCODE_S},
    {"D", 0x20, SDL_SCANCODE_D},
    {"F", 0x21, SDL_SCANCODE_F},
    {"G", 0x22, SDL_SCANCODE_G},
    {"H", 0x23, SDL_SCANCODE_H},
    {"J", 0x24, SDL_SCANCODE_J},
    {"K", 0x25, SDL_SCANCODE_K},
    {"L", 0x26, SDL_SCANCODE_L},
    {"Semicolon", 0x27, SDL_SCANCODE_SEMICOLON},
    {"Apostrophe", 0x28, SDL_SCANCODE_APOSTROPHE},
    {"Grave", 0x29, SDL_SCANCODE_GRAVE},
    {"LeftShift", 0x2A, SDL_SCANCODE_LSHIFT},
    {"Backslash", 0x2B, SDL_SCANCODE_BACKSLASH},
    {"Z", 0x2C, SDL_SCANCODE_Z},
    {"X", 0x2D, SDL_SCANCODE_X},
    {"C", 0x2E, SDL_SCANCODE_C},
    {"V", 0x2F, SDL_SCANCODE_V},
    {"B", 0x30, SDL_SCANCODE_B},
    {"N", 0x31, SDL_SCANCODE_N},
    {"M", 0x32, SDL_SCANCODE_M},
    {"Comma", 0x33, SDL_SCANCODE_COMMA},
    {"Period", 0x34, SDL_SCANCODE_PERIOD},
    {"Slash", 0x35, SDL_SCANCODE_SLASH},
    {"RightShift", 0x36, SDL_SCANCODE_RSHIFT},
    {"NumpadMultiply", 0x37, SDL_SCANCODE_KP_MULTIPLY},
    {"LeftAlt", 0x38, SDL_SCANCODE_LALT},
    {"Space", 0x39, SDL_SCANCODE_SPACE},
    {"CapsLock", 0x3A, SDL_SCANCODE_CAPSLOCK},
    {"F1", 0x3B, SDL_SCANCODE_F1},
    {"F2", 0x3C, SDL_SCANCODE_F2},
    {"F3", 0x3D, SDL_SCANCODE_F3},
    {"F4", 0x3E, SDL_SCANCODE_F4},
    {"F5", 0x3F, SDL_SCANCODE_F5},
    {"F6", 0x40, SDL_SCANCODE_F6},
    {"F7", 0x41, SDL_SCANCODE_F7},
    {"F8", 0x42, SDL_SCANCODE_F8},
    {"F9", 0x43, SDL_SCANCODE_F9},
    {"F10", 0x44, SDL_SCANCODE_F10},
    {"NumLock", 0x45, SDL_SCANCODE_NUMLOCKCLEAR},
    {"ScrollLock", 0x46, SDL_SCANCODE_SCROLLLOCK},
    {"Numpad7", 0x47, SDL_SCANCODE_KP_7},
    {"Numpad8", 0x48, SDL_SCANCODE_KP_8},
    {"Numpad9", 0x49, SDL_SCANCODE_KP_9},
    {"NumpadMinus", 0x4A, SDL_SCANCODE_KP_MINUS},
    {"Numpad4", 0x4B, SDL_SCANCODE_KP_4},
    {"Numpad5", 0x4C, SDL_SCANCODE_KP_5},
    {"Numpad6", 0x4D, SDL_SCANCODE_KP_6},
    {"NumpadPlus", 0x4E, SDL_SCANCODE_KP_PLUS},
    {"Numpad1", 0x4F, SDL_SCANCODE_KP_1},
    {"Numpad2", 0x50, SDL_SCANCODE_KP_2},
    {"Numpad3", 0x51, SDL_SCANCODE_KP_3},
    {"Numpad0", 0x52, SDL_SCANCODE_KP_0},
    {"NumpadPeriod", 0x53, SDL_SCANCODE_KP_PERIOD},
    {"F11", 0x57, SDL_SCANCODE_F11},
    {"F12", 0x58, SDL_SCANCODE_F12},
    {"NumpadEnter", 0x9C, SDL_SCANCODE_KP_ENTER},
    {"RightCtrl", 0x9D, SDL_SCANCODE_RCTRL},
    {"NumpadDivide", 0xB5, SDL_SCANCODE_KP_DIVIDE},
    {"PrintScreen", 0xB7, SDL_SCANCODE_PRINTSCREEN},
    {"RightAlt", 0xB8, SDL_SCANCODE_RALT},
    {"Pause", 0xC5, SDL_SCANCODE_PAUSE},
    {"Home", 0xC7, SDL_SCANCODE_HOME},
    {"Up", 0xC8, SDL_SCANCODE_UP},
    {"PageUp", 0xC9, SDL_SCANCODE_PAGEUP},
    {"Left", 0xCB, SDL_SCANCODE_LEFT},
    {"Right", 0xCD, SDL_SCANCODE_RIGHT},
    {"End", 0xCF, SDL_SCANCODE_END},
    {"Down", 0xD0, SDL_SCANCODE_DOWN},
    {"PageDown", 0xD1, SDL_SCANCODE_PAGEDOWN},
    {"Insert", 0xD2, SDL_SCANCODE_INSERT},
    {"Delete", 0xD3, SDL_SCANCODE_DELETE},
    {"LeftWindows", 0xDB, SDL_SCANCODE_LGUI},
    {"RightWindows", 0xDC, SDL_SCANCODE_RGUI},
    {"Menu", 0xDD, SDL_SCANCODE_APPLICATION},
};

bool SameName(std::string_view a, const char* b) {
    std::string_view other(b);
    // Equal lengths keep other[i] in range below, and stop "F1" from matching "F10".
    if (a.size() != other.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts are needed because tolower is undefined for negative values, which a plain
        // char above 127 may have.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(other[i])))
            return false;
    }
    return true;
}

} // namespace

// The whole name has to match, without trimming: "pageup" gives 0xC9, while "Page Up" and empty
// text give none.
std::optional<uint32_t> wkKeyNames::FromName(std::string_view name) {
    for (const Key& key : kKeys) {
        if (SameName(name, key.name))
            return key.scanCode;
    }
    return std::nullopt;
}

// Takes SDL's number as a plain integer, so that the header needs no SDL include. SDL_SCANCODE_UP
// gives 0xC8.
std::optional<uint32_t> wkKeyNames::FromWindowScanCode(int32_t windowScanCode) {
    for (const Key& key : kKeys) {
        if (key.window == windowScanCode)
            return key.scanCode;
    }
    // SDL knows more keys than the table does: F13, for example, has no row and ends here, as does
    // SDL_SCANCODE_UNKNOWN. The caller must check for an empty result before using the code.
    return std::nullopt;
}
