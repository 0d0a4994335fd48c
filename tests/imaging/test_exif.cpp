/*
 * Checks how the picture decoders use an EXIF block spliced into a JPEG with the helpers of
 * exifsegment.h. Each photograph is four solid quarters in bright colours, and its embedded
 * picture the same in dark ones. By naming the colour in each quarter, seenQuarters shows how the
 * picture was turned or mirrored, and whether a preview came from the embedded picture (lower
 * case) or the photograph (upper case). Files go into the fixture's temporary directory and are
 * read back by decodeImageFile, decodePreviewFile and readImageSize.
 */
#include "exifsegment.h"
#include "imaging/imagecodec.h"
#include "imaging/jpegwriter.h"
#include "testpictures.h"

#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

using namespace orvella;
using namespace orvella::test;

namespace {

// Four quarters of the picture, as it is stored: top left, top right, bottom left, bottom right.
using Quarters = std::array<QRgb, 4>;
const Quarters kBright = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
const Quarters kDark = {qRgb(128, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 128), qRgb(128, 128, 0)};

QByteArray quartersJpeg(QSize size, const Quarters& colours) {
    QImage picture(size, QImage::Format_RGB32);
    const int halfWidth = size.width() / 2, halfHeight = size.height() / 2;
    // The quarter index adds 2 for the bottom half and 1 for the right half, so the stored bottom
    // right takes colours[3].
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, colours[(y >= halfHeight ? 2 : 0) + (x >= halfWidth ? 1 : 0)]);
    QByteArray bytes;
    // A failed encode is recorded against the running test, but the bytes, possibly empty, are
    // still returned.
    EXPECT_TRUE(encodeJpeg(picture, bytes).ok());
    return bytes;
}

// The colour of each quarter as seen, as the nearest of the eight colours ("R" bright red, "r"
// dark red, ...), top left, top right, bottom left, bottom right.
std::string seenQuarters(const QImage& image) {
    static const char names[] = "RGBYrgby";
    std::string seen;
    for (const QPoint at : {QPoint(1, 1), QPoint(3, 1), QPoint(1, 3), QPoint(3, 3)}) {
        // Samples the middle of each quarter, at a quarter and three quarters of each side, e.g.
        // (64, 32) and (192, 96) in 256 x 128, away from the borders between quarters.
        const QRgb pixel = image.pixel(at.x() * image.width() / 4, at.y() * image.height() / 4);
        int best = 0;
        // A value of -1 marks no candidate yet; on a tie the earlier colour is kept, since only a
        // smaller distance replaces it.
        long bestDistance = -1;
        for (int i = 0; i < 8; ++i) {
            const QRgb colour = i < 4 ? kBright[size_t(i)] : kDark[size_t(i - 4)];
            const long dr = qRed(pixel) - qRed(colour), dg = qGreen(pixel) - qGreen(colour),
                       db = qBlue(pixel) - qBlue(colour);
            const long distance = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        seen += names[best];
    }
    return seen;
}

class ExifTest : public testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        writeBytes(path, bytes);
        return path;
    }
    QTemporaryDir m_dir;
};

} // namespace

// A 256 x 128 photograph with a 64 x 32 embedded picture in darker colours, under each
// orientation: the shown picture, the preview from the embedded picture and the preview decoded
// at a reduced scale are all turned upright.
TEST_F(ExifTest, EveryOrientationTurnsThePictureAndItsPreviews) {
    const QByteArray photo = quartersJpeg({256, 128}, kBright);
    const QByteArray thumbnail = quartersJpeg({64, 32}, kDark);
    // Each entry is the stored RGBY as that orientation shows it: 6, for example, puts the stored
    // bottom left (B) at the top left and the stored top left (R) at the top right, a quarter turn
    // clockwise.
    const struct {
        int orientation;
        const char* seen; // quarters as seen
    } cases[] = {
        {1, "RGBY"}, {2, "GRYB"}, {3, "YBGR"}, {4, "BYRG"},
        {5, "RBGY"}, {6, "BRYG"}, {7, "YGBR"}, {8, "GYRB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        const QString file = write(QStringLiteral("photo%1.jpg").arg(c.orientation),
                                   withExif(photo, exifPayload({c.orientation, thumbnail})));
        // Orientations 5 to 8 swap width and height.
        const bool turned = c.orientation >= 5;
        const auto upright = [&](QSize size) { return turned ? size.transposed() : size; };
        const std::string dark = QString::fromLatin1(c.seen).toLower().toStdString();

        const Result<QImage> full = decodeImageFile(file);
        ASSERT_TRUE(full.ok()) << full.message().toStdString();
        EXPECT_EQ(full.value().size(), upright({256, 128}));
        // The header read is expected to give the upright size as well, not the stored one.
        EXPECT_EQ(readImageSize(file).value(), full.value().size());
        EXPECT_EQ(seenQuarters(full.value()), c.seen);

        // A box the size of the upright embedded picture is served by that picture, hence the dark
        // colours.
        const Result<QImage> small = decodePreviewFile(file, upright({64, 32}));
        ASSERT_TRUE(small.ok()) << small.message().toStdString();
        EXPECT_EQ(small.value().size(), upright({64, 32}));
        EXPECT_EQ(seenQuarters(small.value()), dark);

        const Result<QImage> larger = decodePreviewFile(file, upright({100, 40}));
        ASSERT_TRUE(larger.ok()) << larger.message().toStdString();
        // 100 x 40 is larger than the 64 x 32 embedded picture, so the photograph is decoded at
        // half scale, 128 x 64, which covers the box where a quarter scale would not.
        EXPECT_EQ(larger.value().size(), upright({128, 64}));
        EXPECT_EQ(seenQuarters(larger.value()), c.seen);
    }
}

// The embedded picture serves only when it covers the preview box and shows the same scene;
// otherwise the photograph is decoded at a reduced scale.
TEST_F(ExifTest, TheEmbeddedPictureServesOnlyWhenItCoversTheBoxAndShowsTheWholeScene) {
    const QByteArray photo = quartersJpeg({256, 128}, kBright);
    // Each case expects either the embedded picture, seen dark, or the 256 x 128 photograph
    // reduced to the smallest tested scale that covers the box: a 65 x 20 box needs half (128 x
    // 64), and 32 x 16 needs an eighth.
    const struct {
        const char* name;
        QByteArray thumbnail;
        QSize box;
        QSize expected;
        const char* seen;
    } cases[] = {
        {"covers the box", quartersJpeg({64, 32}, kDark), {60, 20}, {64, 32}, "rgby"},
        {"decoded reduced when it covers the box twice",
         quartersJpeg({128, 64}, kDark),
         {60, 20},
         {64, 32},
         "rgby"},
        {"one pixel too narrow", quartersJpeg({64, 32}, kDark), {65, 20}, {128, 64}, "RGBY"},
        {"black bars of another shape", quartersJpeg({64, 48}, kDark), {32, 16}, {32, 16}, "RGBY"},
        {"not a picture", QByteArray("\xFF\xD8\xFF\xE0 not a picture"), {32, 16}, {32, 16}, "RGBY"},
        {"cut short", quartersJpeg({64, 32}, kDark).left(200), {32, 16}, {32, 16}, "RGBY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file =
            write(QStringLiteral("photo.jpg"), withExif(photo, exifPayload({1, c.thumbnail})));
        // Every case must still give a preview, because a rejected embedded picture is not an
        // error.
        const Result<QImage> preview = decodePreviewFile(file, c.box);
        ASSERT_TRUE(preview.ok()) << preview.message().toStdString();
        EXPECT_EQ(preview.value().size(), c.expected);
        EXPECT_EQ(seenQuarters(preview.value()), c.seen);
    }
}

// Blocks that lie about their structure are read no further than they reach: the photograph
// decodes whole and upright as if the block were not there.
TEST_F(ExifTest, HostileBlocksAreIgnoredWithoutReadingPastThem) {
    const QByteArray photo = quartersJpeg({64, 32}, kBright);
    const QByteArray thumbnail = quartersJpeg({32, 16}, kDark);
    std::vector<std::pair<std::string, QByteArray>> payloads;
    // Each lie starts from a truthful block with orientation 1 and the embedded picture, then
    // alters one field.
    const auto lie = [&](const char* name, auto change) {
        ExifBlock block{1, thumbnail};
        change(block);
        payloads.emplace_back(name, exifPayload(block));
    };
    lie("first directory past the end", [](ExifBlock& b) { b.firstDirectoryOffset = 0xFFFFFF00u; });
    lie("first directory in the header", [](ExifBlock& b) { b.firstDirectoryOffset = 2; });
    lie("thumbnail offset past the end",
        [](ExifBlock& b) { b.thumbnailOffsetShift = 0x7FFFFFFFu; });
    // Added to the true offset, this wraps round 32 bits to 16 bytes before the start of the
    // embedded picture.
    lie("thumbnail offset wrapping round",
        [](ExifBlock& b) { b.thumbnailOffsetShift = 0xFFFFFFF0u; });
    lie("thumbnail longer than the block", [](ExifBlock& b) { b.thumbnailLengthShift = 1000; });
    lie("thumbnail length near 4 GB", [](ExifBlock& b) { b.thumbnailLengthShift = 0xFFFFFF00u; });
    lie("65535 more entries than there are", [](ExifBlock& b) { b.extraEntryCount = 0xFFFF; });
    lie("orientation out of range", [](ExifBlock& b) { b.orientation = 9; });
    lie("orientation 65535", [](ExifBlock& b) { b.orientation = 0xFFFF; });
    // Prefixes of a block with orientation 6, cut at every fifth length from 6, just past the Exif
    // marker and its two zero bytes.
    const QByteArray whole = exifPayload({6, thumbnail});
    for (qsizetype length = 6; length < whole.size(); length += 5)
        payloads.emplace_back("cut after " + std::to_string(length) + " bytes", whole.left(length));
    payloads.emplace_back("no TIFF header", QByteArray("Exif\0\0MM\0\x2A", 10));
    // An APP1 payload that does not begin with the Exif marker.
    payloads.emplace_back("another APP1 block", QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>"));

    for (const auto& [name, payload] : payloads) {
        SCOPED_TRACE(name);
        const QString file = write(QStringLiteral("hostile.jpg"), withExif(photo, payload));
        const Result<QImage> full = decodeImageFile(file);
        ASSERT_TRUE(full.ok()) << full.message().toStdString();
        // A cut block may still have given its orientation before the cut.
        if (full.value().width() == 64) {
            EXPECT_EQ(full.value().size(), QSize(64, 32));
            EXPECT_EQ(seenQuarters(full.value()), "RGBY");
        } else {
            EXPECT_EQ(full.value().size(), QSize(32, 64));
            EXPECT_EQ(seenQuarters(full.value()), "BRYG");
        }
        const Result<QImage> preview = decodePreviewFile(file, {16, 16});
        ASSERT_TRUE(preview.ok()) << preview.message().toStdString();
        // Only success is required of the preview; its colours are not compared.
        EXPECT_EQ(seenQuarters(preview.value()).size(), 4u);
    }
}
