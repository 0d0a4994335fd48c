#pragma once

#include <QImage>

namespace orvella {

// A new, uninitialised picture; null when memory is short. Large pictures get memory that the
// system can map in huge pages.
QImage allocatePixels(int width, int height, QImage::Format format);

} // namespace orvella
