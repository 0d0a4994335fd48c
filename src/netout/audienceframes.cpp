#include "netout/audienceframes.h"

#include "netout/rtspserver.h"

#include <QChildEvent>
#include <QPainter>
#include <QWidget>

namespace orvella {

namespace {

// A player that joins needs a run of pictures to find the stream's shape (ffmpeg probes about
// a second's worth); afterwards one picture a second keeps a still picture alive.
constexpr int kSteadyAfterStartMs = 2000;
constexpr int kStillRepeatMs = 1000;

} // namespace

AudienceFrames::AudienceFrames(QWidget& window, RtspServer& server)
    : m_window(window), m_server(server) {
    m_timer.setTimerType(Qt::PreciseTimer);
    setMaxFps(30);
    connect(&m_timer, &QTimer::timeout, this, &AudienceFrames::tick);
    connect(&server, &RtspServer::encodingChanged, this, &AudienceFrames::encodingChanged);
    connect(&server, &RtspServer::viewerStarted, this, &AudienceFrames::viewerStarted);
    watch(&window);
}

void AudienceFrames::setMaxFps(int fps) {
    m_timer.setInterval(1000 / std::max(1, fps));
}

void AudienceFrames::watch(QObject* object) {
    if (!object->isWidgetType())
        return;
    object->installEventFilter(this);
    for (QObject* child : object->children())
        watch(child);
}

bool AudienceFrames::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !m_rendering)
        m_changed = true;
    else if (event->type() == QEvent::ChildAdded)
        watch(static_cast<QChildEvent*>(event)->child());
    return QObject::eventFilter(watched, event);
}

QImage AudienceFrames::render(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QSize from = m_window.size();
    if (from.isEmpty())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(double(size.width()) / from.width(), double(size.height()) / from.height());
    // Rendering paints the widgets again; those paints are ours, not a change.
    m_rendering = true;
    m_window.render(&painter, QPoint(), QRegion(),
                    QWidget::DrawWindowBackground | QWidget::DrawChildren);
    m_rendering = false;
    return image;
}

void AudienceFrames::tick() {
    if (!m_server.encoding())
        return;
    if (m_changed || m_last.size() != m_server.size()) {
        m_last = render(m_server.size());
        m_changed = false;
    } else if (m_steadyUntil.hasExpired() && m_sincePush.isValid() &&
               m_sincePush.elapsed() < kStillRepeatMs) {
        return;
    }
    // A picture the stream does not take yet (it is still starting) is offered again next tick.
    if (m_server.pushFrame(m_last))
        m_sincePush.start();
}

void AudienceFrames::encodingChanged(bool encoding) {
    if (encoding) {
        m_changed = true;
        m_timer.start();
    } else {
        m_timer.stop();
        m_last = QImage();
    }
}

void AudienceFrames::viewerStarted() {
    m_steadyUntil.setRemainingTime(kSteadyAfterStartMs);
    m_changed = true;
}

} // namespace orvella
