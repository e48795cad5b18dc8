// Lets a thread that holds a CriticalSection sleep until another thread changes what it waits for.
// The waiter lets go of the section completely, however often it had entered it, and holds it again
// to the same depth when it wakes. Wakes may be spurious: wait in a loop on the condition itself.
#pragma once

#include "CriticalSection.h"

#include <condition_variable>
#include <cstdint>

namespace Platform {

class ConditionVariable {
public:
    ConditionVariable() = default;
    ConditionVariable(const ConditionVariable&) = delete;
    ConditionVariable& operator=(const ConditionVariable&) = delete;

    // The caller must hold `section`.
    void Wait(CriticalSection& section);
    // As Wait, for at most `milliseconds`; false when the time ran out.
    bool WaitFor(CriticalSection& section, uint32_t milliseconds);

    void WakeAll();

private:
    std::condition_variable_any condition;
};

} // namespace Platform
