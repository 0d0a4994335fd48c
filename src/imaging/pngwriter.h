#pragma once

#include "imaging/imagecodec.h"

namespace orvella {

// Encodes the picture as a non-interlaced 8-bit PNG (RGB, or RGBA when it has an alpha channel)
// into bytes. The reason on failure is libpng's message.
Result<void> encodePng(const QImage& image, QByteArray& bytes);

} // namespace orvella
