/*
 * Takes real threads through the states of wkThread: created, running, suspended, asked to stop
 * and finished. The bodies loop on KeepRunning, through which a stop request reaches them, and
 * record what they did in atomics that the test thread reads. Where a result depends on timing,
 * the tests wait for a pass count or a state, or allow for the one pass that may still be under
 * way.
 */
#include "Game/Common/Util/wkThread.h"

#include "Platform/Sleep.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using State = wkThread::State;

// What a worker did, kept outside it so that it can be read after the thread object is gone.
struct Journal {
    // Atomic because the worker writes these while the test thread reads them.
    std::atomic<bool> ran{false};
    std::atomic<bool> returned{false};
    std::atomic<int> passes{0};
    std::atomic<uint32_t> workerId{0};
};

// Counts the passes of its loop until it is asked to stop; each pass holds the screen lock, as the
// loading screen's drawing does.
class Worker : public wkThread {
public:
    explicit Worker(Journal& journal, std::mutex* screen = nullptr) : journal(journal), screen(screen) {}
    // The thread has to end here, before the members and the Run of this class are gone. The
    // destructor of the base would run too late for that.
    ~Worker() override { Stop(); }

protected:
    int Run() override {
        journal.ran = true;
        journal.workerId = Platform::CurrentThreadId();
        while (KeepRunning()) {
            if (screen) {
                // The lock is let go at the end of the block, so the worker holds nothing while it
                // yields or asks KeepRunning.
                std::lock_guard hold(*screen);
                ++journal.passes;
            } else {
                ++journal.passes;
            }
            Platform::YieldThread();
        }
        journal.returned = true;
        return 0;
    }

private:
    Journal& journal;
    std::mutex* screen;
};

void WaitForPasses(const Journal& journal, int passes) {
    // There is no time limit: a worker that never runs leaves the test hanging here.
    while (journal.passes < passes)
        Platform::YieldThread();
}

TEST(wkThread, ANeverStartedThreadNeverRuns) {
    Journal journal;
    {
        Worker worker(journal);
        EXPECT_EQ(worker.GetState(), State::Created);
        EXPECT_TRUE(worker.IsSuspended());
        EXPECT_NE(worker.GetThreadId(), 0u);
        // Stopping a thread that was never started returns at once and leaves its state alone. The
        // destructor at the end of the block does the same again.
        worker.Stop();
        EXPECT_EQ(worker.GetState(), State::Created);
    }
    EXPECT_FALSE(journal.ran);
}

TEST(wkThread, StartsOnceAndStopsWhenTheBodyHasReturned) {
    Journal journal;
    Worker worker(journal);
    ASSERT_TRUE(worker.Start(true, 1));
    // The states are ordered, so this also holds when the thread has already moved past Running.
    EXPECT_GE(worker.GetState(), State::Running);
    EXPECT_FALSE(worker.Start(true, 1));
    WaitForPasses(journal, 3);
    EXPECT_EQ(journal.workerId, worker.GetThreadId());

    worker.Stop();
    EXPECT_EQ(worker.GetState(), State::Finished);
    EXPECT_TRUE(journal.returned);
    // A second Stop is harmless, but a finished thread cannot be started again.
    worker.Stop();
    EXPECT_FALSE(worker.Start(false, 1));
}

TEST(wkThread, AThreadReleasedRightAfterItsStartIsStoppedFirst) {
    // Whether the new thread gets going before the release differs from run to run, so many rounds
    // are needed to meet both orders. In either order the body must have been entered and left
    // before reset returns.
    for (int round = 0; round < 200; ++round) {
        Journal journal;
        auto worker = std::make_unique<Worker>(journal);
        ASSERT_TRUE(worker->Start(false, 10));
        worker.reset();
        ASSERT_TRUE(journal.ran) << round;
        ASSERT_TRUE(journal.returned) << round;
    }
}

TEST(wkThread, AResumedThreadRunsAndStops) {
    Journal journal;
    Worker worker(journal);
    // Resume alone gets a thread going that was never given to Start.
    worker.Resume();
    WaitForPasses(journal, 1);
    EXPECT_GE(worker.GetState(), State::Running);
    worker.Stop();
    EXPECT_EQ(worker.GetState(), State::Finished);
}

TEST(wkThread, SuspendReturnsWhileTheCallerHoldsALockTheWorkerTakes) {
    std::mutex screen;
    Journal journal;
    Worker worker(journal, &screen);
    ASSERT_TRUE(worker.Start(true, 1));
    WaitForPasses(journal, 1);
    {
        std::lock_guard hold(screen);
        // The worker may be waiting for this very lock. If Suspend waited for it to park, neither
        // could go on, so it has to return without waiting.
        worker.Suspend();
        EXPECT_TRUE(worker.IsSuspended());
    }
    // The worker may finish the pass it was in, then parks.
    const int parkedAt = journal.passes;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_LE(journal.passes, parkedAt + 1);

    worker.Resume();
    // Five more passes are beyond the one that could be left over, so they show that the worker
    // really resumed.
    WaitForPasses(journal, parkedAt + 5);
    worker.Suspend();
    // Stop has to wake a parked worker, or it would wait for it forever.
    worker.Stop();
    EXPECT_EQ(worker.GetState(), State::Finished);
}

TEST(wkThread, SuspendedBeforeItRanItStillStops) {
    Journal journal;
    Worker worker(journal);
    ASSERT_TRUE(worker.Start(false, 1));
    worker.Suspend();
    worker.Stop();
    EXPECT_EQ(worker.GetState(), State::Finished);
    // The body is entered even here, and returns once KeepRunning says no.
    EXPECT_TRUE(journal.returned);
}

// A body that looks at the stop request only when the test lets it.
class Stubborn : public wkThread {
public:
    ~Stubborn() override { Stop(); }
    std::atomic<bool> mayLook{false};

protected:
    int Run() override {
        // A stop request goes unseen in this loop, because it does not call KeepRunning.
        while (!mayLook)
            Platform::YieldThread();
        while (KeepRunning())
            Platform::YieldThread();
        return 0;
    }
};

TEST(wkThread, StopWaitsForABodyThatIgnoresIt) {
    Stubborn worker;
    ASSERT_TRUE(worker.Start(true, 1));
    std::atomic<bool> stopped{false};
    // Stop blocks until the body returns, so it needs a thread of its own while the test goes on.
    std::thread owner([&] {
        worker.Stop();
        stopped = true;
    });
    // Waits until Stop has made its request; otherwise stopped could be false merely because Stop
    // had not begun.
    while (worker.GetState() < State::StopRequested)
        Platform::YieldThread();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(stopped);
    worker.mayLook = true;
    // The join comes before stopped is checked and before the worker is destroyed.
    owner.join();
    EXPECT_TRUE(stopped);
    EXPECT_EQ(worker.GetState(), State::Finished);
}

} // namespace
