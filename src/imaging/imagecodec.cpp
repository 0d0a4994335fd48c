#include "imaging/imagecodec.h"

#include "base/fileio.h"
#include "imaging/bmpcodec.h"
#include "imaging/jpegreader.h"
#include "imaging/jpegwriter.h"
#include "imaging/pixellimit.h"
#include "imaging/pngreader.h"
#include "imaging/pngwriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>

namespace orvella {

namespace {

enum class Content { Jpeg, Png, Bmp, Unknown };

// The kind of picture by its first bytes, whatever the file's name says.
Content sniff(QIODevice& device) {
    const QByteArray head = device.peek(8);
    if (head.startsWith("\xFF\xD8\xFF"))
        return Content::Jpeg;
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return Content::Png;
    if (head.startsWith("BM"))
        return Content::Bmp;
    return Content::Unknown;
}

QString unknownReason() {
    return QStringLiteral("The file is not a JPEG, PNG or BMP picture.");
}

ImageResult decode(QIODevice& device, QSize previewBox) {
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
    return {{}, unknownReason()};
}

SizeResult readSize(QIODevice& device) {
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
    return {{}, unknownReason()};
}

QString readError(const QString& name, const QString& reason) {
    return QStringLiteral("Cannot read picture \"%1\". %2")
        .arg(QDir::toNativeSeparators(name), reason);
}

ImageResult decodeFile(const QString& path, QSize previewBox) {
    QFile file(path);
    if (QString reason = openBoundedFile(file, kMaxImageFileBytes); !reason.isEmpty())
        return {{}, readError(path, reason)};
    ImageResult result = decode(file, previewBox);
    if (!result.ok())
        result.error = readError(path, result.error);
    return result;
}

SaveResult encode(const QImage& image, ImageFormat format, QByteArray& bytes) {
    switch (format) {
    case ImageFormat::Jpeg:
        return encodeJpeg(image, bytes);
    case ImageFormat::Png:
        return encodePng(image, bytes);
    case ImageFormat::Bmp:
        return encodeBmp(image, bytes);
    }
    return {QStringLiteral("Unknown picture format.")};
}

} // namespace

ImageResult decodeImageFile(const QString& path) {
    return decodeFile(path, {});
}

ImageResult decodeImageData(const QByteArray& data, const QString& name) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    ImageResult result = decode(buffer, {});
    if (!result.ok())
        result.error = readError(name, result.error);
    return result;
}

ImageResult decodeAnyImageData(const QByteArray& data, const QString& name) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    if (sniff(buffer) != Content::Unknown)
        return decodeImageData(data, name);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (QString reason = pixelLimitReason(size.width(), size.height()); !reason.isEmpty())
        return {{}, readError(name, reason)};
    QImage image;
    if (!reader.read(&image))
        return {{}, readError(name, reader.errorString() + QLatin1Char('.'))};
    return {toDecodedFormat(std::move(image)), {}};
}

ImageResult decodePreviewFile(const QString& path, QSize box) {
    return decodeFile(path, box);
}

SizeResult readImageSize(const QString& path) {
    QFile file(path);
    if (QString reason = openBoundedFile(file, kMaxImageFileBytes); !reason.isEmpty())
        return {{}, readError(path, reason)};
    SizeResult result = readSize(file);
    if (!result.ok())
        result.error = readError(path, result.error);
    return result;
}

SaveResult saveImageFile(const QImage& image, const QString& path, ImageFormat format) {
    if (image.isNull())
        return {QStringLiteral("There is no picture to save.")};
    QByteArray bytes;
    if (SaveResult encoded = encode(image, format, bytes); !encoded.ok())
        return encoded;
    return {replaceFile(path, bytes)};
}

} // namespace orvella
