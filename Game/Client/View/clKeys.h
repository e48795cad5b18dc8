// The keys that the game view and its input actions read, by DirectInput scan code.
#pragma once

#include "Engine/Api/wkIKeyboard.h"

#include <cstdint>

inline constexpr uint32_t kKeyNumpad8 = 72;
inline constexpr uint32_t kKeyNumpad4 = 75;
inline constexpr uint32_t kKeyNumpad6 = 77;
inline constexpr uint32_t kKeyNumpad2 = 80;

// Each modifier has a left and a right key.
inline constexpr uint32_t kKeysCtrl[] = {29, 157};
inline constexpr uint32_t kKeysShift[] = {42, 54};
inline constexpr uint32_t kKeysAlt[] = {56, 184};

// The digit keys in the order in which a held digit is looked for: 0, then 1 to 9.
inline constexpr uint32_t kNumpadDigitKeys[] = {82, 79, 80, 81, 75, 76, 77, 71, 72, 73};
inline constexpr uint32_t kTopRowDigitKeys[] = {11, 2, 3, 4, 5, 6, 7, 8, 9, 10};

inline bool IsEitherDown(const wkIKeyboard& keys, const uint32_t (&codes)[2]) {
    return keys.IsKeyDown(codes[0]) || keys.IsKeyDown(codes[1]);
}

inline bool IsCtrlDown(const wkIKeyboard& keys) {
    return IsEitherDown(keys, kKeysCtrl);
}

inline bool IsAltDown(const wkIKeyboard& keys) {
    return IsEitherDown(keys, kKeysAlt);
}

// The first held digit of the list, or -1.
inline int HeldDigit(const wkKeyEvent& event, const uint32_t (&digitKeys)[10]) {
    for (int digit = 0; digit < 10; ++digit)
        if (event.IsDown(digitKeys[digit]))
            return digit;
    return -1;
}
