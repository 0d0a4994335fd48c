/*
 * Sends each picture to a decoder or encoder by what it holds. `sniff` looks at the first bytes
 * without consuming them, and `decode` and `readSize` switch on its answer to the JPEG, PNG or BMP
 * functions. The public functions first open a file within `kMaxImageFileBytes` or wrap bytes in a
 * QBuffer, then take the same path. Failures are named with the file or name through `nameFile` or
 * `fileMessage`. Saving encodes into memory, then hands the bytes to `replaceFile`.
 */
#include "imaging/imagecodec.h"

#include "base/fileio.h"
#include "imaging/bmpcodec.h"
#include "imaging/jpegreader.h"
#include "imaging/jpegwriter.h"
#include "imaging/pixellimit.h"
#include "imaging/pngreader.h"
#include "imaging/pngwriter.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace orvella {

namespace {

enum class Content { Jpeg, Png, Bmp, Unknown };

// The kind of picture by its first bytes, whatever the file's name says.
Content sniff(QIODevice& device) {
    // Peeked, not read, so the chosen decoder still finds the device at the first byte and reads
    // the header from there.
    const QByteArray head = device.peek(8);
    if (head.startsWith("\xFF\xD8\xFF"))
        return Content::Jpeg;
    // The whole eight-byte signature must match; a file shorter than that is Unknown.
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return Content::Png;
    // Two bytes are enough here: `decodeBmp` checks the headers that follow and refuses a file
    // that only starts with "BM".
    if (head.startsWith("BM"))
        return Content::Bmp;
    return Content::Unknown;
}

QString unknownReason() {
    return QStringLiteral("The file is not a JPEG, PNG or BMP picture.");
}

// An empty previewBox means full size; only the JPEG decoder uses the box.
Result<QImage> decode(QIODevice& device, QSize previewBox) {
    switch (sniff(device)) {
    case Content::Jpeg:
        return decodeJpeg(device, previewBox);
    case Content::Png:
        return decodePng(device);
    case Content::Bmp:
        return decodeBmp(device);
    case Content::Unknown:
        break;
    }
    return Failure{unknownReason()};
}

Result<QSize> readSize(QIODevice& device) {
    switch (sniff(device)) {
    case Content::Jpeg:
        return readJpegSize(device);
    case Content::Png:
        return readPngSize(device);
    case Content::Bmp:
        return readBmpSize(device);
    case Content::Unknown:
        break;
    }
    return Failure{unknownReason()};
}

constexpr QStringView kCannotRead = u"Cannot read picture";

// The size bound is checked when the file is opened, before any byte is decoded.
Result<QImage> decodeFile(const QString& path, QSize previewBox) {
    QFile file(path);
    if (QString reason = openBoundedFile(file, kMaxImageFileBytes); !reason.isEmpty())
        return Failure{fileMessage(kCannotRead, path, reason)};
    return decode(file, previewBox).nameFile(kCannotRead, path);
}

Result<void> encode(const QImage& image, ImageFormat format, QByteArray& bytes) {
    switch (format) {
    case ImageFormat::Jpeg:
        return encodeJpeg(image, bytes);
    case ImageFormat::Png:
        return encodePng(image, bytes);
    case ImageFormat::Bmp:
        return encodeBmp(image, bytes);
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return Failure{QStringLiteral("Unknown picture format.")};
}

} // namespace

Result<QImage> decodeImageFile(const QString& path) {
    return decodeFile(path, {});
}

Result<QImage> decodeImageData(const QByteArray& data, const QString& name) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return decode(buffer, {}).nameFile(kCannotRead, name);
}

Result<QImage> decodeAnyImageData(const QByteArray& data, const QString& name) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    // Known content goes through the program's own decoders, which build a fresh buffer from
    // `data`.
    if (sniff(buffer) != Content::Unknown)
        return decodeImageData(data, name);
    QImageReader reader(&buffer);
    // The size comes from the header alone, so the pixel limit is checked before `read` allocates
    // the picture.
    const QSize size = reader.size();
    if (QString reason = pixelLimitReason(size.width(), size.height()); !reason.isEmpty())
        return Failure{fileMessage(kCannotRead, name, reason)};
    QImage image;
    if (!reader.read(&image))
        return Failure{fileMessage(kCannotRead, name, reader.errorString() + QLatin1Char('.'))};
    // Brings Qt's result into the same formats the other decoders give.
    return toDecodedFormat(std::move(image));
}

Result<QImage> decodePreviewFile(const QString& path, QSize box) {
    return decodeFile(path, box);
}

Result<QSize> readImageSize(const QString& path) {
    QFile file(path);
    if (QString reason = openBoundedFile(file, kMaxImageFileBytes); !reason.isEmpty())
        return Failure{fileMessage(kCannotRead, path, reason)};
    return readSize(file).nameFile(kCannotRead, path);
}

Result<void> saveImageFile(const QImage& image, const QString& path, ImageFormat format) {
    constexpr QStringView cannotCreate = u"Cannot create file";
    // Refused before encoding, so no empty file is written.
    if (image.isNull())
        return Failure{
            fileMessage(cannotCreate, path, QStringLiteral("There is no picture to save."))};
    // The whole file is encoded in memory first, so a failed encoding leaves any existing file as
    // it was.
    QByteArray bytes;
    if (Result<void> encoded = encode(image, format, bytes); !encoded.ok())
        return encoded.nameFile(cannotCreate, path);
    if (QString reason = replaceFile(path, bytes); !reason.isEmpty())
        return Failure{fileMessage(cannotCreate, path, reason)};
    return {};
}

} // namespace orvella
