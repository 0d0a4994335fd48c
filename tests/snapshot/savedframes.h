#pragma once

// The picture a capture test puts into the shared frame, and how a saved file is compared with it.

#include "imaging/imagecodec.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace orvella::test {

// A frame in the shared frame's own 24-bit format: gradients beside solid tiles of strong colours,
// so that a wrong channel order, row order or offset shows; rows of an odd length need padding
// in a BMP file. The tiles' edges fall on JPEG's 16-pixel grid.
inline QImage testFrame(int width = 321, int height = 201) {
    QImage frame(width, height, QImage::Format_RGB888);
    const QColor solid[] = {QColor(230, 30, 40), QColor(20, 60, 220), QColor(250, 240, 20),
                            QColor(10, 10, 10)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int tile = x / 32 + y / 32;
            frame.setPixelColor(x, y,
                                tile % 2 == 0 ? QColor(x * 255 / width, y * 255 / height, 90)
                                              : solid[(tile / 2) % 4]);
        }
    }
    return frame;
}

// The largest difference of one colour channel between the picture in the file and the expected
// one; -1 when the file does not decode to a picture of that size.
inline int largestDifference(const QString& path, const QImage& expected) {
    const Result<QImage> decoded = decodeImageFile(path);
    if (!decoded.ok() || decoded.value().size() != expected.size())
        return -1;
    const QImage a = decoded.value().convertToFormat(QImage::Format_RGB888);
    const QImage b = expected.convertToFormat(QImage::Format_RGB888);
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* rowA = a.constScanLine(y);
        const uchar* rowB = b.constScanLine(y);
        for (int i = 0; i < a.width() * 3; ++i)
            largest = std::max(largest, std::abs(rowA[i] - rowB[i]));
    }
    return largest;
}

// Checks that the file holds the frame: exactly, or for JPEG as Qt's own writer at quality 90
// gives it after decoding (both use libjpeg with its standard tables).
inline void expectFileHoldsFrame(const QString& path, const QImage& frame, bool lossy) {
    SCOPED_TRACE(path.toStdString());
    QImage expected = frame;
    if (lossy) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(frame.save(&buffer, "JPEG", 90));
        expected = decodeImageData(bytes, QStringLiteral("reference")).value();
    }
    const int largest = largestDifference(path, expected);
    EXPECT_GE(largest, 0) << "no picture of the frame's size";
    EXPECT_LE(largest, lossy ? 2 : 0);
}

// The kind of encoding in the file: "jpeg baseline", "jpeg progressive", "png", "png interlaced",
// "bmp", or "other".
inline QString encodingOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("other");
    const QByteArray bytes = file.read(1 << 20);
    const auto byteAt = [&](qsizetype i) { return i < bytes.size() ? uchar(bytes[i]) : 0; };
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return byteAt(28) == 0 ? QStringLiteral("png") : QStringLiteral("png interlaced");
    if (bytes.startsWith("BM"))
        return QStringLiteral("bmp");
    if (bytes.startsWith("\xff\xd8")) {
        // Walk the markers to the frame header: SOF0 baseline, SOF2 progressive.
        for (qsizetype i = 2; byteAt(i) == 0xff && i + 3 < bytes.size();
             i += 2 + (byteAt(i + 2) << 8 | byteAt(i + 3))) {
            if (byteAt(i + 1) == 0xc0)
                return QStringLiteral("jpeg baseline");
            if (byteAt(i + 1) == 0xc2)
                return QStringLiteral("jpeg progressive");
        }
    }
    return QStringLiteral("other");
}

} // namespace orvella::test
