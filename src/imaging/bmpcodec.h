#pragma once

#include "imaging/imagecodec.h"

#include <QIODevice>

namespace orvella {

// Windows bitmaps through Qt's reader and writer. Errors carry the bare reason.

// Decodes the bitmap in device, to Format_ARGB32 when it has transparency, else Format_RGB32.
Result<QImage> decodeBmp(QIODevice& device);

// The picture's size from its header.
Result<QSize> readBmpSize(QIODevice& device);

Result<void> encodeBmp(const QImage& image, QByteArray& bytes);

} // namespace orvella
