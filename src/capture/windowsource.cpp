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
    return m_capture ? m_capture->grab() : QImage();
}

void WindowSource::release() {
    m_capture.reset();
}

} // namespace orvella
