#pragma once

#include "imaging/imagecodec.h"

namespace orvella {

// Largest picture the decoders accept: at most this many pixels on a side and in total, so a
// hostile header cannot make a decoder allocate gigabytes.
constexpr int kMaxImageSide = 16384;
constexpr qint64 kMaxImagePixels = 256'000'000;

// Empty when a picture of this size may be decoded, else the reason it is refused.
QString pixelLimitReason(qint64 width, qint64 height);

// A new picture of the given size, refused with the reason when it is over the limit or memory is
// short.
ImageResult allocateImage(qint64 width, qint64 height, QImage::Format format);

} // namespace orvella
