/*
 * Draws each button picture in code on a transparent 24-pixel square pixmap and wraps it in an
 * icon. buttonPicture sets up an antialiased painter and passes it to draw. draw starts every
 * picture with a thin light pen and no brush, then switches on the picture to paint shapes in
 * 24x24 coordinates. drawMonitor is shared by the Desktop and Send pictures.
 */
#include "ui/buttonpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace orvella {

namespace {

// Side of the square pixmap in pixels. Every picture's coordinates assume this 24x24 space, and
// the Text picture centres its letter in it.
constexpr int kSide = 24;
const QColor kInk(235, 235, 235);
const QColor kAccent(249, 178, 36);

// Draws a screen outline in r, then a 3-pixel stand under its bottom centre ending in an 8-pixel
// foot. The stand reaches below r, so callers leave room: Desktop's r ends at 17 and its foot at
// 20.
void drawMonitor(QPainter& p, QRectF r) {
    p.drawRoundedRect(r, 1.5, 1.5);
    p.drawLine(QPointF(r.center().x(), r.bottom()), QPointF(r.center().x(), r.bottom() + 3));
    p.drawLine(QPointF(r.center().x() - 4, r.bottom() + 3),
               QPointF(r.center().x() + 4, r.bottom() + 3));
}

void draw(QPainter& p, ButtonPicture picture) {
    // Default pen for the outline pictures; cases that fill shapes or want a thicker stroke
    // replace the pen or brush themselves.
    QPen pen(kInk, 1.6);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (picture) {
    case ButtonPicture::Stop:
        // Stop is a filled red square with no outline, so the pen is switched off as well.
        p.setBrush(QColor(220, 60, 50));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(6, 6, 12, 12), 2, 2);
        break;
    case ButtonPicture::Desktop:
        drawMonitor(p, QRectF(3, 4, 18, 13));
        // Fills the screen's inside 2 pixels in from the outline on every side (5-3, 6-4, 18-14
        // and 13-9 split evenly).
        p.fillRect(QRectF(5, 6, 14, 9), QColor(90, 150, 220));
        break;
    case ButtonPicture::Window:
        p.drawRect(QRectF(3, 5, 18, 14));
        // Title bar: the top 4 pixels of the frame filled with the ink colour.
        p.fillRect(QRectF(3, 5, 18, 4), kInk);
        p.fillRect(QRectF(6, 11, 8, 5), kAccent);
        break;
    case ButtonPicture::Clipboard:
        p.drawRoundedRect(QRectF(5, 4, 14, 17), 1.5, 1.5);
        p.fillRect(QRectF(9, 2.5, 6, 3.5), kInk);
        // Three lines of writing at y 10, 13 and 16 stand for the clipboard's content.
        for (int y : {10, 13, 16})
            p.drawLine(8, y, 16, y);
        break;
    case ButtonPicture::Images: {
        p.drawRect(QRectF(3, 5, 18, 14));
        QPainterPath hill;
        hill.moveTo(4, 18);
        hill.lineTo(10, 11);
        hill.lineTo(14, 15);
        hill.lineTo(16, 13);
        hill.lineTo(20, 18);
        // Closing back to (4, 18) makes the hills meet the frame's bottom edge, so the fill forms
        // a solid landscape.
        hill.closeSubpath();
        p.fillPath(hill, QColor(110, 180, 110));
        p.setBrush(kAccent);
        p.drawEllipse(QPointF(16, 9), 1.8, 1.8);
        break;
    }
    case ButtonPicture::Text: {
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPixelSize(18);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(0, 0, kSide, kSide), Qt::AlignCenter, QStringLiteral("T"));
        break;
    }
    case ButtonPicture::ScrollText:
        p.drawRect(QRectF(2, 8, 20, 8));
        p.drawLine(QPointF(8, 12), QPointF(18, 12));
        p.drawLine(QPointF(8, 12), QPointF(11, 10));
        p.drawLine(QPointF(8, 12), QPointF(11, 14));
        break;
    case ButtonPicture::Options:
        p.setPen(QPen(kInk, 3));
        // Four 16-pixel bars turned by 45 degrees about the centre form eight spokes. save and
        // restore undo each translate and rotate, so every bar starts from the untransformed
        // painter.
        for (int i = 0; i < 4; ++i) {
            p.save();
            p.translate(12, 12);
            p.rotate(45.0 * i);
            p.drawLine(QPointF(-8, 0), QPointF(8, 0));
            p.restore();
        }
        p.setPen(QPen(kInk, 2));
        // The grey hub with a ring is drawn last so it covers the spokes' crossing point.
        p.setBrush(QColor(98, 98, 98));
        p.drawEllipse(QPointF(12, 12), 4.5, 4.5);
        break;
    case ButtonPicture::Send:
        // Screen on the right with an arrow coming in from the left and pointing at it.
        drawMonitor(p, QRectF(9, 5, 13, 10));
        p.setPen(QPen(kAccent, 2));
        p.drawLine(QPointF(2, 10), QPointF(8, 10));
        p.drawLine(QPointF(8, 10), QPointF(5.5, 7.5));
        p.drawLine(QPointF(8, 10), QPointF(5.5, 12.5));
        break;
    case ButtonPicture::Resize:
        p.drawRect(QRectF(4, 4, 16, 16));
        // A square window with a 4-pixel title bar.
        p.fillRect(QRectF(4, 4, 16, 4), kInk);
        break;
    case ButtonPicture::Menu: {
        QPainterPath arrow;
        // A downward triangle, filled with no outline.
        arrow.moveTo(6, 9);
        arrow.lineTo(18, 9);
        arrow.lineTo(12, 16);
        arrow.closeSubpath();
        p.fillPath(arrow, kInk);
        break;
    }
    case ButtonPicture::Close:
        p.setPen(QPen(kInk, 2.2));
        p.drawLine(QPointF(7, 7), QPointF(17, 17));
        p.drawLine(QPointF(17, 7), QPointF(7, 17));
        break;
    }
}

} // namespace

QIcon buttonPicture(ButtonPicture picture) {
    // A new QPixmap's content is undefined, so it is cleared to transparent first. The painter is
    // ended before the pixmap is copied into the icon.
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, picture);
    painter.end();
    return QIcon(pixmap);
}

} // namespace orvella
