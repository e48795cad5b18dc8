// The flag of wkIInputCapture: the mouse queue and the keyboard ask it, from the main thread, whether
// the game view takes the player's input.
#pragma once

#include "Engine/Api/wkIInputCapture.h"

#include <atomic>

class wkInputCapture final : public wkIInputCapture {
public:
    uint8_t SetCapture(uint8_t flag) override { return on.exchange(flag != 0) ? 1 : 0; }
    uint8_t GetCapture() const override { return on ? 1 : 0; }
    bool IsOn() const { return on; }

private:
    std::atomic<bool> on{true};
};
