#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

namespace orvella {

// Bilinear resampling to exactly two thirds of the size (a 1920 x 1080 display shown on a
// 1280 x 720 one), much faster than a general resampler. The samples lie where a general
// bilinear resampler puts them (each drawn pixel's centre mapped onto the source): every 3 x 3
// block of the source gives a 2 x 2 block with the weights 3/4 and 1/4 along each axis.

// Whether a picture of size `from` drawn into `to` is a reduction to two thirds.
bool isTwoThirds(QSize from, QSize to);

// The drawn pixels, relative to where the picture is drawn, that the source pixels `changed` reach
// in a reduction to two thirds: each block of 3 x 3 source pixels gives its own 2 x 2 drawn ones.
QRect twoThirdsReach(const QRect& changed);

// Draws the part `part` of `from` (32-bit RGB) reduced to two thirds, in drawn pixels, into
// `into`, a 32-bit RGB image at least two thirds as wide as `from`: drawn pixel (x, y) goes to
// (x, y - part.top()). Columns are drawn by pairs, so the part is widened to even bounds; rows past
// the end of `into` are left out.
void reduceToTwoThirds(const QImage& from, const QRect& part, QImage& into);

} // namespace orvella
