#include "platform/framepatch.h"

#include <cstring>

namespace orvella {

void patchFrame(QImage& frame, const QImage& part, QPoint at) {
    const QRect target = QRect(at, part.size()).intersected(frame.rect());
    if (target.isEmpty())
        return;
    if (part.format() != QImage::Format_RGB32) {
        patchFrame(frame, part.convertToFormat(QImage::Format_RGB32), at);
        return;
    }
    const QPoint from = target.topLeft() - at;
    const auto bytes = static_cast<std::size_t>(target.width()) * 4;
    for (int y = 0; y < target.height(); ++y)
        std::memcpy(frame.scanLine(target.y() + y) + static_cast<std::ptrdiff_t>(target.x()) * 4,
                    part.constScanLine(from.y() + y) + static_cast<std::ptrdiff_t>(from.x()) * 4,
                    bytes);
}

} // namespace orvella
