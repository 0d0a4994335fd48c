#include "ticker/tickerthread.h"

#include <algorithm>
#include <ctime>

namespace orvella {

namespace {

constexpr qint64 kNsPerSecond = 1000000000;
constexpr qint64 kNsPerMs = 1000000;
// The longest single sleep, so that a stop is seen soon even at long intervals.
constexpr qint64 kMaxSleepNs = 20 * kNsPerMs;
// A thread woken later than this (a suspended process) gives the missed periods up instead of
// moving the text by all of them at once.
constexpr qint64 kMaxCatchUpNs = 250 * kNsPerMs;

qint64 monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64{now.tv_sec} * kNsPerSecond + now.tv_nsec;
}

} // namespace

TickerThread::TickerThread(TickerState& state, unsigned intervalMs,
                           std::function<void()> postRepaint)
    : state_(state), postRepaint_(std::move(postRepaint)),
      thread_(&TickerThread::run, this, intervalMs) {}

TickerThread::~TickerThread() {
    stopRequested_.store(true, std::memory_order_release);
    thread_.join();
}

bool TickerThread::sleepUntil(qint64 deadlineNs) const {
    for (;;) {
        if (stopRequested_.load(std::memory_order_acquire)) {
            return false;
        }
        const qint64 now = monotonicNs();
        if (now >= deadlineNs) {
            return true;
        }
        const qint64 wake = std::min(deadlineNs, now + kMaxSleepNs);
        const timespec until{static_cast<time_t>(wake / kNsPerSecond),
                             static_cast<long>(wake % kNsPerSecond)};
        // An interrupted sleep simply goes round again.
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
    }
}

// The deadlines lie on a grid of the interval. A thread that wakes late moves the text by every
// period that has passed, so the speed holds under load; a period in which the lock is busy is
// lost for good.
void TickerThread::run(unsigned intervalMs) {
    qint64 periodNs =
        qint64{std::clamp(intervalMs, TickerMotion::kMinIntervalMs, TickerMotion::kMaxIntervalMs)} *
        kNsPerMs;
    qint64 deadline = monotonicNs() + periodNs;
    while (sleepUntil(deadline)) {
        const qint64 lateNs = monotonicNs() - deadline;
        qint64 periods = 1;
        if (lateNs > kMaxCatchUpNs) {
            deadline += lateNs;
        } else {
            periods += lateNs / periodNs;
            deadline += (periods - 1) * periodNs;
        }
        bool post = false;
        if (std::unique_lock guard(state_.lock, std::try_to_lock); guard.owns_lock()) {
            for (qint64 i = 0; i < periods; ++i) {
                state_.motion.tick();
            }
            post = !state_.repaintPending;
            state_.repaintPending = true;
            periodNs = qint64{state_.motion.intervalMs()} * kNsPerMs;
        } else {
            skippedTicks_.fetch_add(static_cast<quint64>(periods), std::memory_order_relaxed);
        }
        if (post) {
            postRepaint_();
        }
        deadline += periodNs;
    }
}

} // namespace orvella
