/*
 * Runs a function on a new pthread and keeps its result until the owner joins. The constructor
 * passes a Start from its own stack and waits until the thread has recorded its id and nice value.
 * SetPriority works from these two, and the mutex it shares with Finish stops it from using the id
 * once the body has returned.
 */
#include "Thread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <future>
#include <system_error>
#include <type_traits>

namespace Platform {
namespace {

static_assert(std::is_same_v<pthread_t, unsigned long>, "Thread keeps its pthread_t as unsigned long");

// Nice values: lower runs sooner. The system takes -20 to 19.
constexpr int kNiceHighest = -20;
constexpr int kNiceLowest = 19;

int NiceOffset(ThreadPriority priority) {
    switch (priority) {
    case ThreadPriority::Idle:
        // 39 steps span the whole range, so after clamping any start ends at 19: -20 + 39 = 19.
        return kNiceLowest - kNiceHighest;
    case ThreadPriority::Lowest:
        return 10;
    case ThreadPriority::BelowNormal:
        return 5;
    case ThreadPriority::Normal:
        return 0;
    case ThreadPriority::AboveNormal:
        return -5;
    case ThreadPriority::Highest:
        return -10;
    case ThreadPriority::TimeCritical:
        return kNiceHighest - kNiceLowest;
    }
    return 0;
}

int CurrentNice() {
    // -1 is a valid nice value as well as the error return, so errno is cleared first and decides.
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, 0);
    return errno == 0 ? nice : 0;
}

} // namespace

ThreadId CurrentThreadId() {
    return static_cast<ThreadId>(gettid());
}

struct Thread::Start {
    Thread* self;
    std::promise<void> ready;
};

Thread::Thread(Body threadBody) : body(std::move(threadBody)) {
    Start start{this, {}};
    auto ready = start.ready.get_future();
    pthread_t created{};
    const int error = pthread_create(&created, nullptr, &Thread::Entry, &start);
    if (error != 0)
        throw std::system_error(error, std::system_category(), "cannot create a thread");
    handle = created;
    // The id and the starting priority are the new thread's to read; wait until it has.
    ready.wait();
}

Thread::~Thread() {
    if (!joined)
        Join();
}

void* Thread::Entry(void* argument) {
    auto* start = static_cast<Start*>(argument);
    Thread* self = start->self;
    self->id = CurrentThreadId();
    self->startNice = CurrentNice();
    start->ready.set_value(); // `start` lives on the creator's stack and is gone after this
    self->Finish(self->body());
    return nullptr;
}

void Thread::Finish(int code) {
    std::lock_guard hold(lifetime);
    exitCode = code;
    finished = true;
}

bool Thread::SetPriority(ThreadPriority priority) {
    std::lock_guard hold(lifetime);
    if (finished)
        return false;
    // For a thread that started at 15, Lowest asks for 25 and gets 19.
    const int nice = std::clamp(startNice + NiceOffset(priority), kNiceHighest, kNiceLowest);
    return setpriority(PRIO_PROCESS, static_cast<id_t>(id), nice) == 0;
}

int Thread::Join() {
    pthread_join(handle, nullptr);
    joined = true;
    // Finish wrote this before the thread ended, so after pthread_join it can be read without the
    // lock.
    return exitCode;
}

} // namespace Platform
