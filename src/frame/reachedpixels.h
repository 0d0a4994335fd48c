#pragma once

#include <QRect>
#include <QSize>

namespace orvella {

// The pixels of `drawn` to draw again when the pixels `changed` of a bitmap change and the whole
// bitmap is drawn scaled into `drawn` with bilinear resampling: each drawn pixel takes the bitmap
// pixels around it, so the rectangle grows by one bitmap pixel, and then by one drawn pixel for
// the rounding. Qt's resampler steps along a row from where the drawing of that row starts, and a
// row started elsewhere may round differently; so whole rows of `drawn` are given, which come out
// as a drawing of the whole bitmap does.
QRect reachedPixels(const QRect& changed, QSize bitmap, const QRect& drawn);

} // namespace orvella
