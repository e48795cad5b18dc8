// The base of every worker thread: the server's game thread and watchdog, the loading screen, the
// patch check. The thread is created suspended with the object; the owner starts it, may suspend
// and resume it, and stops it, which waits until the body has returned. A derived class supplies
// the body in Run, and its destructor calls Stop before its own members go: the base can only stop
// a body that still has an object to run on.
//
// Two threads use the object: the owner and the worker. The state and the suspended flag are kept
// under the thread's own lock, which every wait lets go of completely.
#pragma once

#include "Platform/ConditionVariable.h"
#include "Platform/CriticalSection.h"
#include "Platform/Thread.h"

#include <cstdint>
#include <memory>

class wkThread {
public:
    // Only ever grows.
    enum class State : int32_t {
        Constructing = 0,
        Created = 1,
        Running = 2,
        StopRequested = 3,
        Finished = 4
    };

    // Creates the thread, suspended. Throws the system's error code as an int when it cannot.
    wkThread();
    // Stops a thread that was started, waiting for its body to return; one never started never runs.
    virtual ~wkThread();
    wkThread(const wkThread&) = delete;
    wkThread& operator=(const wkThread&) = delete;

    // Lets the thread run, once, from the Created state; false in any other state. With `wait`,
    // returns only when the body is about to run, checking at least every `pollMs` milliseconds.
    bool Start(bool wait, uint32_t pollMs);
    // Lets a suspended thread run on; a thread never started starts here. The system cannot refuse.
    void Resume();
    // Asks the worker to park at its next KeepRunning until Resume or Stop. Returns at once: the
    // caller may hold a lock that the worker needs before it gets there.
    void Suspend();
    // When the thread was started and has not finished: resumes it, sets its priority back to
    // normal, asks it to stop and waits until its body has returned, however soon after Start.
    // Otherwise returns at once. Called by the owner, never by the worker.
    void Stop();

    State GetState() const;
    bool IsSuspended() const;
    uint32_t GetThreadId() const { return threadId; }
    // Best effort: false when the system refused.
    bool SetPriority(Platform::ThreadPriority priority);

    // The thread's lock: derived classes may keep a little state of their own under it.
    Platform::CriticalSection& GetLock() const { return lock; }

protected:
    // The body. It returns soon after a stop is requested, which KeepRunning tells it.
    virtual int Run() = 0;

    // For the worker, once per pass of its loop: parks while the thread is suspended, then answers
    // false once a stop has been requested.
    bool KeepRunning();

private:
    int ThreadProc();
    void RaiseState(State reached);
    // Waits, without holding the lock, until the state has reached `reached`.
    void WaitForState(State reached, uint32_t checkMs);

    State state = State::Constructing;
    std::unique_ptr<Platform::Thread> handle;
    bool suspended = true;
    mutable Platform::CriticalSection lock;
    uint32_t threadId = 0;
    // Set once Start or Resume has let the thread run; until then the destructor lets the worker
    // go without running the body.
    bool launched = false;
    bool abandoned = false;
    mutable Platform::ConditionVariable changed;
};
