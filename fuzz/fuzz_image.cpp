// The JPEG, PNG and BMP decoders, at full size and for a preview, and the header-only size: every
// picture they give is within the pixel limits and in one of the two formats they promise.
#include "fuzztarget.h"
#include "imaging/imagecodec.h"
#include "imaging/pixellimit.h"

using namespace orvella;

namespace {

void check(const Result<QImage>& result) {
    if (!result.ok()) {
        if (!result.value().isNull())
            fuzz::fail("a picture together with an error");
        return;
    }
    const QImage& image = result.value();
    if (!pixelLimitReason(image.width(), image.height()).isEmpty())
        fuzz::fail("a picture beyond the pixel limit");
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        fuzz::fail("a picture in another format");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString path = fuzz::scratchPath(QStringLiteral("picture"));
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::writeScratch(path, bytes);
    check(decodeImageData(bytes, QStringLiteral("fuzz")));
    check(decodePreviewFile(path, {64, 48}));
    const Result<QSize> header = readImageSize(path);
    if (header.ok() && header.value().isEmpty())
        fuzz::fail("an empty size from a header that was read");
    return 0;
}
