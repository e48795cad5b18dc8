#include "wkMouse.h"

#include <algorithm>
#include <limits>

namespace {

// A frame that polls nothing, such as a menu's, keeps no more than this.
constexpr size_t kQueueLimit = 1024;
// Codes 1 to 9 go up, down and double for the left, right and middle buttons in turn.
constexpr int32_t kCodesPerButton = 3;

int16_t Narrow(int32_t value) {
    return static_cast<int16_t>(
        std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

} // namespace

void wkMouse::OnMouseMove(int32_t newX, int32_t newY, int32_t) {
    x = newX;
    y = newY;
    Queue(MouseMoved, 0);
}

void wkMouse::OnMouseEvent(int32_t code, int32_t value) {
    if (code < MouseMoved || code > MouseWheel)
        return;
    if (Passes(code))
        Queue(code, value);
}

bool wkMouse::Passes(int32_t code) {
    const bool over = overInterface && overInterface(x, y);
    if (code == MouseWheel || code == MouseMoved)
        return code == MouseMoved || !over;
    const int32_t button = (code - 1) / kCodesPerButton;
    // A double click takes the place of the second press.
    const bool isUp = (code - 1) % kCodesPerButton == 0;
    if (!isUp)
        heldBack[button] = over;
    const bool passes = !heldBack[button];
    if (isUp)
        heldBack[button] = false;
    return passes;
}

void wkMouse::Queue(int32_t code, int32_t value) {
    if (queue.size() >= kQueueLimit)
        queue.pop_front();
    queue.push_back({Narrow(x), Narrow(y), code, value});
}

bool wkMouse::PollEvent(wkMouseEvent& event) {
    if (queue.empty())
        return false;
    event = queue.front();
    queue.pop_front();
    return true;
}
