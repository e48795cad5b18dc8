// Whether the game view takes the player's input. While the flag is 0, as under the options menu,
// the key binder runs no action and the mouse queue holds back every button and the wheel, as it does
// over a window; the interface's windows still get all of it. It starts at 1.
#pragma once

#include <cstdint>

class wkIInputCapture {
public:
    // Sets the flag (0 or 1; any other value counts as 1) and gives the one it replaced, to be handed
    // back later.
    virtual uint8_t SetCapture(uint8_t flag) = 0;
    virtual uint8_t GetCapture() const = 0;

protected:
    virtual ~wkIInputCapture() = default;
};
