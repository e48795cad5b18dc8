/*
 * Sleeps with the section's own recursive mutex as the lock, folding its nesting to one level
 * before the wait and rebuilding it afterwards.
 */
#include "ConditionVariable.h"

#include <chrono>

namespace Platform {

void ConditionVariable::Wait(CriticalSection& section) {
    const uint32_t held = section.LeaveAllButOne();
    // The wait unlocks the mutex just once, hence the fold beforehand.
    condition.wait(section.mutex);
    section.ReenterTo(held);
}

bool ConditionVariable::WaitFor(CriticalSection& section, uint32_t milliseconds) {
    const uint32_t held = section.LeaveAllButOne();
    const auto status = condition.wait_for(section.mutex, std::chrono::milliseconds(milliseconds));
    section.ReenterTo(held);
    return status == std::cv_status::no_timeout;
}

void ConditionVariable::WakeAll() {
    condition.notify_all();
}

} // namespace Platform
