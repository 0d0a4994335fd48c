#pragma once

// Waiting in tests for what the program, a server or another process brings about.

#include <QCoreApplication>
#include <QElapsedTimer>

namespace orvella::test {

// Lets events run until the condition holds or `timeoutMs` pass. The answer is the look that
// ended the wait: a second look may differ (a window manager still rearranging its windows, a
// program that ticks).
template <typename Condition> bool waitUntil(Condition condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    bool held = condition();
    while (!held && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        held = condition();
    }
    return held;
}

} // namespace orvella::test
