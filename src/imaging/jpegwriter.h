#pragma once

#include "imaging/imagecodec.h"

namespace orvella {

// Encodes the picture as a colour, baseline JPEG of quality 90 into bytes. The reason on failure
// is libjpeg's message.
Result<void> encodeJpeg(const QImage& image, QByteArray& bytes);

} // namespace orvella
