/*
 * Checks a picture's dimensions against the decoders' limits and allocates pictures only within
 * them, turning a refusal or a failed allocation into a readable reason.
 */
#include "imaging/pixellimit.h"

#include "imaging/pixelmemory.h"

namespace orvella {

QString pixelLimitReason(qint64 width, qint64 height) {
    if (width <= 0 || height <= 0)
        return QStringLiteral("The picture has no pixels (%1 x %2).").arg(width).arg(height);
    // The side checks come first, so the product is only computed for sides up to 16384. The total
    // still matters: 12000 x 12000 is 144 megapixels and is refused.
    if (width > kMaxImageSide || height > kMaxImageSide || width * height > kMaxImagePixels)
        return QStringLiteral("The picture is %1 x %2 pixels; pictures over %3 pixels on a side or "
                              "%4 megapixels are not opened.")
            .arg(width)
            .arg(height)
            .arg(kMaxImageSide)
            .arg(kMaxImagePixels / 1'000'000);
    return {};
}

Result<QImage> allocateImage(qint64 width, qint64 height, QImage::Format format) {
    if (QString reason = pixelLimitReason(width, height); !reason.isEmpty())
        return Failure{reason};
    // The int casts cannot overflow, since the check above bounds both sides.
    QImage image = allocatePixels(int(width), int(height), format);
    if (image.isNull())
        return Failure{QStringLiteral("Not enough memory for a picture of %1 x %2 pixels.")
                           .arg(width)
                           .arg(height)};
    return image;
}

// Pictures that already have the target format are returned unchanged.
QImage toDecodedFormat(QImage image) {
    const QImage::Format format =
        image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    if (image.format() != format)
        image.convertTo(format);
    return image;
}

} // namespace orvella
