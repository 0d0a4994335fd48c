#pragma once

// The screen's pixels as the X server has them, read with the plain request.

#include "platform/x11/shmimagereader.h"

#include <QColor>
#include <QImage>
#include <QRect>

namespace orvella::test {

inline QImage screen(const QRect& area) {
    static x11::ShmImageReader reader(x11::ShmImageReader::Transfer::Request);
    const auto pixels = reader.read(reader.root(), area);
    return pixels ? pixels->image.copy().convertToFormat(QImage::Format_RGB32) : QImage();
}

inline QColor screenPixel(QPoint p) {
    return screen(QRect(p, QSize(1, 1))).pixelColor(0, 0);
}

} // namespace orvella::test
