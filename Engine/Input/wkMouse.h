// The mouse queue behind wkIMouse.
#pragma once

#include "Engine/Api/wkIMouse.h"

#include <deque>
#include <functional>

class wkMouse final : public wkIMouse {
public:
    // Answers whether a window of the interface lies under a point in window pixels.
    using InterfaceTest = std::function<bool(int32_t x, int32_t y)>;

    void OnMouseMove(int32_t x, int32_t y, int32_t flags) override;
    void OnMouseEvent(int32_t code, int32_t value) override;
    bool PollEvent(wkMouseEvent& event) override;
    int32_t GetX() const override { return x; }
    int32_t GetY() const override { return y; }

    // The interface's windows: buttons pressed over one are held back from the queue.
    void SetInterfaceTest(InterfaceTest test) { overInterface = std::move(test); }

private:
    // Whether the game sees the event; a button keeps the answer of its press until its release.
    bool Passes(int32_t code);
    void Queue(int32_t code, int32_t value);

    std::deque<wkMouseEvent> queue;
    InterfaceTest overInterface;
    bool heldBack[3] = {}; // left, right, middle
    int32_t x = 0;
    int32_t y = 0;
};
