#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace orvella {

// What the program uses of a photograph's EXIF block: how the picture is to be turned to be
// seen upright, and the small JPEG picture that cameras embed for quick previews.
struct ExifInfo {
    // The orientation tag, 1 to 8: 1 upright, 2 mirrored, 3 upside down, 4 flipped, 5
    // transposed, 6 turned a quarter clockwise to be seen, 7 transversed, 8 a quarter
    // anticlockwise. 1 when the tag is missing or holds another value.
    int orientation = 1;
    // The embedded JPEG picture, or nothing.
    QByteArray thumbnail;
};

// Reads the payload of an APP1 segment ("Exif\0\0" and the TIFF structure). A block that is not
// EXIF or cannot be parsed gives the defaults for what could not be read.
ExifInfo readExif(const unsigned char* data, unsigned int size);

// Whether the picture's width and height trade places when it is turned upright.
bool swapsSides(int orientation);

// The stored picture turned the way the orientation says it is to be seen.
QImage orientPicture(const QImage& stored, int orientation);

} // namespace orvella
