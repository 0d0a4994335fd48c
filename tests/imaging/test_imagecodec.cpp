/*
 * Tests the image codec by saving, decoding and sizing pictures from testpictures, and by decoding
 * bytes that Qt's own writers or libjpeg and libpng produce directly. Each test works in a fresh
 * temporary directory held by the fixture, since gtest builds a new fixture for every test. Round
 * trips compare decoded pictures by mean channel difference: a few levels for JPEG, exact equality
 * for PNG and BMP. Other tests read the saved bytes themselves (JPEG marker segments, PNG header
 * fields, BMP bit depth) to check encoder settings. The failure test checks the exact message text
 * and that nothing is left on disk.
 */
#include "imaging/imagecodec.h"

#include "testpictures.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace orvella;
using namespace orvella::test;

namespace {

// The marker segments of a JPEG up to its first scan: marker code and payload.
std::vector<std::pair<uchar, QByteArray>> jpegSegments(const QByteArray& jpeg) {
    std::vector<std::pair<uchar, QByteArray>> segments;
    // Starts at 2 to step over the two-byte marker that opens every JPEG.
    qsizetype at = 2;
    // Each segment needs its 0xFF, a marker code and two length bytes, so the list ends at the
    // first other byte or when fewer than four bytes remain.
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xFF) {
        const auto marker = uchar(jpeg[at + 1]);
        // The big-endian length counts its own two bytes but not the marker: a length of 67 gives
        // a 65-byte payload, and the next segment starts 69 bytes on.
        const int length = uchar(jpeg[at + 2]) << 8 | uchar(jpeg[at + 3]);
        segments.emplace_back(marker, jpeg.mid(at + 4, length - 2));
        // Entropy-coded data follows the scan header with no length field, so parsing cannot go
        // past it.
        if (marker == 0xDA)
            break;
        at += 2 + length;
    }
    return segments;
}

// Writes with Qt's writer at its default settings, which gives files not made by saveImageFile;
// the write result is not checked.
QByteArray qtEncoded(const QImage& image, const char* format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

class ImageCodecTest : public testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Removed with everything in it when the fixture is destroyed after each test.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ImageCodecTest, SavedPicturesDecodeToTheSamePicture) {
    const QImage opaque = patternPicture({97, 61});
    QImage transparent = patternPicture({97, 61}, QImage::Format_ARGB32);
    // Row 5 gets alpha from 0 up to 192 across the 97 columns, so PNG must keep partial
    // transparency, not only on or off.
    for (int x = 0; x < transparent.width(); ++x)
        transparent.setPixel(x, 5, qRgba(10, 200, 30, x * 2));
    struct Case {
        ImageFormat format;
        QImage picture;
        QImage::Format decodedFormat;
        double allowedDifference;
    };
    // RGB888 sources must come back as RGB32, so the decoder settles on one format per kind of
    // picture whatever was saved.
    const Case cases[] = {
        {ImageFormat::Jpeg, opaque, QImage::Format_RGB32, 3.0},
        {ImageFormat::Jpeg, opaque.convertToFormat(QImage::Format_RGB888), QImage::Format_RGB32,
         3.0},
        {ImageFormat::Png, opaque, QImage::Format_RGB32, 0},
        {ImageFormat::Png, opaque.convertToFormat(QImage::Format_RGB888), QImage::Format_RGB32, 0},
        {ImageFormat::Png, transparent, QImage::Format_ARGB32, 0},
        {ImageFormat::Bmp, opaque, QImage::Format_RGB32, 0},
        {ImageFormat::Bmp, opaque.convertToFormat(QImage::Format_RGB888), QImage::Format_RGB32, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // The names carry no suffix, so neither saving nor decoding can lean on an extension.
        const QString file = path(QStringLiteral("picture%1").arg(n++));
        const Result<void> saved = saveImageFile(c.picture, file, c.format);
        ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
        const Result<QImage> decoded = decodeImageFile(file);
        ASSERT_TRUE(decoded.ok()) << decoded.message().toStdString();
        EXPECT_EQ(decoded.value().format(), c.decodedFormat);
        EXPECT_LE(meanDifference(decoded.value(), c.picture), c.allowedDifference);
        if (c.allowedDifference == 0) {
            // The source is converted first because an RGB888 source never equals an RGB32 result,
            // even with identical pixels.
            EXPECT_EQ(decoded.value(), c.picture.convertToFormat(c.decodedFormat));
        }
        const Result<QSize> size = readImageSize(file);
        ASSERT_TRUE(size.ok()) << size.message().toStdString();
        EXPECT_EQ(size.value(), c.picture.size());
    }
}

TEST_F(ImageCodecTest, JpegIsBaselineColourAtQuality90) {
    const QString file = path(QStringLiteral("frame.jpg"));
    ASSERT_TRUE(saveImageFile(patternPicture({64, 64}), file, ImageFormat::Jpeg).ok());
    bool baseline = false;
    int components = 0;
    int firstLuminanceStep = 0;
    int firstChrominanceStep = 0;
    for (const auto& [marker, payload] : jpegSegments(readBytes(file))) {
        EXPECT_NE(marker, 0xC2) << "progressive frame";
        if (marker == 0xC0) {
            baseline = true;
            // In the frame header, precision (1 byte), height (2) and width (2) come before the
            // component count at offset 5.
            components = uchar(payload[5]);
        }
        // Each table: precision and id, then 64 steps in zigzag order.
        for (qsizetype at = 0; marker == 0xDB && at + 65 <= payload.size(); at += 65) {
            // The low nibble is the table id; tables with any id other than 0 are counted as
            // chrominance.
            const int id = uchar(payload[at]) & 0x0F;
            (id == 0 ? firstLuminanceStep : firstChrominanceStep) = uchar(payload[at + 1]);
        }
    }
    EXPECT_TRUE(baseline);
    EXPECT_EQ(components, 3);
    // The standard tables scaled to 20 % (quality 90): 16 -> 3 and 17 -> 3.
    EXPECT_EQ(firstLuminanceStep, 3);
    EXPECT_EQ(firstChrominanceStep, 3);
}

TEST_F(ImageCodecTest, PngIsNotInterlacedAndKeepsAlphaOnlyWhenThere) {
    const struct {
        QImage picture;
        // In the PNG header, 2 is truecolour and 6 truecolour with alpha, so an opaque source must
        // not gain an alpha channel.
        int colourType;
    } cases[] = {{patternPicture({20, 10}), 2},
                 {patternPicture({20, 10}, QImage::Format_ARGB32), 6}};
    for (const auto& c : cases) {
        // Both cases reuse one name, so the second save also overwrites the first file.
        const QString file = path(QStringLiteral("frame.png"));
        ASSERT_TRUE(saveImageFile(c.picture, file, ImageFormat::Png).ok());
        const QByteArray bytes = readBytes(file);
        // IHDR data starts at 16: width, height, depth, colour type, compression, filter,
        // interlace.
        EXPECT_EQ(uchar(bytes[24]), 8);
        EXPECT_EQ(uchar(bytes[25]), c.colourType);
        EXPECT_EQ(uchar(bytes[28]), 0);
    }
}

TEST_F(ImageCodecTest, BmpKeepsTwentyFourBitsAPixel) {
    const QString file = path(QStringLiteral("frame.bmp"));
    ASSERT_TRUE(saveImageFile(patternPicture({20, 10}), file, ImageFormat::Bmp).ok());
    const QByteArray bytes = readBytes(file);
    // Guards the read at offset 28, the bit count in the info header that follows the 14-byte file
    // header.
    ASSERT_GE(bytes.size(), 30);
    EXPECT_EQ(uchar(bytes[28]), 24);
}

// Files that other programs write, in the variants the codecs must turn into the same picture.
TEST_F(ImageCodecTest, DecodesTheVariantsOtherProgramsWrite) {
    const QImage picture = patternPicture({40, 30});
    QImage palette = picture.convertToFormat(QImage::Format_Indexed8);
    // Palette entry 0 becomes fully transparent, so the PNG carries a transparent palette entry
    // whose alpha the ARGB32 comparison below checks.
    palette.setColor(0, qRgba(1, 2, 3, 0));
    struct Case {
        const char* name;
        QByteArray bytes;
        QImage expected;
        double allowedDifference;
    };
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    // A negative height in a BMP means the rows are stored top down.
    QByteArray topDownBmp = qtEncoded(picture, "bmp");
    // Offset 22 is the height field; the rows are left bottom up in the file, so read top down
    // they give the picture upside down, hence mirrored() as expected.
    qToLittleEndian<qint32>(-picture.height(), topDownBmp.data() + 22);
    const Case cases[] = {
        {"grey JPEG", qtEncoded(grey, "jpeg"), grey, 3.0},
        {"progressive JPEG", qtEncoded(picture, "jpeg", true), picture, 3.0},
        {"CMYK JPEG", adobeCmykJpeg({16, 16}, qRgb(200, 40, 90)),
         QImage(16, 16, QImage::Format_RGB32), 2.0},
        {"grey PNG", qtEncoded(grey, "png"), grey, 0},
        {"one-bit PNG", qtEncoded(picture.convertToFormat(QImage::Format_Mono), "png"),
         picture.convertToFormat(QImage::Format_Mono), 0},
        {"palette PNG with a transparent entry", qtEncoded(palette, "png"), palette, 0},
        {"16-bit PNG", qtEncoded(picture.convertToFormat(QImage::Format_RGBX64), "png"), picture,
         0},
        {"interlaced PNG", interlacedPng(picture), picture, 0},
        {"8-bit BMP", qtEncoded(palette.convertToFormat(QImage::Format_Indexed8), "bmp"),
         palette.convertToFormat(QImage::Format_RGB32), 0},
        {"top-down BMP", topDownBmp, picture.mirrored(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage expected = c.expected;
        // Only the CMYK case is 16 x 16, so this filling touches no other case.
        if (expected.size() == QSize(16, 16))
            expected.fill(qRgb(200, 40, 90));
        const Result<QImage> decoded = decodeImageData(c.bytes, QString::fromLatin1(c.name));
        ASSERT_TRUE(decoded.ok()) << decoded.message().toStdString();
        EXPECT_LE(meanDifference(decoded.value(), expected), c.allowedDifference);
        if (c.allowedDifference == 0) {
            // Both sides go to ARGB32 so that mono, palette and grey pictures compare pixel by
            // pixel, alpha included.
            EXPECT_EQ(decoded.value().convertToFormat(QImage::Format_ARGB32),
                      expected.convertToFormat(QImage::Format_ARGB32));
        }
    }
}

TEST_F(ImageCodecTest, ContentDecidesTheDecoderNotTheName) {
    const QImage picture = patternPicture({30, 20});
    const QString pngNamedJpg = path(QStringLiteral("really a png.jpg"));
    const QString jpegNamedBmp = path(QStringLiteral("really a jpeg.bmp"));
    ASSERT_TRUE(saveImageFile(picture, pngNamedJpg, ImageFormat::Png).ok());
    ASSERT_TRUE(saveImageFile(picture, jpegNamedBmp, ImageFormat::Jpeg).ok());
    // A PNG named .jpg must decode exactly, and a JPEG named .bmp within JPEG's loss.
    EXPECT_EQ(decodeImageFile(pngNamedJpg).value(), picture);
    EXPECT_LE(meanDifference(decodeImageFile(jpegNamedBmp).value(), picture), 3.0);
    EXPECT_EQ(readImageSize(jpegNamedBmp).value(), QSize(30, 20));
}

// A JPEG larger than the box comes at the smallest of 1/8, 1/4, 1/2 that still covers it.
TEST_F(ImageCodecTest, PreviewDecodesJpegAtTheScaleThatCoversTheBox) {
    const QImage picture = patternPicture({2000, 1500});
    const QString jpeg = path(QStringLiteral("photo.jpg"));
    const QString png = path(QStringLiteral("photo.png"));
    ASSERT_TRUE(saveImageFile(picture, jpeg, ImageFormat::Jpeg).ok());
    ASSERT_TRUE(saveImageFile(picture, png, ImageFormat::Png).ok());
    const struct {
        QString file;
        QSize box;
        QSize expected;
    } cases[] = {
        {jpeg, {283, 197}, {500, 375}},     {jpeg, {200, 150}, {250, 188}},
        {jpeg, {250, 188}, {250, 188}},     {jpeg, {251, 100}, {500, 375}},
        {jpeg, {1000, 750}, {1000, 750}},   {jpeg, {1001, 750}, {2000, 1500}},
        {jpeg, {4000, 3000}, {2000, 1500}}, {png, {283, 197}, {2000, 1500}},
    };
    // The full decode is the reference, so the check measures only the effect of scaling, not JPEG
    // loss.
    const QImage full = decodeImageFile(jpeg).value();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box.width());
        const Result<QImage> preview = decodePreviewFile(c.file, c.box);
        ASSERT_TRUE(preview.ok()) << preview.message().toStdString();
        EXPECT_EQ(preview.value().size(), c.expected);
        // The same picture, only smaller.
        const QImage reference =
            full.scaled(c.expected, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LE(meanDifference(preview.value(), reference), 4.0);
    }
}

TEST_F(ImageCodecTest, SaveReplacesTheFileWhole) {
    const QString file = path(QStringLiteral("frame.png"));
    ASSERT_TRUE(saveImageFile(patternPicture({10, 10}), file, ImageFormat::Png).ok());
    ASSERT_TRUE(saveImageFile(patternPicture({30, 20}), file, ImageFormat::Png).ok());
    EXPECT_EQ(readImageSize(file).value(), QSize(30, 20));
    // Only the final file may remain: no side files from the save survive it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("frame.png")});
}

TEST_F(ImageCodecTest, SaveFailureGivesTheSystemReasonAndLeavesNothing) {
    // A plain file where a folder is expected makes the system report "Not a directory".
    writeBytes(path(QStringLiteral("plain file")), "text");
    const struct {
        QImage picture;
        QString file;
        QString reason;
    } cases[] = {
        {patternPicture({8, 8}), path(QStringLiteral("missing folder/image1.jpg")),
         QStringLiteral("No such file or directory")},
        {patternPicture({8, 8}), path(QStringLiteral("plain file/image1.jpg")),
         QStringLiteral("Not a directory")},
        {QImage(), path(QStringLiteral("image1.jpg")),
         QStringLiteral("There is no picture to save.")},
    };
    for (const auto& c : cases) {
        // Each format must fail with the same message for the same cause.
        for (ImageFormat format : {ImageFormat::Jpeg, ImageFormat::Png, ImageFormat::Bmp}) {
            SCOPED_TRACE(c.file.toStdString());
            const Result<void> saved = saveImageFile(c.picture, c.file, format);
            // The path appears with native separators, then the system's reason or the codec's
            // own.
            EXPECT_EQ(saved.message(), QStringLiteral("Cannot create file \"%1\". %2")
                                           .arg(QDir::toNativeSeparators(c.file), c.reason));
        }
    }
    // The plain file must be the only entry, so failed saves create neither files nor folders.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("plain file")});
}
