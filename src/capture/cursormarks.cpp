#include "capture/cursormarks.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

namespace orvella {

namespace {

// The built-in arrow: white with a black outline, its tip at (10, 10) of the 32 x 32 picture,
// so that the arrow drawn 10 pixels up and left of the pointer points at the pointer.
QImage arrowPicture() {
    QImage picture(32, 32, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QPolygonF arrow(
        {{0, 0}, {0, 17}, {4.5, 13}, {7.5, 20}, {10.5, 18.8}, {7.5, 12}, {13, 12}});
    p.translate(10.5, 10.5);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPolygon(arrow);
    return picture;
}

} // namespace

void DrawCursorMarks(QPainter& canvas, QPoint at, bool redPoint, bool cursor) {
    canvas.save();
    canvas.setPen(QPen(Qt::red, 5));
    canvas.setBrush(Qt::red);
    if (redPoint)
        canvas.drawEllipse(QRect(at.x() - 5, at.y() - 5, 10, 10));
    if (cursor) {
        static const QImage arrow = arrowPicture();
        canvas.drawImage(at - QPoint(10, 10), arrow);
    }
    canvas.restore();
}

QRect cursorMarksRect(QPoint at) {
    // The arrow's picture; the red point, pen included, lies inside it.
    return QRect(at - QPoint(10, 10), QSize(32, 32));
}

} // namespace orvella
