#pragma once

#include <QRect>
#include <QRegion>
#include <vector>

namespace orvella {

// The rectangles in which to read a changed region of a picture. Each read is a round trip
// to the window system, so rectangles close together are read as one where that wastes few
// pixels, and there are never more than a handful of reads. Together they cover the region.
std::vector<QRect> rectanglesToRead(const QRegion& changed);

} // namespace orvella
