// An operating-system thread that runs one body and is joined by whoever owns it.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

namespace Platform {

using ThreadId = uint32_t;

// The id of the calling thread, as the system numbers its threads.
ThreadId CurrentThreadId();

// Scheduling priority relative to the priority the thread started with. Best effort: lowering
// usually works, raising needs rights that an ordinary user may lack.
enum class ThreadPriority { Idle, Lowest, BelowNormal, Normal, AboveNormal, Highest, TimeCritical };

class Thread {
public:
    using Body = std::function<int()>;

    // Starts `body` on a new thread with the default stack size. Throws std::system_error with the
    // system's error code when no thread can be made.
    explicit Thread(Body body);
    // Joins the thread when the owner has not done so. Another thread than this one destroys it.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    ThreadId GetId() const { return id; }

    // False when the system refused or the body has already returned.
    bool SetPriority(ThreadPriority priority);

    // Waits for the body to return and gives its result, the thread's exit code. Once only, and
    // never from the thread itself.
    int Join();

private:
    struct Start;
    static void* Entry(void* start);
    void Finish(int code);

    Body body;
    unsigned long handle = 0; // pthread_t
    bool joined = false;
    ThreadId id = 0;
    int startNice = 0; // the nice value the thread was created with: ThreadPriority::Normal
    int exitCode = 0;

    // Held by SetPriority and by the thread's last step, so that the id is never used once the
    // system may give it to another thread.
    std::mutex lifetime;
    bool finished = false;
};

} // namespace Platform
