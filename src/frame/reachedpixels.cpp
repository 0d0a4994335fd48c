/*
 * Turns a changed bitmap rectangle into the full-width band of the scaled drawing to redraw: its
 * rows grow by one each way, are scaled, grow one drawn row more and are clipped.
 */
#include "frame/reachedpixels.h"

#include <cmath>

namespace orvella {

QRect reachedPixels(const QRect& changed, QSize bitmap, const QRect& drawn) {
    if (bitmap.isEmpty() || drawn.isEmpty())
        return {};
    if (changed.isEmpty())
        return {};
    const QRect grown = changed.adjusted(0, -1, 0, 1);
    const double sy = static_cast<double>(drawn.height()) / bitmap.height();
    const int top = drawn.y() + static_cast<int>(std::floor(grown.y() * sy)) - 1;
    const int bottom =
        drawn.y() + static_cast<int>(std::ceil((grown.y() + grown.height()) * sy)) + 1;
    return QRect(drawn.x(), top, drawn.width(), bottom - top) & drawn;
}

} // namespace orvella
