#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace orvella {

// Bilinear resampling of a 32-bit RGB picture, as if it were scaled whole to `size`: each pixel
// of the scaled picture takes the four picture pixels around its centre, the edges repeated.
// Every pixel is computed on its own, so a part drawn alone is exactly that part of a whole
// drawing. Writes the part `part` of the scaled picture (in its coordinates, within `size`) into
// `into` (32-bit, large enough) with its top left at `at`.
void scaleBilinear(const QImage& from, QSize size, const QRect& part, QImage& into, QPoint at);

// The pixels of the picture scaled to `size` that take any of the pixels `changed` of `from`.
QRect scaledPixelsReached(const QRect& changed, QSize from, QSize size);

} // namespace orvella
