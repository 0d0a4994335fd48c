/*
 * Tests a TickerThread that advances the motion in a shared TickerState, whose lock guards both
 * the motion and the repaintPending flag. Each test configures the motion under that lock, starts
 * the thread with a post callback, and reads the distance through the same lock, so the test
 * competes with the thread for the lock. The tests check three things: a held lock makes the
 * thread skip ticks rather than block or make them up later; a repaint is posted once and not
 * again until repaintPending is cleared; and destroying the thread while the lock is held returns
 * at every interval.
 */
#include "ticker/tickerthread.h"

#include "settle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace orvella {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock; // CLOCK_MONOTONIC

// Sets up an active motion with fixed sizes before any thread exists, so the thread's first tick
// already finds something to advance.
void startMotion(TickerState& state, unsigned intervalMs) {
    std::lock_guard guard(state.lock);
    state.motion.setClientSize(1000, 20);
    state.motion.setStrip(30, 13);
    state.motion.setIntervalMs(intervalMs);
    state.motion.setActive(true);
}

qint64 distanceOf(TickerState& state) {
    std::lock_guard guard(state.lock);
    return state.motion.distance();
}

template <typename Condition> bool waitFor(Condition condition) {
    return test::pollUntil(condition, 5000, 1);
}

// With a 5 ms interval, holding the lock for 300 ms spans about 60 periods; asking for at least 30
// skips leaves margin for scheduling jitter.
TEST(TickerThreadTest, BusyLockSkipsTicksWithoutWaitingOrCatchingUp) {
    constexpr unsigned kIntervalMs = 5;
    TickerState state;
    startMotion(state, kIntervalMs);
    TickerThread thread(state, kIntervalMs, [] {});
    ASSERT_TRUE(waitFor([&] { return distanceOf(state) > 0; }));

    qint64 heldAt = 0;
    {
        std::lock_guard guard(state.lock);
        heldAt = state.motion.distance();
        const quint64 skippedBefore = thread.skippedTicks();
        std::this_thread::sleep_for(300ms);
        // Some 60 periods passed; a thread blocked on the lock would have counted none.
        EXPECT_GE(thread.skippedTicks() - skippedBefore, 30U);
    }
    // Marks the release so the distance can be bounded by the periods that really elapsed
    // afterwards.
    const auto released = Clock::now();
    ASSERT_TRUE(waitFor([&] { return distanceOf(state) > heldAt; })) << "resumes after release";
    std::this_thread::sleep_for(20ms);
    const qint64 moved = distanceOf(state) - heldAt;
    // For example, if 25 ms have passed since release, 25 / 5 gives 5 periods, so at most 6 may be
    // moved; replaying the 60 held periods would far exceed that.
    const auto periodsSinceRelease =
        (Clock::now() - released) / std::chrono::milliseconds(kIntervalMs);
    EXPECT_LE(moved, periodsSinceRelease + 1) << "the held periods are not made up";
}

TEST(TickerThreadTest, PostsOnceUntilThePositionsAreTaken) {
    TickerState state;
    startMotion(state, 2);
    std::atomic<int> posts{0};
    TickerThread thread(state, 2, [&] { ++posts; });
    ASSERT_TRUE(waitFor([&] { return posts.load() == 1; }));
    const qint64 firstPost = distanceOf(state);
    ASSERT_TRUE(waitFor([&] { return distanceOf(state) >= firstPost + 10; }));
    EXPECT_EQ(posts.load(), 1) << "ticks go on, repaints are not posted again while one is pending";

    {
        std::lock_guard guard(state.lock);
        // Clearing the flag under the lock stands for the positions having been taken; until then
        // the thread must not post again.
        state.repaintPending = false;
    }
    EXPECT_TRUE(waitFor([&] { return posts.load() == 2; }));
}

TEST(TickerThreadTest, StopsWithTheLockHeldAtAnyInterval) {
    for (const unsigned intervalMs : {1U, 10U, TickerMotion::kMaxIntervalMs}) {
        SCOPED_TRACE(intervalMs);
        TickerState state;
        startMotion(state, intervalMs);
        auto thread = std::make_unique<TickerThread>(state, intervalMs, [] {});
        std::this_thread::sleep_for(30ms);
        {
            // The interface thread stops its timer holding the lock, here for longer than a
            // period; a thread that waited for the lock, or slept a whole long interval, would
            // hang here.
            std::lock_guard guard(state.lock);
            std::this_thread::sleep_for(30ms);
            // Destroys the thread while this thread holds the lock, so joining must not depend on
            // the thread acquiring it.
            thread.reset();
        }
        const qint64 stoppedAt = distanceOf(state);
        EXPECT_EQ(stoppedAt > 0, intervalMs <= 10) << "ran until stopped";
        // Once the destructor has returned, no further ticks may change the distance.
        std::this_thread::sleep_for(30ms);
        EXPECT_EQ(distanceOf(state), stoppedAt);
    }
}

} // namespace
} // namespace orvella
