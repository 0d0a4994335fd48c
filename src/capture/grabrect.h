#pragma once

#include <QPoint>
#include <QRect>

namespace orvella {

// The chosen part of the primary display, in its pixels, as the region overlay writes it:
// `Right` and `Bottom` lie just past the region. A completed drag leaves it normalised.
struct GrabRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int width() const { return Right - Left; }
    int height() const { return Bottom - Top; }
    // Empty when the width or the height is not positive.
    QRect rect() const { return QRect(Left, Top, width(), height()); }

    bool operator==(const GrabRect&) const = default;
};

} // namespace orvella
