#pragma once

// PNG files damaged as files on disk get damaged, or made hostile, from the bytes of a whole one.

#include <QByteArray>
#include <QtEndian>

namespace orvella::test {

enum class PngDamage {
    PictureData,    // one byte of the compressed picture data changed
    HeaderChecksum, // one byte of the header chunk's checksum changed
};

// Where the header chunk (IHDR, always first) lies: its type at 12, its 13 data bytes at 16 (width,
// height, ...) and its checksum over type and data at 29.
constexpr qsizetype kPngHeaderType = 12;
constexpr qsizetype kPngHeaderChecksum = 29;

inline QByteArray damagedPng(QByteArray png, PngDamage damage) {
    const qsizetype at =
        damage == PngDamage::PictureData ? png.indexOf("IDAT") + 14 : kPngHeaderChecksum + 1;
    png[at] = char(png[at] ^ 0x55);
    return png;
}

inline quint32 pngChecksum(const char* bytes, qsizetype size) {
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i) {
        crc ^= quint8(bytes[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The PNG with its header claiming another size, under a correct checksum, so that only the size
// is wrong.
inline QByteArray pngClaimingSize(QByteArray png, quint32 width, quint32 height) {
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    qToBigEndian(pngChecksum(png.constData() + kPngHeaderType, 17),
                 png.data() + kPngHeaderChecksum);
    return png;
}

} // namespace orvella::test
