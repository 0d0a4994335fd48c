#pragma once

#include <QImage>

namespace orvella {

// Copies the pixels of `from` into `into` in `format`. The buffer of `into` is reused when it
// already has that size and format and no other image shares it, so a stream of frames of one
// size allocates nothing. A null `from` gives a null `into`.
void copyPixels(const QImage& from, QImage& into, QImage::Format format);

} // namespace orvella
