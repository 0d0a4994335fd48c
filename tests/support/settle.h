#pragma once

// Waiting in tests for what the program, a server or another process brings about.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <thread>

namespace orvella::test {

// Looks at the condition until it holds or `timeoutMs` pass, doing `between` between looks. The
// answer is the look that ended the wait: a second look may differ (a window manager still
// rearranging its windows, a program that ticks).
template <typename Condition, typename Between>
bool lookUntil(Condition condition, int timeoutMs, Between between) {
    QElapsedTimer clock;
    clock.start();
    bool held = condition();
    while (!held && clock.elapsed() < timeoutMs) {
        between();
        held = condition();
    }
    return held;
}

// Lets events run until the condition holds or `timeoutMs` pass.
template <typename Condition> bool waitUntil(Condition condition, int timeoutMs) {
    return lookUntil(condition, timeoutMs,
                     [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); });
}

// Lets events run for a while, for checks that nothing happens and for motion to go on.
inline void runEventsFor(int ms) {
    waitUntil([] { return false; }, ms);
}

// As waitUntil for what comes about without this thread's events (another thread, the X server
// asked directly): sleeps `intervalMs` between looks instead of running events.
template <typename Condition> bool pollUntil(Condition condition, int timeoutMs, int intervalMs) {
    return lookUntil(condition, timeoutMs, [intervalMs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(intervalMs));
    });
}

} // namespace orvella::test
