#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace orvella {

// The timer of a live source. It ticks at its interval while started, as a QTimer does; between
// ticks it can rest while its source knows that nothing it reads changed, and a wake-up then
// brings the next tick no sooner than one interval after the last one. Resting, it counts as
// active: the source still runs.
class SourceTimer final : public QObject {
    Q_OBJECT
public:
    SourceTimer();

    // Starts anew, resting or not: the next tick comes one interval from now.
    void start();
    void stop();
    bool isActive() const { return m_active; }
    bool isResting() const { return m_active && !m_timer.isActive(); }
    int interval() const { return m_interval; }
    void setInterval(int ms);

    // No ticks until wake(); nothing while stopped.
    void rest();
    // Ends a rest: the next tick comes one interval after the last tick or start, at once when
    // that has passed. Nothing unless resting.
    void wake();

Q_SIGNALS:
    void timeout();

private:
    void ticked();

    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    int m_interval = 0;
    bool m_active = false;
};

} // namespace orvella
