#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace orvella {

enum class ImageFormat { Jpeg, Png, Bmp };

// A decoded picture, or a message for the operator that names the file and the reason.
// Opaque pictures come as QImage::Format_RGB32, pictures with transparency as Format_ARGB32.
struct ImageResult {
    QImage image;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Decodes a JPEG, PNG or BMP file at full size; the decoder is chosen by the file's content, not
// its name. Pictures beyond the pixel limit (see pixellimit.h) are refused before any pixel
// memory is allocated.
ImageResult decodeImageFile(const QString& path);

// As decodeImageFile for bytes already in memory; name only appears in messages.
ImageResult decodeImageData(const QByteArray& data, const QString& name);

// As decodeImageData, and also for the other formats Qt's readers know (GIF, TIFF, ...): those
// are read by Qt once the size their header claims is within the pixel limit.
ImageResult decodeAnyImageData(const QByteArray& data, const QString& name);

// A picture for a preview of the given box: a JPEG larger than the box is decoded at a reduced
// scale (1/2, 1/4 or 1/8) that still covers the box; other pictures come at full size.
ImageResult decodePreviewFile(const QString& path, QSize box);

struct SizeResult {
    QSize size;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Width and height from the file's header, without decoding the pixels: as the picture is seen,
// a JPEG turned upright by its EXIF orientation as it is decoded.
SizeResult readImageSize(const QString& path);

// reason is the plain reason text (the system's, or the encoder's), without the file name, so the
// caller can word the message.
struct SaveResult {
    QString reason;
    bool ok() const { return reason.isEmpty(); }
};

// Writes the picture whole or not at all (temporary file in the same folder, then rename).
// JPEG: quality 90, baseline, colour. PNG: not interlaced. BMP: Qt's writer.
SaveResult saveImageFile(const QImage& image, const QString& path, ImageFormat format);

} // namespace orvella
