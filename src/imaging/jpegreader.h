#pragma once

#include "imaging/imagecodec.h"

#include <QIODevice>

namespace orvella {

// JPEG through libjpeg. Errors carry the bare reason, without a file name.

// Decodes the JPEG in device; with a non-empty previewBox, at the smallest DCT scale (down to 1/8)
// whose result still covers the box.
Result<QImage> decodeJpeg(QIODevice& device, QSize previewBox);

// The picture's size from its header.
Result<QSize> readJpegSize(QIODevice& device);

} // namespace orvella
