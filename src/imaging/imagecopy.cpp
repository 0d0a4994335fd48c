/*
 * Copies a picture's pixels into a reused image in a given format: rows are copied directly when
 * the layouts match, else QPainter converts into the existing buffer.
 */
#include "imaging/imagecopy.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

namespace orvella {

void copyPixels(const QImage& from, QImage& into, QImage::Format format) {
    if (from.isNull()) {
        into = QImage();
        return;
    }
    if (into.size() != from.size() || into.format() != format || !into.isDetached())
        into = QImage(from.size(), format);
    // ARGB32 and RGB32 store the same 32-bit words per pixel, so those rows are copied as bytes.
    const bool sameLayout = from.format() == format || (format == QImage::Format_RGB32 &&
                                                        from.format() == QImage::Format_ARGB32);
    if (sameLayout) {
        const auto bytes = static_cast<size_t>(from.bytesPerLine());
        for (int y = 0; y < from.height(); ++y)
            std::memcpy(into.scanLine(y), from.constScanLine(y),
                        std::min(bytes, static_cast<size_t>(into.bytesPerLine())));
        return;
    }
    // Converts while copying, into the buffer `into` already has.
    QPainter painter(&into);
    // Source mode replaces the reused buffer's old pixels rather than blending the new ones over
    // them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, from);
}

} // namespace orvella
