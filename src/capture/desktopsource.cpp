#include "capture/desktopsource.h"

#include "capture/updaterate.h"
#include "frame/interruptions.h"
#include "frame/sharedframe.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace orvella {

DesktopSource::DesktopSource(Platform& platform, SharedFrame& frame, Interruptions& interruptions,
                             const DisplayOptions& options)
    : m_frame(frame), m_interruptions(interruptions), m_options(options), m_capture(platform) {
    m_timer.setInterval(kStartIntervalMs);
    connect(&m_timer, &SourceTimer::timeout, this, &DesktopSource::tick);
    // The screen read depends on the displays.
    const auto watchScreen = [this](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, &m_timer, &SourceTimer::wake);
    };
    for (QScreen* screen : QGuiApplication::screens())
        watchScreen(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this, watchScreen](QScreen* screen) {
        watchScreen(screen);
        m_timer.wake();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, &m_timer, &SourceTimer::wake);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, &m_timer, &SourceTimer::wake);
}

void DesktopSource::setArea(std::optional<DesktopChoice> choice, const GrabRect& region) {
    m_choice = choice;
    m_region = region;
}

void DesktopSource::release() {
    m_timer.stop();
    m_capture.release();
}

void DesktopSource::tick() {
    Q_EMIT tickStarting();
    try {
        if (m_choice && !m_capture.CaptureDesktop(*m_choice, m_region, m_options))
            return;
        // A stop or another source chosen while events run ends the tick, so that a cleared
        // display and preview stay cleared.
        const InterruptionToken token = m_interruptions.token();
        QCoreApplication::processEvents();
        if (token.interrupted())
            return;
        if (m_chosen)
            m_frame.updateFrame(m_capture.frame(), m_capture.changedSince(m_frame.frame()));
        if (m_frame.autoSend())
            m_frame.ShareM();
        Q_EMIT frameRead();
        // A still screen is read again once it changed.
        if (m_choice && m_timer.isActive() && m_capture.wakeOnChange([this] { m_timer.wake(); }))
            m_timer.rest();
    } catch (const std::exception&) {
        // A failed tick shows nothing; the next one tries again.
    }
}

} // namespace orvella
