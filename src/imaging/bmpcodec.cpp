#include "imaging/bmpcodec.h"

#include "imaging/pixellimit.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

namespace orvella {

namespace {

const QByteArray kBmp = QByteArrayLiteral("bmp");

QString invalidReason(const QImageReader& reader) {
    return reader.errorString() + QLatin1Char('.');
}

} // namespace

ImageResult decodeBmp(QIODevice& device) {
    QImageReader reader(&device, kBmp);
    const QSize size = reader.size();
    if (!size.isValid())
        return {{}, invalidReason(reader)};
    if (QString reason = pixelLimitReason(size.width(), size.height()); !reason.isEmpty())
        return {{}, reason};
    // Qt's own allocation limit (256 MB by default) would refuse pictures our limit accepts.
    reader.setAllocationLimit(int(kMaxImagePixels * 4 / (1024 * 1024)) + 1);
    QImage image;
    if (!reader.read(&image))
        return {{}, invalidReason(reader)};
    const QImage::Format format =
        image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    if (image.format() != format)
        image.convertTo(format);
    return {image, {}};
}

SizeResult readBmpSize(QIODevice& device) {
    QImageReader reader(&device, kBmp);
    const QSize size = reader.size();
    if (!size.isValid())
        return {{}, invalidReason(reader)};
    return {size, {}};
}

SaveResult encodeBmp(const QImage& image, QByteArray& bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, kBmp);
    if (!writer.write(image))
        return {writer.errorString() + QLatin1Char('.')};
    return {};
}

} // namespace orvella
