#include "platform/wayland/portalscreengrabber.h"

#include "platform/wayland/pipewirestream.h"
#include "platform/wayland/screencastportal.h"
#include "platform/wayland/sharedoutput.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPainter>
#include <QTimer>
#include <utility>

namespace orvella::wayland {

PortalScreenGrabber::PortalScreenGrabber(SharedOutput& shared) : m_shared(shared) {}

PortalScreenGrabber::~PortalScreenGrabber() = default;

QString PortalScreenGrabber::prepare(QString& restoreToken) {
    if (m_stream && m_stream->healthy())
        return {};
    m_stream.reset();
    m_asked.reset();
    m_portal = std::make_unique<ScreenCastPortal>();
    QString problem = m_portal->start(MonitorSource, &restoreToken);
    if (problem.isEmpty())
        m_stream = m_portal->openStream(problem);
    if (!problem.isEmpty()) {
        m_stream.reset();
        m_portal.reset();
    } else {
        m_shared.started(m_portal->streamArea());
    }
    return problem;
}

quint64 PortalScreenGrabber::framesReceived() const {
    quint64 count = 0;
    if (m_stream)
        m_stream->latest(&count);
    return count;
}

std::optional<QRegion> PortalScreenGrabber::takeChanges() {
    if (!m_stream)
        return std::nullopt;
    quint64 count = 0;
    m_stream->latest(&count);
    if (std::exchange(m_asked, count) == count)
        return QRegion();
    // The stream does not tell what a frame changed; the reader finds out whether it changed at
    // all, as the desktop sends frames also for drawing that left the pixels as they were.
    constexpr int kFar = 1 << 20;
    return QRegion(-kFar, -kFar, 2 * kFar, 2 * kFar);
}

void PortalScreenGrabber::waitForRepaint(int timeoutMs) {
    // Frames still on their way at the call may show the screen before the change, so frames
    // are taken until none follows for a while, as long as the screen keeps changing.
    constexpr int kQuietMs = 200;
    constexpr int kFollowingMs = 500;
    if (!m_stream)
        return;
    quint64 seen = 0;
    m_stream->latest(&seen);
    // This program's events run meanwhile: they take the change to the compositor.
    QEventLoop wait;
    QTimer tick;
    tick.start(10);
    QDeadlineTimer end(timeoutMs);
    QDeadlineTimer quiet;
    bool came = false;
    while (!end.hasExpired() && !(came && quiet.hasExpired())) {
        wait.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
        quint64 count = 0;
        m_stream->latest(&count);
        if (count == seen)
            continue;
        if (!came)
            end.setRemainingTime(kFollowingMs);
        came = true;
        seen = count;
        quiet.setRemainingTime(kQuietMs);
    }
}

ScreenGrabber::FramePointer PortalScreenGrabber::framePointer() const {
    switch (m_portal ? m_portal->cursorMode() : HiddenCursor) {
    case MetadataCursor:
        return FramePointer::Told;
    case EmbeddedCursor:
        return FramePointer::Drawn;
    case HiddenCursor:
        break;
    }
    return FramePointer::None;
}

std::optional<QPoint> PortalScreenGrabber::toldPointer(const QRect& shown) const {
    const std::optional<QPoint> at = m_stream ? m_stream->pointer() : std::nullopt;
    const QSize size = m_stream ? m_stream->size() : QSize();
    if (!at || size.isEmpty())
        return std::nullopt;
    // The stream has the output's pixels, which may be more than its size on the desktop.
    return shown.topLeft() +
           QPoint(at->x() * shown.width() / size.width(), at->y() * shown.height() / size.height());
}

bool PortalScreenGrabber::grab(const QRect& area, const QRect& shown, QImage& frame) {
    if (!m_stream || !m_stream->healthy())
        return false;
    m_shared.resized(m_stream->size());
    if (area.isEmpty()) {
        frame = QImage();
        return true;
    }
    const QImage latest = m_stream->latest();
    const QRect wanted = area.translated(-shown.topLeft());
    // The common cases need no painting: the whole output shares the stream's own frame, which
    // stays unchanged, and a part inside it is one copy.
    if (latest.size() == shown.size() && latest.rect().contains(wanted)) {
        frame = wanted == latest.rect() ? latest : latest.copy(wanted);
        return true;
    }
    frame = QImage(area.size(), QImage::Format_RGB32);
    frame.fill(Qt::black);
    if (latest.isNull())
        return true;
    // The stream has the output's pixels, which may be more than its size on the desktop.
    const QRect part = wanted.intersected(QRect(QPoint(), shown.size()));
    const qreal sx = qreal(latest.width()) / shown.width();
    const qreal sy = qreal(latest.height()) / shown.height();
    const QRect source(qRound(part.x() * sx), qRound(part.y() * sy), qRound(part.width() * sx),
                       qRound(part.height() * sy));
    const QPoint target = part.topLeft() - wanted.topLeft();
    QPainter painter(&frame);
    painter.drawImage(QRect(target, part.size()), latest, source);
    return true;
}

} // namespace orvella::wayland
