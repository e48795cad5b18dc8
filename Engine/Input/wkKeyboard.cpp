/*
 * Queues key changes with their arrival time and turns them into binding calls in Update, so that
 * OnKey itself runs no action. Press and Lift drop changes that leave the state as it was, and
 * text focus shuts off the whole path.
 */
#include "wkKeyboard.h"

#include "wkKeyNames.h"

void wkKeyboard::OnWindowKey(int32_t windowScanCode, bool down) {
    if (const auto scanCode = wkKeyNames::FromWindowScanCode(windowScanCode))
        OnKey(*scanCode, down);
}

void wkKeyboard::FollowFocus() {
    if (focusSource && focusSource() != textFocus)
        SetTextFocus(!textFocus);
}

void wkKeyboard::OnKey(uint32_t scanCode, bool down) {
    FollowFocus();
    if (scanCode >= kKeyCount || textFocus)
        return;
    changes.push_back({scanCode, down, clock.GetTime1()});
}

void wkKeyboard::SetTextFocus(bool focused) {
    textFocus = focused;
    if (!focused)
        return;
    // The text field takes the keys as they are: none stays down for the game.
    changes.clear();
    state = {};
}

void wkKeyboard::SetBit(uint32_t scanCode, bool down) {
    // Code 37 is bit 5 of word 1.
    const uint32_t bit = 1u << (scanCode % 32);
    if (down)
        state.keys[scanCode / 32] |= bit;
    else
        state.keys[scanCode / 32] &= ~bit;
}

void wkKeyboard::Press(const Change& change) {
    const uint32_t code = change.scanCode;
    if (state.IsDown(code))
        return; // the system's key repeat
    SetBit(code, true);
    const uint32_t modifiers = wkKeyBinder::ModifiersOf(state, code);
    pressModifiers[code] = modifiers;
    // Presses at 0, 0.2 and 0.4 seconds give single, double, single: the double clears
    // pressedBefore, so the third has no partner.
    const bool isDouble = pressedBefore[code] && change.time - lastPress[code] <= kDoublePressSeconds;
    // A third press starts a new pair.
    pressedBefore[code] = !isDouble;
    lastPress[code] = change.time;
    binder.Fire(code, modifiers, KeyPressed, state);
    if (isDouble)
        binder.Fire(code, modifiers, KeyDoublePressed, state);
}

void wkKeyboard::Lift(const Change& change) {
    const uint32_t code = change.scanCode;
    // A key whose press was wiped by text focus lifts without firing KeyReleased.
    if (!state.IsDown(code))
        return;
    SetBit(code, false);
    binder.Fire(code, pressModifiers[code], KeyReleased, state);
}

void wkKeyboard::Update() {
    FollowFocus();
    // An action may take the text focus, which empties the list: work on a copy.
    const std::vector<Change> pending = std::move(changes);
    changes.clear();
    for (const Change& change : pending) {
        if (textFocus)
            break;
        if (change.down)
            Press(change);
        else
            Lift(change);
    }
    // Runs after the queue, so a key pressed in this update also gets KeyHeld, while one pressed
    // and lifted between two updates does not. The focus is tested at each step, since an action
    // may take it.
    for (uint32_t code = 0; code < kKeyCount && !textFocus; ++code) {
        if (state.IsDown(code))
            binder.Fire(code, pressModifiers[code], KeyHeld, state);
    }
}
