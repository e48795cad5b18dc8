// Giving up the processor for a while.
#pragma once

#include <cstdint>

namespace Platform {

// Sleeps at least `milliseconds`; 0 gives the rest of the time slice to any thread that is ready.
void Sleep(uint32_t milliseconds);

// Gives the rest of the time slice to any thread that is ready.
void YieldThread();

} // namespace Platform
