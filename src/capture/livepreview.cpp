/*
 * Keeps a scaled preview of a live frame up to date. update() maps the changed source rectangles
 * to the preview pixels they reach and redraws only those by clipping one full scaled draw. It
 * records them under the picture's cache key, so that changedSince() can answer for an earlier
 * picture.
 */
#include "capture/livepreview.h"

#include "capture/previewsize.h"
#include "frame/reachedpixels.h"

#include <QPainter>

namespace orvella {

void LivePreview::update(const QImage& frame, const QRegion& changed, QSize box) {
    const QSize size = previewSize(frame.size(), box);
    // A new preview size, box or frame size makes the old picture and its change history useless,
    // so it is remade and redrawn whole.
    const bool whole = size != m_picture.size() || box != m_box || frame.size() != m_source.size();
    m_source = frame;
    m_box = box;
    if (size.isEmpty()) {
        m_picture = QImage();
        m_changes.restart(m_picture.cacheKey());
        return;
    }
    if (whole)
        m_picture = QImage(size, QImage::Format_RGB32);
    QRegion redrawn;
    // A whole redraw treats the full frame as changed; each source rectangle becomes the preview
    // pixels it reaches.
    for (const QRect& r : whole ? QRegion(frame.rect()) : changed)
        redrawn += reachedPixels(r, frame.size(), m_picture.rect());
    if (redrawn.isEmpty())
        return;
    // The same drawing whole or in parts, one clip rectangle at a time, so that a part redrawn
    // matches a whole redraw.
    QPainter painter(&m_picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const QRect& r : redrawn) {
        painter.setClipRect(r);
        painter.drawImage(QRectF(m_picture.rect()), frame);
    }
    painter.end();
    if (whole)
        m_changes.restart(m_picture.cacheKey());
    else
        m_changes.record(m_picture.cacheKey(), redrawn);
}

QRegion LivePreview::changedSince(const QImage& held) const {
    return m_changes.changedSince(held.cacheKey(), m_picture.rect());
}

} // namespace orvella
