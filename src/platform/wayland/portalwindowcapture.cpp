/*
 * Shares one window through a ScreenCast session and hands out its newest PipeWire picture,
 * marking the whole picture changed whenever the stream's frame count has moved since the previous
 * grab.
 */
#include "platform/wayland/portalwindowcapture.h"

#include "platform/wayland/pipewirestream.h"
#include "platform/wayland/screencastportal.h"

namespace orvella::wayland {

PortalWindowCapture::PortalWindowCapture() : m_portal(std::make_unique<ScreenCastPortal>()) {}

PortalWindowCapture::~PortalWindowCapture() = default;

QString PortalWindowCapture::start() {
    // The operator chooses anew each time, as from this program's own list of windows.
    QString problem = m_portal->start(WindowSource, nullptr);
    if (problem.isEmpty())
        m_stream = m_portal->openStream(problem);
    return problem;
}

QImage PortalWindowCapture::grab() {
    if (!m_stream || !m_stream->healthy()) {
        m_changed = QRegion();
        return {};
    }
    quint64 count = 0;
    QImage latest = m_stream->latest(&count);
    // Counts of 7 at the last grab and 9 now mark the whole rectangle; equal counts mark nothing.
    m_changed = count != m_count ? QRegion(latest.rect()) : QRegion();
    m_count = count;
    return latest;
}

} // namespace orvella::wayland
