/*
 * Copies rectangles of pixels into an RGB32 frame row by row, converting other sources first, and
 * lets a shared frame trade places with a spare buffer so that only changed parts are copied.
 */
#include "platform/framepatch.h"

#include <cstring>
#include <utility>

namespace orvella {

void patchFrame(QImage& frame, const QImage& part, QPoint at) {
    patchFrame(frame, part, part.rect(), at);
}

void patchFrame(QImage& frame, const QImage& source, const QRect& from, QPoint at) {
    const QRect part = from & source.rect();
    // The target moves by as much as clipping cut from the left or top: with from at (-2,0) and at
    // (10,5), part starts at (0,0) and to is (12,5).
    const QPoint to = at + part.topLeft() - from.topLeft();
    const QRect target = QRect(to, part.size()).intersected(frame.rect());
    if (target.isEmpty())
        return;
    if (source.format() != QImage::Format_RGB32) {
        patchFrame(frame, source.copy(part).convertToFormat(QImage::Format_RGB32),
                   QRect(QPoint(0, 0), part.size()), to);
        return;
    }
    const QPoint start = part.topLeft() + target.topLeft() - to;
    const auto bytes = static_cast<std::size_t>(target.width()) * 4;
    for (int y = 0; y < target.height(); ++y)
        std::memcpy(frame.scanLine(target.y() + y) + static_cast<std::ptrdiff_t>(target.x()) * 4,
                    source.constScanLine(start.y() + y) +
                        static_cast<std::ptrdiff_t>(start.x()) * 4,
                    bytes);
}

bool takeUnsharedBuffer(QImage& frame, QImage& spare, const QRegion& spareBehind,
                        const QRegion& toWrite) {
    if (frame.isDetached())
        return false;
    if (spare.size() != frame.size() || spare.format() != frame.format() || !spare.isDetached()) {
        spare = frame;
        return false;
    }
    // The spare gets the frame's pixels wherever it lags behind, except those about to be
    // overwritten anyway.
    for (const QRect& r : (spareBehind & frame.rect()) - toWrite)
        patchFrame(spare, frame, r, r.topLeft());
    std::swap(frame, spare);
    return true;
}

} // namespace orvella
