/*
 * Keeps one RGB32 bitmap and paints it in device pixels into the rectangle drawnRect computes from
 * the view's device size, the bitmap's size and the scale parameters. Frame setters take the drawn
 * area before the change and pass it to changed(), which repaints only that area when the bitmap
 * keeps its place and the whole view otherwise. updateBitmap repaints just the device pixels each
 * changed frame rectangle reaches, turned back into widget units. paintEvent fills the exposed
 * part outside the bitmap with the background, then draws the bitmap unscaled, by the two-thirds
 * path, or smoothly resampled.
 */
#include "display/imageview.h"

#include "display/devicepixels.h"
#include "frame/reachedpixels.h"
#include "imaging/imagecopy.h"
#include "imaging/twothirds.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>

namespace orvella {

ImageView::ImageView(QColor background, QWidget* parent)
    : QWidget(parent), m_background(background) {
    // paintEvent paints every exposed pixel itself, background included, so Qt need not erase the
    // view first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageView::setBitmap(const QImage& frame) {
    const QRect before = drawnArea();
    // Only an RGB32 frame is taken as it is; any other format goes through copyPixels into that
    // format.
    if (frame.format() == QImage::Format_RGB32)
        m_bitmap = frame;
    else
        copyPixels(frame, m_bitmap, QImage::Format_RGB32);
    changed(before);
}

void ImageView::updateBitmap(const QImage& frame, const QRegion& changed) {
    // The changed rectangles only hold against a shown frame of the same size and format;
    // otherwise the whole frame is taken as new.
    if (frame.size() != m_bitmap.size() || frame.format() != QImage::Format_RGB32) {
        setBitmap(frame);
        return;
    }
    m_bitmap = frame;
    const QRect area = drawnArea();
    if (area.isEmpty())
        return;
    // The reduction to two thirds draws each block on its own; the general resampler needs
    // whole rows to draw them as a whole repaint does.
    const bool twoThirds = isTwoThirds(m_bitmap.size(), area.size());
    for (const QRect& r : changed) {
        const QRect reached = twoThirds ? twoThirdsReach(r).translated(area.topLeft()) & area
                                        : reachedPixels(r, m_bitmap.size(), area);
        // The reached rectangle is in device pixels; dividing by the ratio gives widget units,
        // rounded outwards: at ratio 1.5, device 3,3,3,3 becomes 2,2,2,2.
        update(coveringRect(reached, 1 / devicePixelRatioF()));
    }
}

void ImageView::fillBlack(QSize size) {
    const QRect before = drawnArea();
    if (m_bitmap.size() != size)
        m_bitmap = QImage(size, QImage::Format_RGB32);
    m_bitmap.fill(Qt::black);
    changed(before);
}

void ImageView::setScaleParams(const ScaleParams& params) {
    if (params == m_params)
        return;
    m_params = params;
    update();
}

void ImageView::setScaleMode(ScaleMode mode) {
    ScaleParams params = m_params;
    params.mode = mode;
    setScaleParams(params);
}

void ImageView::setZoom(double zoom) {
    ScaleParams params = m_params;
    params.zoom = zoom;
    setScaleParams(params);
}

QRect ImageView::drawnArea() const {
    return drawnRect(deviceSize(*this), m_bitmap.size(), m_params);
}

void ImageView::changed(const QRect& before) {
    const QRect after = drawnArea();
    // An unmoved area leaves the background as it was, so only the bitmap is repainted; a moved or
    // resized one needs the whole view so the uncovered background is refilled.
    if (after == before)
        update(coveringRect(after, 1 / devicePixelRatioF()));
    else
        update();
}

void ImageView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paintInDevicePixels(painter, *this);
    const QRect area = drawnArea();
    // A pixel more on each side: the view's edges may fall inside a device pixel.
    const QRect exposed = coveringRect(event->rect(), devicePixelRatioF()).adjusted(-1, -1, 1, 1);
    for (const QRect& r : QRegion(exposed).subtracted(area))
        painter.fillRect(r, m_background);
    if (area.isEmpty())
        return;
    // Same size: drawn pixel for pixel with no resampling.
    if (area.size() == m_bitmap.size()) {
        painter.drawImage(area.topLeft(), m_bitmap);
        return;
    }
    if (isTwoThirds(m_bitmap.size(), area.size())) {
        // Each rectangle on its own: changes far apart would otherwise be drawn with all that
        // lies between them.
        for (const QRect& r : event->region())
            paintTwoThirds(painter, area,
                           coveringRect(r, devicePixelRatioF()).adjusted(-1, -1, 1, 1) & area);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(area), m_bitmap);
}

void ImageView::paintTwoThirds(QPainter& painter, const QRect& area, const QRect& exposed) {
    if (exposed.isEmpty())
        return;
    // A band of rows at a time, drawn while it is still in the processor's cache.
    constexpr int kBandRows = 16;
    // The band buffer is made again only when the drawn width changes; its height is always one
    // band.
    if (m_reduced.width() != area.width())
        m_reduced = QImage(area.width(), kBandRows, QImage::Format_RGB32);
    const QRect part = exposed.translated(-area.topLeft());
    for (int top = part.top(); top <= part.bottom(); top += kBandRows) {
        // The last band may be shorter: rows 0 to 39 give bands of 16, 16 and 8.
        const int rows = std::min(kBandRows, part.bottom() + 1 - top);
        reduceToTwoThirds(m_bitmap, QRect(part.left(), top, part.width(), rows), m_reduced);
        // The band lands at the exposed left edge in the view; its source is only the exposed
        // columns of the reduced rows.
        painter.drawImage(QPoint(exposed.left(), area.top() + top), m_reduced,
                          QRect(part.left(), 0, part.width(), rows));
    }
}

} // namespace orvella
