#include "imaging/bilinearscale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace orvella {

namespace {

// Where a scaled pixel takes its picture pixels along one axis: the first of the two, and the
// weight of the second in 256ths.
struct Tap {
    int first;
    int second;
    uint32_t weight;
};

// The taps of scaled pixel `at` of `scaled` pixels from `picture` pixels. The centre of scaled
// pixel x lies at (x + 1/2) * picture / scaled - 1/2 picture pixels, found in whole 256ths by
// integer arithmetic, so that it is the same wherever a drawing starts.
Tap tapOf(int at, int scaled, int picture) {
    const int64_t numerator = (2 * int64_t(at) + 1) * picture - scaled;
    const int64_t position = numerator <= 0 ? 0 : numerator * 256 / (2 * int64_t(scaled));
    const int first = int(position >> 8);
    if (first >= picture - 1)
        return {picture - 1, picture - 1, 0};
    return {first, first + 1, uint32_t(position & 255)};
}

// (a * (256 - w) + b * w) / 256, rounded, for each of the four bytes of two pixels.
inline uint32_t blend(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t v = 256 - w;
    const uint32_t redBlue = ((a & 0xff00ffu) * v + (b & 0xff00ffu) * w + 0x800080u) >> 8;
    const uint32_t alphaGreen = ((a >> 8) & 0xff00ffu) * v + ((b >> 8) & 0xff00ffu) * w + 0x800080u;
    return (redBlue & 0xff00ffu) | (alphaGreen & 0xff00ff00u);
}

// One row between two picture rows, byte by byte with the same weight: a loop the compiler
// turns into vector instructions.
void blendRows(const uchar* a, const uchar* b, uint32_t w, uchar* out, int bytes) {
    const auto v = uint16_t(256 - w);
    const auto w16 = uint16_t(w);
    for (int i = 0; i < bytes; ++i)
        out[i] = uchar(uint16_t(uint16_t(a[i] * v) + uint16_t(b[i] * w16) + 128) >> 8);
}

} // namespace

void scaleBilinear(const QImage& from, QSize size, const QRect& part, QImage& into, QPoint at) {
    const QRect todo = part & QRect(QPoint(0, 0), size);
    if (todo.isEmpty() || from.isNull())
        return;
    std::vector<Tap> columns(size_t(todo.width()));
    for (int x = 0; x < todo.width(); ++x)
        columns[size_t(x)] = tapOf(todo.left() + x, size.width(), from.width());
    // The columns of the picture that this part takes, blended between two rows first.
    const int left = columns.front().first;
    const int right = columns.back().second;
    std::vector<uint32_t> between(size_t(right - left + 1));
    for (int y = 0; y < todo.height(); ++y) {
        const Tap row = tapOf(todo.top() + y, size.height(), from.height());
        const auto* first = reinterpret_cast<const uint32_t*>(from.constScanLine(row.first)) + left;
        const uint32_t* source = first;
        if (row.weight != 0) {
            const auto* second =
                reinterpret_cast<const uint32_t*>(from.constScanLine(row.second)) + left;
            blendRows(reinterpret_cast<const uchar*>(first), reinterpret_cast<const uchar*>(second),
                      row.weight, reinterpret_cast<uchar*>(between.data()),
                      int(between.size() * 4));
            source = between.data();
        }
        auto* out = reinterpret_cast<uint32_t*>(into.scanLine(at.y() + y)) + at.x();
        for (int x = 0; x < todo.width(); ++x) {
            const Tap& c = columns[size_t(x)];
            out[x] = blend(source[c.first - left], source[c.second - left], c.weight);
        }
    }
}

QRect scaledPixelsReached(const QRect& changed, QSize from, QSize size) {
    if (changed.isEmpty() || from.isEmpty() || size.isEmpty())
        return {};
    // A scaled pixel takes the picture pixels less than one picture pixel from its centre, a
    // pixel more on each side covering the rounding; the centres before the middle of the first
    // picture pixel take that pixel too.
    const auto reach = [](int first, int last, int picture, int scaled) {
        const double ratio = double(scaled) / picture;
        const int start = first <= 1 ? 0 : int(std::floor((first - 0.5) * ratio - 0.5)) - 1;
        const int end = int(std::ceil((last + 1.5) * ratio - 0.5)) + 1;
        return std::pair(std::max(start, 0), std::min(end, scaled - 1));
    };
    const auto [left, right] = reach(changed.left(), changed.right(), from.width(), size.width());
    const auto [top, bottom] = reach(changed.top(), changed.bottom(), from.height(), size.height());
    if (left > right || top > bottom)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace orvella
