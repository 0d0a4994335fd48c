#include "platform/changedrects.h"

#include <limits>

namespace orvella {

namespace {

constexpr std::size_t kMostReads = 8;
// Past this many rectangles the region is read as its bounding rectangle.
constexpr int kMostRectangles = 64;
// About what one more round trip costs, in pixels copied.
constexpr qint64 kWasteForOneRead = 64 * 1024;

qint64 area(const QRect& r) {
    return static_cast<qint64>(r.width()) * r.height();
}

} // namespace

std::vector<QRect> rectanglesToRead(const QRegion& changed) {
    if (changed.isEmpty())
        return {};
    if (changed.rectCount() > kMostRectangles)
        return {changed.boundingRect()};
    std::vector<QRect> rects(changed.begin(), changed.end());
    // Joins the pair whose bounding rectangle adds the fewest pixels, while that is cheap or
    // there are too many reads.
    while (rects.size() > 1) {
        qint64 leastWaste = std::numeric_limits<qint64>::max();
        std::size_t a = 0, b = 0;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const qint64 waste =
                    area(rects[i].united(rects[j])) - area(rects[i]) - area(rects[j]);
                if (waste < leastWaste) {
                    leastWaste = waste;
                    a = i;
                    b = j;
                }
            }
        if (leastWaste > kWasteForOneRead && rects.size() <= kMostReads)
            break;
        rects[a] = rects[a].united(rects[b]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(b));
    }
    return rects;
}

} // namespace orvella
