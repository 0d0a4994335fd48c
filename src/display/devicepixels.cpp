/*
 * Turns a widget's logical sizes, points and rectangles into device pixels by its device pixel
 * ratio, and sets a painter to draw in those pixels.
 */
#include "display/devicepixels.h"

#include <QPainter>
#include <QTransform>
#include <QWidget>
#include <cmath>

namespace orvella {

QSize deviceSize(const QWidget& widget) {
    return (QSizeF(widget.size()) * widget.devicePixelRatioF()).toSize();
}

QPoint devicePoint(const QWidget& widget, QPointF position) {
    return (position * widget.devicePixelRatioF()).toPoint();
}

QRect coveringRect(const QRect& rect, qreal factor) {
    // toAlignedRect rounds outwards, so the result covers every touched pixel: rect 1,1,3,3 at
    // factor 1.5 spans 1.5 to 6.0 and gives 1,1,5,5.
    return QRectF(rect.x() * factor, rect.y() * factor, rect.width() * factor,
                  rect.height() * factor)
        .toAlignedRect();
}

void paintInDevicePixels(QPainter& painter, const QWidget& widget) {
    const qreal ratio = widget.devicePixelRatioF();
    const QPointF origin = QPointF(widget.mapTo(widget.window(), QPoint())) * ratio;
    QTransform toDevice = QTransform::fromScale(1 / ratio, 1 / ratio);
    // The shift is in device pixels, since it is applied before the scale: an origin at 10.5 moves
    // back by 0.5 to pixel 10.
    toDevice.translate(std::floor(origin.x()) - origin.x(), std::floor(origin.y()) - origin.y());
    painter.setWorldTransform(toDevice);
}

} // namespace orvella
