#include "imaging/twothirds.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvella {

namespace {

// Each weighting of two pixels, 3/4 of the near one and 1/4 of the far one, is the average of the
// near one with the average of both, each rounded down (4 channels of 8 bits side by side): that
// is the exact weighting rounded down, the same on every processor. The rows are weighted first,
// then the columns.
constexpr uint32_t kNotLowest = 0xfefefefeu;

inline uint32_t average(uint32_t a, uint32_t b) {
    return (a & b) + (((a ^ b) & kNotLowest) >> 1);
}

inline uint32_t weigh(uint32_t nearPixel, uint32_t farPixel) {
    return average(nearPixel, average(nearPixel, farPixel));
}

// One drawn row from its near source row `a` and far source row `b`: for `groups` blocks of
// three source pixels, two drawn pixels each.
void reduceRowPlain(const uint32_t* a, const uint32_t* b, uint32_t* out, int groups) {
    for (int g = 0; g < groups; ++g, a += 3, b += 3, out += 2) {
        const uint32_t p0 = weigh(a[0], b[0]);
        const uint32_t p1 = weigh(a[1], b[1]);
        const uint32_t p2 = weigh(a[2], b[2]);
        out[0] = weigh(p0, p1);
        out[1] = weigh(p2, p1);
    }
}

#if defined(__SSE2__)
// The processor's average rounds up; on inverted channels that is the inverse of rounding down,
// so the work is done on inverted pixels and inverted back at the end.
inline __m128i weighInverted(__m128i nearPixels, __m128i farPixels) {
    return _mm_avg_epu8(nearPixels, _mm_avg_epu8(nearPixels, farPixels));
}

inline __m128i weighRowsInverted(const uint32_t* a, const uint32_t* b, __m128i ones) {
    return weighInverted(_mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)), ones),
                         _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b)), ones));
}

// Four 32-bit lanes chosen from two registers: two of `x`, then two of `y`.
template <int Lanes> inline __m128i pick(__m128i x, __m128i y) {
    return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(x), _mm_castsi128_ps(y), Lanes));
}

void reduceRow(const uint32_t* a, const uint32_t* b, uint32_t* out, int groups) {
    const __m128i ones = _mm_set1_epi8(-1);
    // Four blocks (twelve source pixels P0-P11, eight drawn) at a time.
    int g = 0;
    for (; g + 4 <= groups; g += 4, a += 12, b += 12, out += 8) {
        const __m128i x0 = weighRowsInverted(a, b, ones);         // P0-P3
        const __m128i x1 = weighRowsInverted(a + 4, b + 4, ones); // P4-P7
        const __m128i x2 = weighRowsInverted(a + 8, b + 8, ones); // P8-P11
        const __m128i p3p5 = pick<_MM_SHUFFLE(1, 1, 3, 3)>(x0, x1);
        const __m128i near0 = pick<_MM_SHUFFLE(2, 0, 2, 0)>(x0, p3p5); // P0 P2 P3 P5
        const __m128i far0 = pick<_MM_SHUFFLE(0, 0, 1, 1)>(x0, x1);    // P1 P1 P4 P4
        const __m128i p6p8 = pick<_MM_SHUFFLE(0, 0, 2, 2)>(x1, x2);
        const __m128i near1 = pick<_MM_SHUFFLE(3, 1, 2, 0)>(p6p8, x2); // P6 P8 P9 P11
        const __m128i far1 = pick<_MM_SHUFFLE(2, 2, 3, 3)>(x1, x2);    // P7 P7 P10 P10
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                         _mm_xor_si128(weighInverted(near0, far0), ones));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4),
                         _mm_xor_si128(weighInverted(near1, far1), ones));
    }
    reduceRowPlain(a, b, out, groups - g);
}
#else
void reduceRow(const uint32_t* a, const uint32_t* b, uint32_t* out, int groups) {
    reduceRowPlain(a, b, out, groups);
}
#endif

} // namespace

bool isTwoThirds(QSize from, QSize to) {
    return !to.isEmpty() && from.width() == to.width() / 2 * 3 && to.width() % 2 == 0 &&
           from.height() == to.height() / 2 * 3 && to.height() % 2 == 0;
}

void reduceToTwoThirds(const QImage& from, int top, int count, QImage& into) {
    const int groups = into.width() / 2;
    const int bottom = std::min({top + count, from.height() / 3 * 2, top + into.height()}) - 1;
    for (int y = top; y <= bottom; ++y) {
        // Drawn row 2k lies between source rows 3k (near) and 3k + 1, row 2k + 1 between
        // 3k + 2 (near) and 3k + 1.
        const int block = y / 2 * 3;
        const int nearRow = y % 2 == 0 ? block : block + 2;
        reduceRow(reinterpret_cast<const uint32_t*>(from.constScanLine(nearRow)),
                  reinterpret_cast<const uint32_t*>(from.constScanLine(block + 1)),
                  reinterpret_cast<uint32_t*>(into.scanLine(y - top)), groups);
    }
}

} // namespace orvella
