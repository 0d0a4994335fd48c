#include "imaging/pixelmemory.h"

#include <cstdlib>
#include <sys/mman.h>

namespace orvella {

namespace {

constexpr size_t kHugePageBytes = size_t(2) << 20;

void freePixels(void* data) {
    std::free(data);
}

} // namespace

// Writing a freshly allocated picture faults in its memory one 4 KiB page at a time; for a
// 24-megapixel photograph those faults took twice as long as decoding it. Memory aligned to
// 2 MiB, with the advice to back it with huge pages, is faulted in 512 times less often.
QImage allocatePixels(int width, int height, QImage::Format format) {
    const int bitsPerPixel = QImage::toPixelFormat(format).bitsPerPixel();
    const auto stride = size_t((qint64(width) * bitsPerPixel + 31) / 32 * 4);
    const size_t bytes = stride * size_t(height);
    if (bytes < 4 * kHugePageBytes)
        return QImage(width, height, format);
    const size_t rounded = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    void* data = std::aligned_alloc(kHugePageBytes, rounded);
    if (!data)
        return {};
    // Only advice: where the system has no huge pages the picture works the same.
    madvise(data, rounded, MADV_HUGEPAGE);
    return QImage(static_cast<uchar*>(data), width, height, qsizetype(stride), format, freePixels,
                  data);
}

} // namespace orvella
