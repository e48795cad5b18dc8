// The keyboard behind wkIKeyboard.
#pragma once

#include "Engine/Api/wkIKeyboard.h"
#include "Engine/Api/wkITimer.h"

#include "wkKeyBinder.h"

#include <array>
#include <functional>
#include <vector>

class wkKeyboard final : public wkIKeyboard {
public:
    // A second press of a key within this many seconds of the first is a double press.
    static constexpr double kDoublePressSeconds = 0.3;

    // The clock times double presses; it and the Lua state must outlive the keyboard.
    wkKeyboard(Scripting::State& lua, const wkITimer& clock) : binder(lua), clock(clock) {}

    void OnWindowKey(int32_t windowScanCode, bool down) override;
    void OnKey(uint32_t scanCode, bool down) override;
    void Update() override;
    bool IsKeyDown(uint32_t scanCode) const override { return state.IsDown(scanCode); }
    wkKeyEvent GetState() const override { return state; }
    void SetTextFocus(bool focused) override;
    // Asked before every key and update whether a text field has the focus; it then calls SetTextFocus.
    void SetFocusSource(std::function<bool()> source) { focusSource = std::move(source); }

    wkKeyBinder& Binder() { return binder; }

private:
    struct Change {
        uint32_t scanCode;
        bool down;
        double time;
    };

    void Press(const Change& change);
    void Lift(const Change& change);
    void SetBit(uint32_t scanCode, bool down);
    void FollowFocus();

    wkKeyBinder binder;
    const wkITimer& clock;
    std::vector<Change> changes;
    wkKeyEvent state;
    // Per key: the modifiers held when it went down, which its release and hold bindings keep.
    std::array<uint32_t, kKeyCount> pressModifiers{};
    std::array<double, kKeyCount> lastPress{};
    std::array<bool, kKeyCount> pressedBefore{};
    bool textFocus = false;
    std::function<bool()> focusSource;
};
