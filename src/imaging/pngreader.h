#pragma once

#include "imaging/imagecodec.h"

#include <QIODevice>

namespace orvella {

// PNG through libpng. Errors carry the bare reason, without a file name.

// Decodes the PNG in device, to Format_ARGB32 when it has transparency, else Format_RGB32.
Result<QImage> decodePng(QIODevice& device);

// The picture's size from its header chunk.
Result<QSize> readPngSize(QIODevice& device);

} // namespace orvella
