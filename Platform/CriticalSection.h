// A lock that the thread holding it may take again: every Enter is matched by one Leave, and the
// lock is free once the outermost Leave has run. Waiting on a ConditionVariable lets go of every
// level at once, so a wait never keeps the other thread out.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

namespace Platform {

class CriticalSection {
public:
    CriticalSection() = default;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void Enter();
    // Takes the lock only when that needs no waiting.
    bool TryEnter();
    // The caller must hold the lock.
    void Leave();

    bool IsHeldByCaller() const;

private:
    friend class ConditionVariable;

    // Drops all but the last level for a wait that releases the last one itself; returns the depth.
    uint32_t LeaveAllButOne();
    void ReenterTo(uint32_t depth);

    std::recursive_mutex mutex;
    std::atomic<std::thread::id> owner{};
    uint32_t depth = 0; // levels held by the owner; touched only while holding the lock
};

// Holds a critical section for the length of a scope.
class ScopedLock {
public:
    explicit ScopedLock(CriticalSection& section) : section(section) { section.Enter(); }
    ~ScopedLock() { section.Leave(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    CriticalSection& section;
};

} // namespace Platform
