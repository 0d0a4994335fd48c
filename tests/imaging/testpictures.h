#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace orvella::test {

// A picture with smooth gradients and sharp edges, like a photograph with a caption on it.
QImage patternPicture(QSize size, QImage::Format format = QImage::Format_RGB32);

// Mean absolute difference over the red, green and blue channels, from 0 to 255; 255 for pictures
// of different sizes.
double meanDifference(const QImage& a, const QImage& b);
// The largest difference of one red, green or blue channel between two pictures of one size.
int largestDifference(const QImage& a, const QImage& b);

void writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);

// A CMYK JPEG of one colour, with the inverted inks and the marker that Adobe's programs write.
QByteArray adobeCmykJpeg(QSize size, QRgb colour);

// The picture (Format_RGB32) as an interlaced (Adam7) RGB PNG.
QByteArray interlacedPng(const QImage& picture);

} // namespace orvella::test
