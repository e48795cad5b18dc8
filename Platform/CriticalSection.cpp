/*
 * Pairs a recursive mutex with an owner id and a depth that change only while the mutex is held,
 * so that a wait can undo the nesting and rebuild it.
 */
#include "CriticalSection.h"

namespace Platform {

void CriticalSection::Enter() {
    mutex.lock();
    owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    ++depth;
}

bool CriticalSection::TryEnter() {
    if (!mutex.try_lock())
        return false;
    owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    ++depth;
    return true;
}

void CriticalSection::Leave() {
    // The bookkeeping precedes the unlock, because afterwards another thread may already be
    // storing its own id and depth.
    if (--depth == 0)
        owner.store(std::thread::id{}, std::memory_order_relaxed);
    mutex.unlock();
}

bool CriticalSection::IsHeldByCaller() const {
    // Only the calling thread ever stores its own id here, so a relaxed read answers for the caller.
    return owner.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

uint32_t CriticalSection::LeaveAllButOne() {
    const uint32_t held = depth;
    depth = 0;
    owner.store(std::thread::id{}, std::memory_order_relaxed);
    // With held at 3 this unlocks twice and leaves one level for the wait.
    for (uint32_t level = 1; level < held; ++level)
        mutex.unlock();
    return held;
}

void CriticalSection::ReenterTo(uint32_t held) {
    // The wait has retaken one level already, so held at 3 needs two more locks.
    for (uint32_t level = 1; level < held; ++level)
        mutex.lock();
    owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    depth = held;
}

} // namespace Platform
