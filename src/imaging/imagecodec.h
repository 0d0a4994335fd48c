#pragma once

#include "base/result.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace orvella {

enum class ImageFormat { Jpeg, Png, Bmp };

// Decodes a JPEG, PNG or BMP file at full size; the decoder is chosen by the file's content, not
// its name. Pictures beyond the pixel limit (see pixellimit.h) are refused before any pixel
// memory is allocated. Opaque pictures come as QImage::Format_RGB32, pictures with transparency
// as Format_ARGB32.
Result<QImage> decodeImageFile(const QString& path);

// As decodeImageFile for bytes already in memory; name only appears in messages.
Result<QImage> decodeImageData(const QByteArray& data, const QString& name);

// As decodeImageData, and also for the other formats Qt's readers know (GIF, TIFF, ...): those
// are read by Qt once the size their header claims is within the pixel limit.
Result<QImage> decodeAnyImageData(const QByteArray& data, const QString& name);

// A picture for a preview of the given box: a JPEG larger than the box is decoded at a reduced
// scale (1/2, 1/4 or 1/8) that still covers the box; other pictures come at full size.
Result<QImage> decodePreviewFile(const QString& path, QSize box);

// Width and height from the file's header, without decoding the pixels: as the picture is seen,
// a JPEG turned upright by its EXIF orientation as it is decoded.
Result<QSize> readImageSize(const QString& path);

// Writes the picture whole or not at all (temporary file in the same folder, then rename).
// JPEG: quality 90, baseline, colour. PNG: not interlaced. BMP: Qt's writer.
Result<void> saveImageFile(const QImage& image, const QString& path, ImageFormat format);

} // namespace orvella
