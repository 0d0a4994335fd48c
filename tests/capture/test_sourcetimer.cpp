// The live sources' timer: ticks at its interval, rests until woken, and a wake-up keeps the
// interval since the last tick.
#include "../support/settle.h"
#include "capture/sourcetimer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace orvella::test {
namespace {

constexpr int kInterval = 200;

// Started, one tick let through, then at rest.
void restAfterATick(SourceTimer& timer, QSignalSpy& ticks) {
    timer.setInterval(kInterval);
    timer.start();
    ASSERT_TRUE(ticks.wait(5 * kInterval));
    timer.rest();
    ticks.clear();
}

TEST(SourceTimer, RestsUntilWokenAndKeepsTheIntervalSinceTheLastTick) {
    SourceTimer timer;
    QSignalSpy ticks(&timer, &SourceTimer::timeout);
    restAfterATick(timer, ticks);
    EXPECT_TRUE(timer.isActive());
    EXPECT_TRUE(timer.isResting());
    runEventsFor(3 * kInterval);
    EXPECT_EQ(ticks.count(), 0) << "ticks while resting";

    // Long after the last tick: the next one comes at once.
    QElapsedTimer clock;
    clock.start();
    timer.wake();
    EXPECT_FALSE(timer.isResting());
    ASSERT_TRUE(ticks.wait(5 * kInterval));
    EXPECT_LT(clock.elapsed(), kInterval * 3 / 4);

    // Woken straight after a tick: not before one interval has passed since it.
    timer.rest();
    clock.restart();
    timer.wake();
    ticks.clear();
    ASSERT_TRUE(ticks.wait(5 * kInterval));
    EXPECT_GE(clock.elapsed(), kInterval - 5);
    // And then at whole intervals again.
    clock.restart();
    ASSERT_TRUE(ticks.wait(5 * kInterval));
    EXPECT_GE(clock.elapsed(), kInterval - 5);
}

TEST(SourceTimer, WakingDoesNothingUnlessResting) {
    const struct {
        const char* name;
        void (*before)(SourceTimer&);
        bool active;
    } cases[] = {
        {"stopped while resting", [](SourceTimer& t) { t.stop(); }, false},
        {"started anew while resting", [](SourceTimer& t) { t.start(); }, true},
    };
    for (const auto& c : cases) {
        SourceTimer timer;
        QSignalSpy ticks(&timer, &SourceTimer::timeout);
        restAfterATick(timer, ticks);
        runEventsFor(2 * kInterval);
        c.before(timer);
        QElapsedTimer clock;
        clock.start();
        timer.wake();
        EXPECT_EQ(timer.isActive(), c.active) << c.name;
        EXPECT_FALSE(timer.isResting()) << c.name;
        // Started anew, the tick comes one interval from the start, not at once.
        const bool ticked = ticks.wait(3 * kInterval);
        EXPECT_EQ(ticked, c.active) << c.name;
        if (ticked) {
            EXPECT_GE(clock.elapsed(), kInterval - 5) << c.name;
        }
    }
}

} // namespace
} // namespace orvella::test
