/*
 * Takes a worker from creation to finish with one lock, one condition variable and a state that
 * only rises. The owner changes flags and state under the lock and wakes the waiters; the worker
 * sleeps in ThreadProc until it is let go, then enters Run, which polls KeepRunning. Each wait
 * tests its condition again in a loop, so a spurious or unrelated wake-up does no harm.
 */
#include "wkThread.h"

#include <system_error>

wkThread::wkThread() {
    try {
        // Made in the body because the worker may enter ThreadProc at once and needs `lock` and
        // `changed`, which are declared after `handle`.
        handle = std::make_unique<Platform::Thread>([this] { return ThreadProc(); });
    } catch (const std::system_error& error) {
        throw error.code().value();
    }
    Platform::ScopedLock hold(lock);
    threadId = handle->GetId();
    RaiseState(State::Created);
}

wkThread::~wkThread() {
    {
        Platform::ScopedLock hold(lock);
        if (!launched) {
            abandoned = true;
            changed.WakeAll();
        }
    }
    Stop();
    handle.reset();
}

bool wkThread::Start(bool wait, uint32_t pollMs) {
    Platform::ScopedLock hold(lock);
    if (state != State::Created)
        return false;
    suspended = false;
    launched = true;
    changed.WakeAll();
    if (wait)
        WaitForState(State::Running, pollMs);
    return true;
}

void wkThread::Resume() {
    Platform::ScopedLock hold(lock);
    if (!suspended)
        return;
    suspended = false;
    launched = true;
    changed.WakeAll();
}

void wkThread::Suspend() {
    Platform::ScopedLock hold(lock);
    suspended = true;
}

void wkThread::Stop() {
    Platform::ScopedLock hold(lock);
    if (!launched || state >= State::Finished)
        return;
    suspended = false;
    handle->SetPriority(Platform::ThreadPriority::Normal);
    // A stop can come before the worker has woken: the state goes from Created (1) to 3,
    // RaiseState(Running) then does nothing, and Run is still entered, with KeepRunning false from
    // its first call.
    RaiseState(State::StopRequested);
    WaitForState(State::Finished, 0);
}

wkThread::State wkThread::GetState() const {
    Platform::ScopedLock hold(lock);
    return state;
}

bool wkThread::IsSuspended() const {
    Platform::ScopedLock hold(lock);
    return suspended;
}

bool wkThread::SetPriority(Platform::ThreadPriority priority) {
    Platform::ScopedLock hold(lock);
    return handle->SetPriority(priority);
}

bool wkThread::KeepRunning() {
    Platform::ScopedLock hold(lock);
    while (suspended && state < State::StopRequested)
        changed.Wait(lock);
    return state < State::StopRequested;
}

int wkThread::ThreadProc() {
    {
        Platform::ScopedLock hold(lock);
        while (suspended && !abandoned)
            changed.Wait(lock);
        if (abandoned)
            return 0;
        RaiseState(State::Running);
    }
    const int code = Run();
    Platform::ScopedLock hold(lock);
    RaiseState(State::Finished);
    return code;
}

void wkThread::RaiseState(State reached) {
    if (state >= reached)
        return;
    state = reached;
    changed.WakeAll();
}

void wkThread::WaitForState(State reached, uint32_t checkMs) {
    while (state < reached) {
        // 0 waits without a time limit.
        if (checkMs == 0)
            changed.Wait(lock);
        else
            changed.WaitFor(lock, checkMs);
    }
}
