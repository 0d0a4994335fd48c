#pragma once

#include <QRect>
#include <QSize>

namespace orvella {

// How an image view fits a bitmap into its area.
enum class ScaleMode {
    Normal,  // the bitmap's own size
    Optimal, // as Resize when the bitmap is larger than the view, else as Normal
    Scale,   // the bitmap's size times the zoom factor
    Stretch, // the whole view, aspect ratio not kept
    Resize,  // the largest size that fits the view with the aspect ratio kept
};

struct ScaleParams {
    ScaleMode mode = ScaleMode::Resize;
    double zoom = 1.0;
    bool centred = true;

    bool operator==(const ScaleParams&) const = default;
};

// The rectangle, in view coordinates, that a bitmap is drawn into. Empty for an empty bitmap.
QRect drawnRect(QSize view, QSize bitmap, const ScaleParams& params);

// The integer nearest to x, a half going to the even neighbour; kept within 2^28 either way, and
// 0 for NaN.
int nearestEven(double x);

} // namespace orvella
