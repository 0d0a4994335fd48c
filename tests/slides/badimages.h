/*
 * Builds picture files that are damaged the way real files on disk get damaged, for tests that
 * feed them to the slide decoders. A noise picture is encoded once as JPEG and once as PNG, and
 * those bytes are then cut, damaged or given false sizes. The BMP cases come from a bare
 * hand-built header instead.
 */
#pragma once

// Picture files that are broken in the ways files on disk break.

#include "damagedpng.h"
#include "slidefixtures.h"

#include <QFile>
#include <QtEndian>
#include <vector>

namespace orvella::test {

// Writes the standard 54-byte BMP file and info headers for a 24-bit picture of the given size,
// followed by only 16 bytes of pixel data. Any width times height beyond that many pixels
// therefore runs past the end of the file.
inline QByteArray bmpHeader(qint32 width, qint32 height) {
    QByteArray bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    qToLittleEndian(quint32(54 + 16), bytes.data() + 2);
    qToLittleEndian(quint32(54), bytes.data() + 10);
    qToLittleEndian(quint32(40), bytes.data() + 14);
    qToLittleEndian(width, bytes.data() + 18);
    qToLittleEndian(height, bytes.data() + 22);
    qToLittleEndian(quint16(1), bytes.data() + 26);
    qToLittleEndian(quint16(24), bytes.data() + 28);
    return bytes + QByteArray(16, '\x7f');
}

struct BadImage {
    QString name;
    QString path;
};

// Each file claims by its name to be a picture and cannot be decoded.
inline std::vector<BadImage> badImages(SlideFiles& files) {
    QImage noise(128, 96, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x * y) % 256));
    const QString jpeg = files.path("whole.jpg");
    EXPECT_TRUE(saveImageFile(noise, jpeg, ImageFormat::Jpeg).ok());
    const QString png = files.path("whole.png");
    EXPECT_TRUE(saveImageFile(noise, png, ImageFormat::Png).ok());
    QFile pngFile(png);
    EXPECT_TRUE(pngFile.open(QIODevice::ReadOnly));
    const QByteArray pngBytes = pngFile.readAll();
    QFile jpegFile(jpeg);
    EXPECT_TRUE(jpegFile.open(QIODevice::ReadOnly));
    const QByteArray jpegBytes = jpegFile.readAll();

    std::vector<BadImage> bad;
    const auto add = [&](const char* name, const QByteArray& bytes) {
        bad.push_back({QString::fromLatin1(name), files.file(QString::fromLatin1(name), bytes)});
    };
    add("truncated.jpg", jpegBytes.left(jpegBytes.size() / 2));
    add("brokenchunk.png", damagedPng(pngBytes, PngDamage::PictureData));
    add("absurd.bmp", bmpHeader(1 << 30, 1 << 30));
    // A negative width is invalid in a BMP header, unlike a negative height, which marks rows
    // stored top-down.
    add("negative.bmp", bmpHeader(-64, 64));
    add("text.png", "This is a letter, not a picture.\r\n");
    add("bomb.png", pngClaimingSize(pngBytes, 60000, 60000));
    return bad;
}

} // namespace orvella::test
