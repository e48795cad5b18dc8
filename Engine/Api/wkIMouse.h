// The mouse queue: the program's window procedure hands the mouse messages in, the game view takes
// them out in order, once a frame.
//
// A button message comes as a move to its place followed by its code, so a double click reads
// down, up, double, up, each after a move. The wheel gives kMouseWheelNotch a notch, signed, and does
// not move the pointer. Buttons pressed over a window of the interface are held back, with their
// release and double click, since the game view does not test for the interface itself.
#pragma once

#include <cstdint>

enum wkMouseCode : int32_t {
    MouseMoved = 0,
    MouseLeftUp = 1,
    MouseLeftDown = 2,
    MouseLeftDouble = 3,
    MouseRightUp = 4,
    MouseRightDown = 5,
    MouseRightDouble = 6,
    MouseMiddleUp = 7,
    MouseMiddleDown = 8,
    MouseMiddleDouble = 9,
    MouseWheel = 10,
};

inline constexpr int32_t kMouseWheelNotch = 120;

// Window pixels, the code, and for the wheel its signed delta.
struct wkMouseEvent {
    int16_t x = 0;
    int16_t y = 0;
    int32_t code = MouseMoved;
    int32_t value = 0;
};

class wkIMouse {
public:
    // The pointer is at (x, y) in window pixels; queues a move. `flags` is reserved and 0.
    virtual void OnMouseMove(int32_t x, int32_t y, int32_t flags) = 0;
    // Queues a button or wheel event at the pointer's present place.
    virtual void OnMouseEvent(int32_t code, int32_t value) = 0;
    // The oldest queued event; false when none waits.
    virtual bool PollEvent(wkMouseEvent& event) = 0;
    // The pointer's present place in window pixels.
    virtual int32_t GetX() const = 0;
    virtual int32_t GetY() const = 0;

protected:
    virtual ~wkIMouse() = default;
};
