#pragma once

#include "imaging/imagecodec.h"

namespace orvella {

// What one decode may take, chosen for a presenter: the photographs of today's largest cameras
// (about 100 megapixels) open, while a small hostile file cannot make a decode take gigabytes of
// memory or many seconds.
//
// Largest picture the decoders accept: at most this many pixels on a side and in total.
constexpr int kMaxImageSide = 16384;
constexpr qint64 kMaxImagePixels = 120'000'000;
// Memory a decoder may take for itself beside the picture: libjpeg keeps the coefficients of a
// whole progressive or multi-scan picture, 2 bytes for each sample of each colour component.
constexpr long kMaxDecoderBytes = 512L << 20;
// Largest picture file opened: a 32-bit BMP or a 16-bit PNG at the pixel limit fits.
constexpr qint64 kMaxImageFileBytes = qint64(1) << 30;

// Empty when a picture of this size may be decoded, else the reason it is refused.
QString pixelLimitReason(qint64 width, qint64 height);

// A new picture of the given size, refused with the reason when it is over the limit or memory is
// short.
Result<QImage> allocateImage(qint64 width, qint64 height, QImage::Format format);

// The picture in the format the decoders give: RGB32, or ARGB32 when it has transparency.
QImage toDecodedFormat(QImage image);

} // namespace orvella
