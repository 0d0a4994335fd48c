/*
 * Sizes previews to fit a box along the frame's longer side and places chooser thumbnails by that
 * size.
 */
#include "capture/previewsize.h"

namespace orvella {

namespace {

constexpr int kThumbnailSide = 120;
constexpr QPoint kThumbnailCentre(185, 80);

} // namespace

QSize previewSize(QSize frame, QSize box) {
    // The sides are widened to 64 bits so that their product with a box side cannot overflow
    // before the division.
    const qint64 w = frame.width();
    const qint64 h = frame.height();
    if (w <= 0 || h <= 0)
        return QSize(0, 0);
    // A 1920 x 1080 frame in a 120 x 120 box gives 120 x 67 (129600 / 1920, truncated); a square
    // frame takes the height branch.
    if (w > h)
        return QSize(box.width(), static_cast<int>(h * box.width() / w));
    return QSize(static_cast<int>(w * box.height() / h), box.height());
}

QImage scaledPreview(const QImage& frame, QSize box) {
    const QSize size = previewSize(frame.size(), box);
    if (size.isEmpty())
        return {};
    return frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QRect thumbnailRect(QSize window) {
    const QSize size = previewSize(window, QSize(kThumbnailSide, kThumbnailSide));
    return QRect(kThumbnailCentre.x() - size.width() / 2, kThumbnailCentre.y() - size.height() / 2,
                 size.width(), size.height());
}

} // namespace orvella
