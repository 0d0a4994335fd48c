#include "capture/sourcetimer.h"

#include <algorithm>

namespace orvella {

SourceTimer::SourceTimer() {
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SourceTimer::ticked);
}

void SourceTimer::start() {
    m_active = true;
    m_sinceTick.start();
    m_timer.start(m_interval);
}

void SourceTimer::stop() {
    m_active = false;
    m_timer.stop();
}

void SourceTimer::setInterval(int ms) {
    m_interval = ms;
    // A running timer takes the new interval from now on, as a QTimer does.
    if (m_timer.isActive())
        m_timer.start(ms);
}

void SourceTimer::rest() {
    m_timer.stop();
}

void SourceTimer::wake() {
    if (!isResting())
        return;
    const qint64 left = m_interval - m_sinceTick.elapsed();
    m_timer.start(static_cast<int>(std::clamp<qint64>(left, 0, m_interval)));
}

void SourceTimer::ticked() {
    m_sinceTick.start();
    // After a wake-up the timer came at the rest of an interval; from here on at whole ones.
    if (m_timer.interval() != m_interval)
        m_timer.start(m_interval);
    Q_EMIT timeout();
}

} // namespace orvella
