/*
 * Pauses the calling thread: 0 merely yields its turn, a larger value sleeps at least that long.
 */
#include "Sleep.h"

#include <chrono>
#include <thread>

namespace Platform {

void Sleep(uint32_t milliseconds) {
    if (milliseconds == 0)
        YieldThread();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void YieldThread() {
    std::this_thread::yield();
}

} // namespace Platform
