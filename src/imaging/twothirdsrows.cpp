#include "imaging/twothirdsrows.h"

#include <vector>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define ORVELLA_X86_ROWS 1
#include <immintrin.h>
#endif

namespace orvella {

namespace {

// Each weighting of two pixels, 3/4 of the near one and 1/4 of the far one, is the average of the
// near one with the average of both, each rounded down (4 channels of 8 bits side by side): that
// is the exact weighting rounded down. The rows are weighed first, then the columns.
constexpr uint32_t kNotLowest = 0xfefefefeu;

inline uint32_t average(uint32_t a, uint32_t b) {
    return (a & b) + (((a ^ b) & kNotLowest) >> 1);
}

inline uint32_t weigh(uint32_t nearPixel, uint32_t farPixel) {
    return average(nearPixel, average(nearPixel, farPixel));
}

void reduceRowPlain(const uint32_t* a, const uint32_t* b, uint32_t* out, int groups) {
    for (int g = 0; g < groups; ++g, a += 3, b += 3, out += 2) {
        const uint32_t p0 = weigh(a[0], b[0]);
        const uint32_t p1 = weigh(a[1], b[1]);
        const uint32_t p2 = weigh(a[2], b[2]);
        out[0] = weigh(p0, p1);
        out[1] = weigh(p2, p1);
    }
}

#if ORVELLA_X86_ROWS
// The processors' byte average rounds up; on inverted channels that is the inverse of rounding
// down, so the vector rows work on inverted pixels and invert them back at the end.
// In each block of three weighed source pixels P0 P1 P2, the drawn pixels are P0 weighed with P1
// and P2 weighed with P1: the near pixels are P0 P2 P3 P5 P6 P8 ..., the far ones P1 P1 P4 P4 ...

__attribute__((target("sse2"))) inline __m128i weighInverted(__m128i nearPixels,
                                                             __m128i farPixels) {
    return _mm_avg_epu8(nearPixels, _mm_avg_epu8(nearPixels, farPixels));
}

__attribute__((target("sse2"))) inline __m128i weighRowsInverted(const uint32_t* a,
                                                                 const uint32_t* b, __m128i ones) {
    return weighInverted(_mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)), ones),
                         _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b)), ones));
}

// Four 32-bit lanes chosen from two registers: two of `x`, then two of `y`.
template <int Lanes> __attribute__((target("sse2"))) inline __m128i pick(__m128i x, __m128i y) {
    return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(x), _mm_castsi128_ps(y), Lanes));
}

// Four blocks (twelve source pixels P0-P11, eight drawn) at a time.
__attribute__((target("sse2"))) void reduceRowSse2(const uint32_t* a, const uint32_t* b,
                                                   uint32_t* out, int groups) {
    const __m128i ones = _mm_set1_epi8(-1);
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

__attribute__((target("avx2"))) inline __m256i weighRowsInverted8(const uint32_t* a,
                                                                  const uint32_t* b, __m256i ones) {
    const __m256i x =
        _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a)), ones);
    const __m256i y =
        _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(b)), ones);
    return _mm256_avg_epu8(x, _mm256_avg_epu8(x, y));
}

// Eight lanes: those in `Mask` from `y` by `fromY`, the others from `x` by `fromX`.
template <int Mask>
__attribute__((target("avx2"))) inline __m256i pick8(__m256i x, __m256i fromX, __m256i y,
                                                     __m256i fromY) {
    return _mm256_blend_epi32(_mm256_permutevar8x32_epi32(x, fromX),
                              _mm256_permutevar8x32_epi32(y, fromY), Mask);
}

// Eight blocks (24 source pixels P0-P23, 16 drawn) at a time.
__attribute__((target("avx2"))) void reduceRowAvx2(const uint32_t* a, const uint32_t* b,
                                                   uint32_t* out, int groups) {
    const __m256i ones = _mm256_set1_epi8(-1);
    const __m256i near0FromX0 = _mm256_setr_epi32(0, 2, 3, 5, 6, 0, 0, 0); // P0 P2 P3 P5 P6
    const __m256i near0FromX1 = _mm256_setr_epi32(0, 0, 0, 0, 0, 0, 1, 3); // P8 P9 P11
    const __m256i far0FromX0 = _mm256_setr_epi32(1, 1, 4, 4, 7, 7, 0, 0);  // P1 P1 P4 P4 P7 P7
    const __m256i far0FromX1 = _mm256_setr_epi32(0, 0, 0, 0, 0, 0, 2, 2);  // P10 P10
    const __m256i near1FromX1 = _mm256_setr_epi32(4, 6, 7, 0, 0, 0, 0, 0); // P12 P14 P15
    const __m256i near1FromX2 = _mm256_setr_epi32(0, 0, 0, 1, 2, 4, 5, 7); // P17 ... P23
    const __m256i far1FromX1 = _mm256_setr_epi32(5, 5, 0, 0, 0, 0, 0, 0);  // P13 P13
    const __m256i far1FromX2 = _mm256_setr_epi32(0, 0, 0, 0, 3, 3, 6, 6);  // P16 ... P22
    int g = 0;
    for (; g + 8 <= groups; g += 8, a += 24, b += 24, out += 16) {
        const __m256i x0 = weighRowsInverted8(a, b, ones);           // P0-P7
        const __m256i x1 = weighRowsInverted8(a + 8, b + 8, ones);   // P8-P15
        const __m256i x2 = weighRowsInverted8(a + 16, b + 16, ones); // P16-P23
        const __m256i near0 = pick8<0xe0>(x0, near0FromX0, x1, near0FromX1);
        const __m256i far0 = pick8<0xc0>(x0, far0FromX0, x1, far0FromX1);
        const __m256i near1 = pick8<0xf8>(x1, near1FromX1, x2, near1FromX2);
        const __m256i far1 = pick8<0xfc>(x1, far1FromX1, x2, far1FromX2);
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(out),
            _mm256_xor_si256(_mm256_avg_epu8(near0, _mm256_avg_epu8(near0, far0)), ones));
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(out + 8),
            _mm256_xor_si256(_mm256_avg_epu8(near1, _mm256_avg_epu8(near1, far1)), ones));
    }
    reduceRowSse2(a, b, out, groups - g);
}

__attribute__((target("avx512f,avx512bw"))) inline __m512i
weighRowsInverted16(const uint32_t* a, const uint32_t* b, __m512i ones) {
    const __m512i x = _mm512_xor_si512(_mm512_loadu_si512(a), ones);
    const __m512i y = _mm512_xor_si512(_mm512_loadu_si512(b), ones);
    return _mm512_avg_epu8(x, _mm512_avg_epu8(x, y));
}

// Sixteen blocks (48 source pixels P0-P47, 32 drawn) at a time; each drawn register takes its
// lanes from two weighed ones.
__attribute__((target("avx512f,avx512bw"))) void
reduceRowAvx512(const uint32_t* a, const uint32_t* b, uint32_t* out, int groups) {
    const __m512i ones = _mm512_set1_epi8(-1);
    const __m512i nearLanes =
        _mm512_setr_epi32(0, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 23);
    const __m512i farLanes =
        _mm512_setr_epi32(1, 1, 4, 4, 7, 7, 10, 10, 13, 13, 16, 16, 19, 19, 22, 22);
    // The second half starts at P24, lane 8 of the second register.
    const __m512i eight = _mm512_set1_epi32(8);
    const __m512i nearLanes1 = _mm512_add_epi32(nearLanes, eight);
    const __m512i farLanes1 = _mm512_add_epi32(farLanes, eight);
    int g = 0;
    for (; g + 16 <= groups; g += 16, a += 48, b += 48, out += 32) {
        const __m512i x0 = weighRowsInverted16(a, b, ones);           // P0-P15
        const __m512i x1 = weighRowsInverted16(a + 16, b + 16, ones); // P16-P31
        const __m512i x2 = weighRowsInverted16(a + 32, b + 32, ones); // P32-P47
        const __m512i near0 = _mm512_permutex2var_epi32(x0, nearLanes, x1);
        const __m512i far0 = _mm512_permutex2var_epi32(x0, farLanes, x1);
        const __m512i near1 = _mm512_permutex2var_epi32(x1, nearLanes1, x2);
        const __m512i far1 = _mm512_permutex2var_epi32(x1, farLanes1, x2);
        _mm512_storeu_si512(
            out, _mm512_xor_si512(_mm512_avg_epu8(near0, _mm512_avg_epu8(near0, far0)), ones));
        _mm512_storeu_si512(
            out + 16, _mm512_xor_si512(_mm512_avg_epu8(near1, _mm512_avg_epu8(near1, far1)), ones));
    }
    reduceRowAvx2(a, b, out, groups - g);
}

std::vector<ReduceRow> x86RowReducers() {
    __builtin_cpu_init();
    std::vector<ReduceRow> reducers;
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx2"))
        reducers.push_back(reduceRowAvx512);
    if (__builtin_cpu_supports("avx2"))
        reducers.push_back(reduceRowAvx2);
    if (__builtin_cpu_supports("sse2"))
        reducers.push_back(reduceRowSse2);
    reducers.push_back(reduceRowPlain);
    return reducers;
}
#endif

} // namespace

std::span<const ReduceRow> rowReducers() {
#if ORVELLA_X86_ROWS
    static const std::vector<ReduceRow> reducers = x86RowReducers();
#else
    static const std::vector<ReduceRow> reducers{reduceRowPlain};
#endif
    return reducers;
}

} // namespace orvella
