/*
 * Draws the text editor's tool-bar icons with QPainter on a 20-by-20 unit grid, each picture a few
 * lines, rectangles, paths or letters. editorPicture() paints the same drawing at 20 and 40 pixels
 * by scaling the painter, and puts both pixmaps into one QIcon so that the size closest to the one
 * needed can be used. Helpers draw the page, disk, letter, ruled-line and arrow-head parts that
 * several pictures share.
 */
#include "text/editorpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace orvella {

namespace {

// Side of every picture in drawing units; every coordinate below lies between 0 and 20.
constexpr int kSide = 20;
const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kBlue(40, 90, 170);

// The outline uses the current pen, so its width is whatever draw() or the case set.
void drawPage(QPainter& p, QRectF r) {
    p.setBrush(kPaper);
    p.drawRect(r);
}

void drawDisk(QPainter& p) {
    p.setBrush(kBlue);
    p.drawRect(QRectF(3, 3, 14, 14));
    // The white and grey patches are filled without an outline and lie inside the 3-to-17 square.
    p.fillRect(QRectF(6, 3.5, 8, 5), kPaper);
    p.fillRect(QRectF(6, 11, 8, 5.5), QColor(200, 200, 200));
}

void drawLetter(QPainter& p, QChar letter, QRectF r, bool bold, bool italic, bool underline) {
    QFont font(QStringLiteral("Sans"));
    // The font is sized by the box's height in whole units, e.g. 15 for a 15-unit box, and the
    // painter's scale then enlarges it with the rest.
    font.setPixelSize(int(r.height()));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    p.setFont(font);
    p.drawText(r, Qt::AlignCenter, QString(letter));
}

void drawLines(QPainter& p, Qt::Alignment alignment) {
    // Long and short lines alternate, 3.5 units apart, from y 4.5 down to y 15.
    const double widths[] = {14, 9, 14, 9};
    for (int i = 0; i < 4; ++i) {
        const double w = widths[i];
        double x = 3;
        // Left starts at x 3, centre puts the middle at x 10, right ends at x 17; a centred 9-wide
        // line runs from 5.5 to 14.5. Any other alignment counts as left.
        if (alignment == Qt::AlignHCenter)
            x = 10 - w / 2;
        else if (alignment == Qt::AlignRight)
            x = 17 - w;
        p.drawLine(QPointF(x, 4.5 + i * 3.5), QPointF(x + w, 4.5 + i * 3.5));
    }
}

// dy points back from the tip: with a tip at (16, 4) and dy 3, the strokes end at (13, 7) and (19,
// 7), for an arrow pointing up.
void drawArrowHead(QPainter& p, QPointF tip, double dy) {
    p.drawLine(tip, tip + QPointF(-3, dy));
    p.drawLine(tip, tip + QPointF(3, dy));
}

void draw(QPainter& p, EditorPicture picture) {
    // Each picture starts with the same pen and no fill; the cases that fill set their own brush,
    // which then stays for the rest of that case.
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::NoBrush);
    switch (picture) {
    case EditorPicture::BlankPage:
        drawPage(p, QRectF(4.5, 2.5, 11, 15));
        break;
    case EditorPicture::OpenFolder: {
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(QRectF(2.5, 5.5, 13, 11));
        QPainterPath flap;
        flap.moveTo(5, 9);
        flap.lineTo(18, 9);
        flap.lineTo(15.5, 16.5);
        flap.lineTo(2.5, 16.5);
        flap.closeSubpath();
        p.setBrush(QColor(250, 220, 120));
        p.drawPath(flap);
        break;
    }
    case EditorPicture::Disk:
        drawDisk(p);
        break;
    case EditorPicture::DiskWithGrid:
        drawDisk(p);
        p.setPen(QPen(kInk, 0.8));
        // Three vertical lines and one horizontal line over the grey patch, which spans y 11 to
        // 16.5; 13.75 is its middle.
        for (double x : {8.0, 10.0, 12.0})
            p.drawLine(QPointF(x, 11), QPointF(x, 16.5));
        p.drawLine(QPointF(6, 13.75), QPointF(14, 13.75));
        break;
    case EditorPicture::Printer:
        drawPage(p, QRectF(6, 2.5, 8, 6));
        p.setBrush(QColor(170, 170, 170));
        p.drawRect(QRectF(2.5, 8.5, 15, 6));
        // The output sheet overlaps the body's lower edge and is drawn after it, so it appears in
        // front.
        drawPage(p, QRectF(6, 12.5, 8, 5));
        break;
    case EditorPicture::Scissors:
        p.drawEllipse(QPointF(6, 15), 2.5, 2.5);
        p.drawEllipse(QPointF(14, 15), 2.5, 2.5);
        p.drawLine(QPointF(7.5, 13), QPointF(14, 3));
        p.drawLine(QPointF(12.5, 13), QPointF(6, 3));
        break;
    case EditorPicture::TwoPages:
        drawPage(p, QRectF(3.5, 2.5, 9, 11));
        // Drawn last, the second page covers part of the first.
        drawPage(p, QRectF(7.5, 6.5, 9, 11));
        break;
    case EditorPicture::Clipboard:
        p.setBrush(QColor(190, 150, 90));
        p.drawRect(QRectF(3.5, 3.5, 13, 14));
        drawPage(p, QRectF(6, 6, 8, 10));
        // The clip is filled over the board's top edge, with no outline.
        p.fillRect(QRectF(7.5, 2, 5, 3), kInk);
        break;
    case EditorPicture::CurvedArrow: {
        QPainterPath arc;
        arc.moveTo(5, 8);
        arc.cubicTo(9, 3, 17, 6, 15, 14);
        p.drawPath(arc);
        // The arrow head sits at the path's start, as two straight strokes from (5, 8), one up and
        // one right.
        p.drawLine(QPointF(5, 8), QPointF(5, 3));
        p.drawLine(QPointF(5, 8), QPointF(10, 8));
        break;
    }
    case EditorPicture::SizeUp:
        drawLetter(p, u'A', QRectF(0, 3, 13, 15), false, false, false);
        p.drawLine(QPointF(16, 16), QPointF(16, 4));
        drawArrowHead(p, QPointF(16, 4), 3);
        break;
    case EditorPicture::SizeDown:
        drawLetter(p, u'A', QRectF(0, 3, 13, 15), false, false, false);
        p.drawLine(QPointF(16, 4), QPointF(16, 16));
        drawArrowHead(p, QPointF(16, 16), -3);
        break;
    case EditorPicture::TextColor:
        drawLetter(p, u'A', QRectF(2, 0, 16, 14), true, false, false);
        // The red bar below the letter stands for the chosen colour.
        p.fillRect(QRectF(2, 15, 16, 4), QColor(220, 30, 30));
        break;
    case EditorPicture::Bold:
        drawLetter(p, u'B', QRectF(2, 2, 16, 16), true, false, false);
        break;
    case EditorPicture::Italic:
        drawLetter(p, u'I', QRectF(2, 2, 16, 16), false, true, false);
        break;
    case EditorPicture::Underline:
        drawLetter(p, u'U', QRectF(2, 2, 16, 16), false, false, true);
        break;
    case EditorPicture::AlignLeft:
        drawLines(p, Qt::AlignLeft);
        break;
    case EditorPicture::AlignCenter:
        drawLines(p, Qt::AlignHCenter);
        break;
    case EditorPicture::AlignRight:
        drawLines(p, Qt::AlignRight);
        break;
    case EditorPicture::Bullets:
        for (int i = 0; i < 3; ++i) {
            const double y = 5 + i * 5;
            // The dots take this ink brush; the lines after them ignore the brush.
            p.setBrush(kInk);
            p.drawEllipse(QPointF(4.5, y), 1.3, 1.3);
            p.drawLine(QPointF(8, y), QPointF(17, y));
        }
        break;
    }
}

} // namespace

QIcon editorPicture(EditorPicture picture) {
    QIcon icon;
    // Scale 1 gives a 20-pixel pixmap and scale 2 a 40-pixel one; p.scale() lets the same
    // coordinates serve both.
    for (int scale : {1, 2}) {
        QPixmap pixmap(kSide * scale, kSide * scale);
        // A transparent fill, so only the drawn shapes show over the tool bar.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        draw(p, picture);
        // Ending the painter finishes the drawing before the pixmap is added to the icon.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace orvella
