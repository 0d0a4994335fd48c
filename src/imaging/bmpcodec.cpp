#include "imaging/bmpcodec.h"

#include "imaging/pixellimit.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>
#include <limits>
#include <optional>

namespace orvella {

namespace {

const QByteArray kBmp = QByteArrayLiteral("bmp");

QString invalidReason() {
    return QStringLiteral("The file is not a valid BMP picture.");
}

// What the file and information headers say about the picture.
struct BmpHeader {
    qint64 dataOffset = 0;
    qint64 width = 0;
    qint64 height = 0; // negative in the file for rows stored top down
    int bitsPerPixel = 0;
    quint32 compression = 0;
};

// Reads the headers at the device's position without consuming them. Qt's reader refuses large
// pictures with no reason given, so the size is read here for a clear message.
std::optional<BmpHeader> peekHeader(QIODevice& device) {
    const QByteArray head = device.peek(34);
    if (head.size() < 26)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
    BmpHeader header;
    header.dataOffset = qFromLittleEndian<quint32>(bytes + 10);
    const quint32 infoSize = qFromLittleEndian<quint32>(bytes + 14);
    if (infoSize == 12) { // the old OS/2 header: 16-bit sizes, no compression
        header.width = qFromLittleEndian<quint16>(bytes + 18);
        header.height = qFromLittleEndian<quint16>(bytes + 20);
        header.bitsPerPixel = qFromLittleEndian<quint16>(bytes + 24);
    } else if (infoSize >= 40 && head.size() >= 34) {
        header.width = qFromLittleEndian<qint32>(bytes + 18);
        header.height = qFromLittleEndian<qint32>(bytes + 22);
        header.bitsPerPixel = qFromLittleEndian<quint16>(bytes + 28);
        header.compression = qFromLittleEndian<quint32>(bytes + 30);
    } else {
        return std::nullopt;
    }
    if (header.width <= 0 || header.height == 0 ||
        header.height == std::numeric_limits<qint32>::min())
        return std::nullopt;
    return header;
}

QSize sizeOf(const BmpHeader& header) {
    return {int(header.width), int(qAbs(header.height))};
}

// 8-bit and 4-bit run-length encoding, both decoded into 8-bit indexed pictures.
bool isRunLength(const BmpHeader& header) {
    constexpr quint32 kRle8 = 1, kRle4 = 2;
    return header.compression == kRle8 || header.compression == kRle4;
}

// Whether the file holds all the rows its header announces. Qt's reader stops at the end of the
// file and leaves the missing rows uninitialised, so a cut file would show stray memory.
bool holdsAllRows(QIODevice& device, const BmpHeader& header) {
    // Run-length encoded data has no fixed size.
    constexpr quint32 kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
    if (header.compression != kRgb && header.compression != kBitFields &&
        header.compression != kAlphaBitFields)
        return true;
    const qint64 rowBytes = (header.width * header.bitsPerPixel + 31) / 32 * 4;
    return device.size() >= header.dataOffset + rowBytes * qAbs(header.height);
}

} // namespace

Result<QImage> decodeBmp(QIODevice& device) {
    const std::optional<BmpHeader> header = peekHeader(device);
    if (!header)
        return Failure{invalidReason()};
    if (QString reason = pixelLimitReason(header->width, qAbs(header->height)); !reason.isEmpty())
        return Failure{reason};
    if (!holdsAllRows(device, *header))
        return Failure{QStringLiteral("The file ends before the last row of the picture.")};
    QImageReader reader(&device, kBmp);
    // Qt's own allocation limit (256 MB by default) would refuse pictures our limit accepts.
    reader.setAllocationLimit(int(kMaxImagePixels * 4 / (1024 * 1024)) + 1);
    QImage image;
    if (isRunLength(*header)) {
        // Run-length data may stop, or skip, before it has set every pixel; Qt leaves those
        // pixels as it found them, so it is given a zeroed picture of the size and format it
        // decodes into (it keeps a picture that matches) rather than fresh memory.
        Result<QImage> zeroed =
            allocateImage(header->width, qAbs(header->height), QImage::Format_Indexed8);
        if (!zeroed.ok())
            return zeroed;
        image = std::move(zeroed.value());
        image.fill(0);
    }
    if (!reader.read(&image))
        return Failure{invalidReason()};
    return toDecodedFormat(std::move(image));
}

Result<QSize> readBmpSize(QIODevice& device) {
    const std::optional<BmpHeader> header = peekHeader(device);
    if (!header)
        return Failure{invalidReason()};
    return sizeOf(*header);
}

Result<void> encodeBmp(const QImage& image, QByteArray& bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, kBmp);
    if (!writer.write(image))
        return Failure{writer.errorString() + QLatin1Char('.')};
    return {};
}

} // namespace orvella
