#pragma once

#include <QImage>
#include <QSize>

namespace orvella {

// Bilinear resampling to exactly two thirds of the size (a 1920 x 1080 display shown on a
// 1280 x 720 one), much faster than a general resampler. The samples lie where a general
// bilinear resampler puts them (each drawn pixel's centre mapped onto the source): every 3 x 3
// block of the source gives a 2 x 2 block with the weights 3/4 and 1/4 along each axis.

// Whether a picture of size `from` drawn into `to` is a reduction to two thirds.
bool isTwoThirds(QSize from, QSize to);

// Draws `count` rows, from row `top` on, of `from` (32-bit RGB) reduced to two thirds into the
// first rows of `into`, a 32-bit RGB image of two thirds of its width and at least `count` rows.
void reduceToTwoThirds(const QImage& from, int top, int count, QImage& into);

} // namespace orvella
