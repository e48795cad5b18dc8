// The machine's alert sound: the bell of the terminal that the process runs in. A process without a
// terminal sounds nothing, but the alert still counts.
#pragma once

#include <cstdint>

namespace Platform {

// Never blocks; false when no terminal heard it.
bool Beep();
// The alerts sounded since the process began, heard or not.
uint32_t GetBeepCount();

} // namespace Platform
