#pragma once

// EXIF blocks as cameras write them, built byte by byte, so that the readers meet real layouts
// and every way such a block can lie. Shared by the tests and the benchmarks.

#include <QByteArray>
#include <QtEndian>

namespace orvella::test {

struct ExifBlock {
    int orientation = 0;  // the orientation tag's value; 0 leaves the tag out
    QByteArray thumbnail; // the embedded JPEG picture, in the second directory
    // Lies a hostile block may tell; the defaults tell the truth.
    quint32 firstDirectoryOffset = 8;
    quint32 thumbnailOffsetShift = 0;
    quint32 thumbnailLengthShift = 0;
    quint16 extraEntryCount = 0;
};

inline QByteArray littleEndian16(quint16 value) {
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

inline QByteArray littleEndian32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// One directory entry: tag, type (3 short, 4 long), count 1, the value in the entry itself.
inline QByteArray exifEntry(quint16 tag, quint16 type, quint32 value) {
    const QByteArray field =
        type == 3 ? littleEndian16(quint16(value)) + QByteArray(2, '\0') : littleEndian32(value);
    return littleEndian16(tag) + littleEndian16(type) + littleEndian32(1) + field;
}

// The APP1 payload: "Exif", two zero bytes, then a little-endian TIFF structure.
inline QByteArray exifPayload(const ExifBlock& block) {
    QByteArray first;
    quint16 firstCount = 0;
    if (block.orientation != 0) {
        first += exifEntry(0x0112, 3, quint32(block.orientation));
        ++firstCount;
    }
    const quint32 firstSize = 2 + 12 * firstCount + 4;
    const quint32 secondOffset = block.thumbnail.isEmpty() ? 0 : 8 + firstSize;
    QByteArray tiff = QByteArray("II*\0", 4) + littleEndian32(block.firstDirectoryOffset) +
                      littleEndian16(quint16(firstCount + block.extraEntryCount)) + first +
                      littleEndian32(secondOffset);
    if (!block.thumbnail.isEmpty()) {
        const quint32 dataOffset = secondOffset + 2 + 12 * 2 + 4;
        tiff += littleEndian16(2) + exifEntry(0x0201, 4, dataOffset + block.thumbnailOffsetShift) +
                exifEntry(0x0202, 4, quint32(block.thumbnail.size()) + block.thumbnailLengthShift) +
                littleEndian32(0) + block.thumbnail;
    }
    return QByteArray("Exif\0\0", 6) + tiff;
}

// The JPEG file with an APP1 segment holding the payload right after its start marker.
inline QByteArray withExif(const QByteArray& jpeg, const QByteArray& payload) {
    QByteArray length(2, '\0');
    qToBigEndian(quint16(payload.size() + 2), length.data());
    return jpeg.left(2) + QByteArray("\xFF\xE1", 2) + length + payload + jpeg.mid(2);
}

} // namespace orvella::test
