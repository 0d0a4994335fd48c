#pragma once

#include "ticker/tickermotion.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace orvella {

// What a ticker's timer thread shares with the interface thread; `lock` guards the rest.
struct TickerState {
    std::mutex lock;
    TickerMotion motion;
    // Set by the timer thread when it asks for a repaint, cleared by the interface thread when
    // it takes the new positions; while set, further ticks post nothing.
    bool repaintPending = false;
};

// The periodic timer of one ticker: a thread of its own that sleeps to absolute deadlines on the
// monotonic clock, so the speed does not drift with scheduling. It only ever try-locks the
// state: a busy lock skips that tick entirely. It never calls interface code; `postRepaint`
// must only post to the interface thread. Exists while the ticker runs: the constructor starts
// the thread, the destructor joins it. Joining is safe with the state's lock held, because the
// thread never waits for that lock.
class TickerThread {
public:
    // Throws std::system_error when the system cannot create the thread.
    TickerThread(TickerState& state, unsigned intervalMs, std::function<void()> postRepaint);
    ~TickerThread();
    TickerThread(const TickerThread&) = delete;
    TickerThread& operator=(const TickerThread&) = delete;

    // Periods in which the lock was busy, so the text did not move.
    quint64 skippedTicks() const { return skippedTicks_.load(std::memory_order_relaxed); }

private:
    void run(unsigned intervalMs);
    bool sleepUntil(qint64 deadlineNs) const;

    TickerState& state_;
    std::function<void()> postRepaint_;
    std::atomic<bool> stopRequested_{false};
    std::atomic<quint64> skippedTicks_{0};
    std::thread thread_; // last, so it starts after everything it reads exists
};

} // namespace orvella
