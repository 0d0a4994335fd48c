#include "capture/windowsource.h"

#include "platform/platform.h"

namespace orvella {

WindowSource::WindowSource(Platform& platform, QWidget& chooserHost)
    : m_platform(platform), m_chooser(platform, chooserHost) {}

void WindowSource::begin(WindowCaptureMode mode) {
    ++m_choiceCount;
    release();
    m_mode = mode;
    m_selected = 0;
}

bool WindowSource::buildChooser(const std::function<bool()>& carryOn) {
    return m_chooser.build(m_mode, carryOn);
}

void WindowSource::select(WindowHandle window) {
    release();
    m_selected = window;
}

QImage WindowSource::capture() {
    if (m_selected == 0)
        return {};
    if (!m_capture)
        m_capture = m_platform.captureWindow(m_selected, m_mode);
    if (!m_capture)
        return {};
    QImage frame = m_capture->grab();
    const QRegion changed = m_capture->changed();
    if (frame.rect() != m_frameRect || changed == QRegion(frame.rect()))
        m_changes.restart(frame.cacheKey());
    else
        m_changes.record(frame.cacheKey(), changed);
    m_frameRect = frame.rect();
    return frame;
}

QRegion WindowSource::changedSince(const QImage& held) const {
    return m_changes.changedSince(held.cacheKey(), m_frameRect);
}

void WindowSource::release() {
    m_capture.reset();
}

} // namespace orvella
