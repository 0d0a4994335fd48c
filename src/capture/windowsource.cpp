/*
 * Runs capture of an application window for one source. begin, select and adopt all drop the
 * running capture, and capture() opens a new one through the platform on the selected window when
 * none is held, grabs a frame and records which part changed, so changedSince can later tell a
 * viewer what to repaint. tick runs one timer cycle: it takes an interruption token first, and it
 * restarts the timer only if no begin or other interruption came while events ran.
 */
#include "capture/windowsource.h"

#include "capture/updaterate.h"
#include "frame/interruptions.h"
#include "frame/sharedframe.h"
#include "platform/platform.h"

#include <QCoreApplication>

namespace orvella {

WindowSource::WindowSource(Platform& platform, SharedFrame& frame, Interruptions& interruptions)
    : m_platform(platform), m_frame(frame), m_interruptions(interruptions) {
    m_timer.setInterval(kStartIntervalMs);
    connect(&m_timer, &SourceTimer::timeout, this, &WindowSource::tick);
}

void WindowSource::begin(WindowCaptureMode mode) {
    // Interrupting before releasing makes a tick that is letting events run return at its next
    // token check, instead of restarting the timer for the old choice.
    m_interruptions.interrupt();
    release();
    m_mode = mode;
    // 0 means no window: capture() then returns a null image until select or adopt gives it
    // something.
    m_selected = 0;
}

void WindowSource::select(WindowHandle window) {
    // Releasing makes the next capture() open a fresh capture on the new window.
    release();
    m_selected = window;
}

void WindowSource::adopt(std::unique_ptr<WindowCapture> capture) {
    release();
    // Clearing the selection keeps capture() from replacing the adopted capture, since it opens
    // one only while m_capture is empty.
    m_selected = 0;
    m_capture = std::move(capture);
}

QImage WindowSource::capture() {
    // A capture the platform fails to open stays empty, so the next call tries again.
    if (!m_capture && m_selected != 0)
        m_capture = m_platform.captureWindow(m_selected, m_mode);
    if (!m_capture)
        return {};
    QImage frame = m_capture->grab();
    const QRegion changed = m_capture->changed();
    // A new size or a wholly changed frame leaves no earlier frame to compare part by part, so the
    // record starts over with this frame's key.
    if (frame.rect() != m_frameRect || changed == QRegion(frame.rect()))
        m_changes.restart(frame.cacheKey());
    else
        m_changes.record(frame.cacheKey(), changed);
    // Kept for the next size comparison and as the whole area changedSince falls back to.
    m_frameRect = frame.rect();
    return frame;
}

QRegion WindowSource::changedSince(const QImage& held) const {
    return m_changes.changedSince(held.cacheKey(), m_frameRect);
}

void WindowSource::release() {
    m_capture.reset();
}

void WindowSource::tick() {
    // Stopped so that the timer cannot fire again while this tick lets events run.
    m_timer.stop();
    // A stop, another source or a new choice while pending events run ends the tick there.
    const InterruptionToken token = m_interruptions.token();
    const QImage frame = capture();
    // The shared frame is given only the part that differs from the frame it holds now.
    if (m_chosen)
        m_frame.updateFrame(frame, changedSince(m_frame.frame()));
    // The display and the preview repaint what the frame changed of their pictures.
    if (m_frame.autoSend())
        m_frame.ShareM();
    // The token is checked after every step where other code could run: pending events and the
    // receivers of frameCaptured.
    QCoreApplication::processEvents();
    if (token.interrupted())
        return;
    if (!frame.isNull()) {
        Q_EMIT frameCaptured(frame);
        if (token.interrupted())
            return;
    }
    QCoreApplication::processEvents();
    if (token.interrupted())
        return;
    m_timer.start();
    // The timer rests only when a frame came, the capture still reports no change and watchChanges
    // took the waking callback; otherwise it keeps ticking at its interval.
    if (!frame.isNull() && m_capture && m_capture->changed().isEmpty() &&
        m_capture->watchChanges([this] { m_timer.wake(); }))
        m_timer.rest();
}

} // namespace orvella
