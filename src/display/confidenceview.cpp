/*
 * A separate window that, while shown, renders the audience's picture every 200 ms through
 * renderAudience at the device size of the fitted area and paints it centred over dark grey.
 * Showing renders at once and starts the timer, hiding stops it, and a resize while visible
 * renders anew. place and setPlace carry the window's geometry between runs, with m_placed telling
 * whether there is a place to keep.
 */
#include "display/confidenceview.h"

#include "display/audiencerender.h"
#include "display/umonitor.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace orvella {

namespace {

// A few pictures a second: enough to follow slides, sources and the ticker, cheap to render.
constexpr int kRefreshMs = 200;

} // namespace

ConfidenceView::ConfidenceView(TFmonitor& monitor)
    : QWidget(nullptr, Qt::Window), m_monitor(monitor) {
    setObjectName(QStringLiteral("confidenceView"));
    setWindowTitle(QStringLiteral("Orvella - Audience View"));
    // Closing this window does not end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(160, 90);
    resize(480, 270);
    centreOnPrimary();
    m_refresh.setInterval(kRefreshMs);
    connect(&m_refresh, &QTimer::timeout, this, &ConfidenceView::RefreshTimerTimer);
}

QRect ConfidenceView::pictureArea() const {
    const QSize audience = m_monitor.size();
    if (audience.isEmpty())
        return QRect();
    // A 1920 x 1080 audience in a 480 x 300 window fits as 480 x 270, 15 pixels from the top.
    const QSize fitted = audience.scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void ConfidenceView::centreOnPrimary() {
    const QRect primary = QGuiApplication::primaryScreen()->availableGeometry();
    move(primary.center() - rect().center());
}

WindowPlace ConfidenceView::place() const {
    // An unset place while the window was never shown nor placed.
    if (!m_placed)
        return {};
    const QRect at = geometry();
    return {at.x(), at.y(), at.width(), at.height()};
}

void ConfidenceView::setPlace(const WindowPlace& place) {
    if (!place.isSet())
        return;
    // No larger than the desktop, whatever the file says.
    const QRect at(QPoint(place.left, place.top),
                   QSize(place.width, place.height)
                       .boundedTo(QGuiApplication::primaryScreen()->virtualSize()));
    setGeometry(at);
    m_placed = true;
    // A place that touches any screen's available area is kept; otherwise the window keeps its
    // size and is centred on the primary.
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(at))
            return;
    centreOnPrimary();
}

void ConfidenceView::RefreshTimerTimer() {
    const QRect area = pictureArea();
    // Rendered in device pixels: 480 x 270 at ratio 1.5 gives 720 x 405, drawn back at 480 x 270
    // through the ratio. An empty area gives an empty size, and paintEvent skips a null picture.
    m_picture = renderAudience(m_monitor, (QSizeF(area.size()) * devicePixelRatioF()).toSize());
    m_picture.setDevicePixelRatio(devicePixelRatioF());
    update();
}

void ConfidenceView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(40, 40, 40));
    if (!m_picture.isNull())
        painter.drawImage(pictureArea().topLeft(), m_picture);
}

void ConfidenceView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_placed = true;
    RefreshTimerTimer();
    m_refresh.start();
}

void ConfidenceView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_refresh.stop();
}

void ConfidenceView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A hidden window is not rendered; showEvent renders when it appears.
    if (isVisible())
        RefreshTimerTimer();
}

} // namespace orvella
