#include "imaging/scalegeometry.h"

#include <algorithm>
#include <cmath>

namespace orvella {

int nearestEven(double x) {
    // A zoom factor from the settings file has no upper limit, so the result is kept to a range
    // where sizes and their differences still fit an int.
    constexpr double limit = 1 << 28;
    if (std::isnan(x))
        return 0;
    // std::nearbyint rounds in the current mode, which is round-half-to-even by default.
    return static_cast<int>(std::nearbyint(std::clamp(x, -limit, limit)));
}

namespace {

QSize fitted(QSize view, QSize bitmap) {
    const double rw = double(view.width()) / bitmap.width();
    const double rh = double(view.height()) / bitmap.height();
    if (rw >= rh)
        return {nearestEven(rh * bitmap.width()), view.height()};
    return {view.width(), nearestEven(bitmap.height() * rw)};
}

QSize drawnSize(QSize view, QSize bitmap, const ScaleParams& params) {
    switch (params.mode) {
    case ScaleMode::Normal:
        return bitmap;
    case ScaleMode::Stretch:
        return view;
    case ScaleMode::Scale:
        return {nearestEven(bitmap.width() * params.zoom),
                nearestEven(bitmap.height() * params.zoom)};
    case ScaleMode::Resize:
        return fitted(view, bitmap);
    case ScaleMode::Optimal:
        if (bitmap.width() > view.width() || bitmap.height() > view.height())
            return fitted(view, bitmap);
        return bitmap;
    }
    return bitmap;
}

} // namespace

QRect drawnRect(QSize view, QSize bitmap, const ScaleParams& params) {
    if (bitmap.isEmpty() || view.isEmpty())
        return {};
    const QSize size = drawnSize(view, bitmap, params);
    if (!params.centred)
        return {QPoint(0, 0), size};
    // Integer division truncating toward zero, also for a bitmap larger than the view.
    return {QPoint((view.width() - size.width()) / 2, (view.height() - size.height()) / 2), size};
}

} // namespace orvella
