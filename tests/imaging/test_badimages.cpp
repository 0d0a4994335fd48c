#include "imaging/imagecodec.h"

#include "damagedpng.h"
#include "testpictures.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace orvella;
using namespace orvella::test;

namespace {

QByteArray encoded(ImageFormat format, QSize size = {320, 240}) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("picture"));
    if (!saveImageFile(patternPicture(size), file, format).ok())
        return {};
    return readBytes(file);
}

QByteArray withUInt32(QByteArray bytes, qsizetype at, quint32 value, bool bigEndian) {
    if (bigEndian)
        qToBigEndian(value, bytes.data() + at);
    else
        qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

QByteArray pngClaiming(quint32 width, quint32 height) {
    return pngClaimingSize(encoded(ImageFormat::Png), width, height);
}

// A JPEG whose frame header segment claims the given length.
QByteArray jpegWithFrameLength(quint16 length) {
    QByteArray jpeg = encoded(ImageFormat::Jpeg);
    qToBigEndian(length, jpeg.data() + jpeg.indexOf("\xFF\xC0") + 2);
    return jpeg;
}

// A JPEG whose frame header claims another size.
QByteArray jpegClaiming(quint16 width, quint16 height) {
    QByteArray jpeg = encoded(ImageFormat::Jpeg);
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    qToBigEndian(height, jpeg.data() + frame + 5);
    qToBigEndian(width, jpeg.data() + frame + 7);
    return jpeg;
}

QByteArray progressiveJpeg() {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(patternPicture({320, 240}));
    return jpeg;
}

// A progressive JPEG that claims a picture within the pixel limit with full-resolution colour, so
// the decoder would keep 2 bytes for each of its 3 x 120 million samples.
QByteArray progressiveJpegOfTheLimit() {
    QByteArray jpeg = progressiveJpeg();
    const qsizetype frame = jpeg.indexOf("\xFF\xC2");
    qToBigEndian(quint16(7500), jpeg.data() + frame + 5);
    qToBigEndian(quint16(16000), jpeg.data() + frame + 7);
    jpeg[frame + 11] = char(0x11); // the brightness is sampled like the colours
    return jpeg;
}

// A progressive JPEG whose first scan follows itself the given number of times: each repeat makes
// the decoder go over the whole picture again.
QByteArray jpegWithRepeatedScan(int repeats) {
    const QByteArray jpeg = progressiveJpeg();
    const qsizetype scan = jpeg.indexOf("\xFF\xDA");
    // The scan's data ends at the first marker that is neither a stuffed byte nor a restart.
    qsizetype end = scan + 2;
    while (!(uchar(jpeg[end]) == 0xFF && uchar(jpeg[end + 1]) != 0 &&
             (uchar(jpeg[end + 1]) & 0xF8) != 0xD0))
        ++end;
    return jpeg.left(end) + jpeg.mid(scan, end - scan).repeated(repeats) + jpeg.mid(end);
}

// A BMP whose information header says width and height.
QByteArray bmpClaiming(qint32 width, qint32 height) {
    QByteArray bmp = encoded(ImageFormat::Bmp, {4, 4});
    bmp = withUInt32(bmp, 18, quint32(width), false);
    return withUInt32(bmp, 22, quint32(height), false);
}

} // namespace

// Every broken or hostile file gives an error naming the file and the reason, and never a crash,
// a hang or an allocation of the size the file claims.
TEST(BadImages, GiveAClearErrorAndNoPicture) {
    const QByteArray jpeg = encoded(ImageFormat::Jpeg);
    const QByteArray png = encoded(ImageFormat::Png);
    const QByteArray bmp = encoded(ImageFormat::Bmp);
    const QString bmpInvalid = QStringLiteral("The file is not a valid BMP picture.");
    const QString limit = QStringLiteral("pictures over 16384 pixels on a side or 120 megapixels");
    struct Case {
        const char* name;
        QByteArray bytes;
        QString decodeReason;
        QSize headerSize; // the size a header read gives, or empty when it fails too
    };
    const Case cases[] = {
        {"truncated.jpg",
         jpeg.left(jpeg.size() / 2),
         QStringLiteral("Premature end of input file."),
         {320, 240}},
        {"only the start.jpg", jpeg.left(100), QStringLiteral("Premature end of input file."), {}},
        // Its data stops at the end marker; going on would make up the missing part in grey.
        {"cut with an end marker.jpg",
         jpeg.left(jpeg.size() / 2) + "\xFF\xD9",
         QStringLiteral("Corrupt JPEG data: premature end of data segment."),
         {320, 240}},
        {"needs too much memory.jpg",
         progressiveJpegOfTheLimit(),
         QStringLiteral("Decoding the picture would take more than 512 MB of memory."),
         {16000, 7500}},
        {"bad marker length.jpg",
         jpegWithFrameLength(2),
         QStringLiteral("Bogus marker length."),
         {}},
        {"huge.jpg", jpegClaiming(65000, 65000), limit, {65000, 65000}},
        {"endless scans.jpg",
         jpegWithRepeatedScan(600),
         QStringLiteral("The file has more than 500 scans"),
         {320, 240}},
        {"no height.jpg", jpegClaiming(320, 0), QStringLiteral("Empty JPEG image"), {}},
        {"broken chunk.png",
         damagedPng(encoded(ImageFormat::Png), PngDamage::PictureData),
         QStringLiteral("IDAT: "),
         {320, 240}},
        {"bad checksum.png",
         damagedPng(encoded(ImageFormat::Png), PngDamage::HeaderChecksum),
         QStringLiteral("IHDR: CRC error."),
         {}},
        {"truncated.png",
         png.left(png.size() / 2),
         QStringLiteral("Premature end of file."),
         {320, 240}},
        {"60000 x 60000.png", pngClaiming(60000, 60000), limit, {60000, 60000}},
        {"16384 x 16000.png", pngClaiming(16384, 16000), limit, {16384, 16000}},
        {"16385 x 1.png", pngClaiming(16385, 1), limit, {16385, 1}},
        {"zero width.png", pngClaiming(0, 240), QStringLiteral("Invalid IHDR data."), {}},
        {"text.png",
         QByteArray("This is not a picture.\r\n"),
         QStringLiteral("The file is not a JPEG, PNG or BMP picture."),
         {}},
        {"empty.jpg",
         QByteArray(),
         QStringLiteral("The file is not a JPEG, PNG or BMP picture."),
         {}},
        {"absurd.bmp", bmpClaiming(100000, 100000), limit, {100000, 100000}},
        {"negative width.bmp", bmpClaiming(-4, 4), bmpInvalid, {}},
        {"no height, old header.bmp",
         QByteArray::fromHex("424d8a0300000029008a000000000c0000000b000000ff0f01000000008ba2"),
         bmpInvalid,
         {}},
        {"most negative height.bmp", bmpClaiming(4, INT32_MIN), bmpInvalid, {}},
        {"bad compression.bmp", withUInt32(bmp, 30, 77, false), bmpInvalid, {320, 240}},
        {"truncated.bmp",
         bmp.left(bmp.size() / 2),
         QStringLiteral("The file ends before the last row of the picture."),
         {320, 240}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QString::fromUtf8(c.name));
        writeBytes(file, c.bytes);
        const QString prefix = QStringLiteral("Cannot read picture \"%1\". ").arg(file);
        for (const Result<QImage>& result :
             {decodeImageFile(file), decodePreviewFile(file, {50, 50}),
              decodeImageData(c.bytes, file)}) {
            EXPECT_TRUE(result.value().isNull());
            EXPECT_TRUE(result.message().startsWith(prefix)) << result.message().toStdString();
            EXPECT_TRUE(result.message().mid(prefix.size()).contains(c.decodeReason))
                << result.message().toStdString();
        }
        const Result<QSize> size = readImageSize(file);
        EXPECT_EQ(size.ok(), !c.headerSize.isEmpty()) << size.message().toStdString();
        EXPECT_EQ(size.value(), c.headerSize);
    }
}

TEST(BadImages, ThingsThatAreNotFilesAreRefusedWithoutWaiting) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.jpg"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString file;
        QString reason;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing.jpg")), QStringLiteral("The file does not exist.")},
        {dir.path(), QStringLiteral("It is not a regular file.")},
        {fifo, QStringLiteral("It is not a regular file.")},
    };
    for (const auto& c : cases) {
        const QString expected = QStringLiteral("Cannot read picture \"%1\". %2")
                                     .arg(QDir::toNativeSeparators(c.file), c.reason);
        EXPECT_EQ(decodeImageFile(c.file).message(), expected);
        EXPECT_EQ(readImageSize(c.file).message(), expected);
    }
}

namespace {

// A 64 x 64 run-length encoded BMP (8 or 4 bits a pixel) with the given data; palette entry 0 is
// a colour of its own, the others grey.
QByteArray runLengthBmp(int bitsPerPixel, const QByteArray& data, qint64 extraOffset = 0) {
    const int colours = 1 << bitsPerPixel;
    const int offset = 14 + 40 + colours * 4;
    QByteArray bmp(offset, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    qToLittleEndian(quint32(offset + data.size()), bmp.data() + 2);
    qToLittleEndian(quint32(offset + extraOffset), bmp.data() + 10);
    qToLittleEndian(quint32(40), bmp.data() + 14);
    qToLittleEndian(qint32(64), bmp.data() + 18);
    qToLittleEndian(qint32(64), bmp.data() + 22);
    qToLittleEndian(quint16(1), bmp.data() + 26);
    qToLittleEndian(quint16(bitsPerPixel), bmp.data() + 28);
    qToLittleEndian(quint32(bitsPerPixel == 8 ? 1 : 2), bmp.data() + 30);
    qToLittleEndian(quint32(colours), bmp.data() + 46);
    qToLittleEndian(quint32(0x00123456), bmp.data() + 54);
    for (int i = 1; i < colours; ++i)
        qToLittleEndian(quint32(0x00808080 + i), bmp.data() + 54 + i * 4);
    return bmp + data;
}

} // namespace

// Run-length data that stops, or starts past the end of the file, leaves pixels unset: they show
// palette entry 0, never memory left over from earlier.
TEST(BadImages, RunLengthDataThatCoversPartOfThePictureLeavesTheRestAtColourZero) {
    const struct {
        const char* name;
        QByteArray bmp;
        int setPixels;
    } cases[] = {
        {"8 bits, one run", runLengthBmp(8, QByteArray("\x04\x05", 2)), 4},
        {"8 bits, a run and a jump",
         runLengthBmp(8, QByteArray("\x03\x07\x00\x02\x05\x09\x02\x08", 8)), 5},
        {"4 bits, one run", runLengthBmp(4, QByteArray("\x06\x56", 2)), 6},
        // Qt reads on after the palette when the data's offset is past the end.
        {"8 bits, data past the end", runLengthBmp(8, QByteArray("\x04\x05", 2), 5000), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<QImage> result = decodeImageData(c.bmp, QString::fromLatin1(c.name));
        ASSERT_TRUE(result.ok()) << result.message().toStdString();
        ASSERT_EQ(result.value().size(), QSize(64, 64));
        int set = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const QRgb pixel = result.value().pixel(x, y);
                if (pixel != qRgb(0x12, 0x34, 0x56)) {
                    ++set;
                    EXPECT_EQ(qRed(pixel), 0x80) << x << "," << y;
                }
            }
        }
        EXPECT_EQ(set, c.setPixels);
    }
}

// Pictures from the clipboard may come in any format Qt reads; the size a header claims is
// checked before Qt decodes, as our own decoders do.
TEST(BadImages, PicturesOfOtherFormatsAreCheckedBeforeDecoding) {
    // A 4 x 4 red GIF, and the same claiming 20000 x 20000 pixels.
    const QByteArray gif = QByteArray::fromHex("47494638396104000400f00000ff000000000021f9040000000"
                                               "0002c0000000004000400000204848f0905003b");
    QByteArray hugeGif = gif;
    for (const qsizetype at : {6, 8, 32, 34}) // the screen's and the picture's size
        qToLittleEndian(quint16(20000), hugeGif.data() + at);
    const Result<QImage> small = decodeAnyImageData(gif, QStringLiteral("clipboard"));
    ASSERT_TRUE(small.ok()) << small.message().toStdString();
    EXPECT_EQ(small.value().size(), QSize(4, 4));
    EXPECT_EQ(small.value().pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_TRUE(small.value().format() == QImage::Format_RGB32 ||
                small.value().format() == QImage::Format_ARGB32);

    for (const QByteArray& huge : {hugeGif, pngClaiming(60000, 60000)}) {
        const Result<QImage> refused = decodeAnyImageData(huge, QStringLiteral("clipboard"));
        EXPECT_TRUE(refused.value().isNull());
        EXPECT_TRUE(
            refused.message().startsWith("Cannot read picture \"clipboard\". The picture is "))
            << refused.message().toStdString();
        EXPECT_TRUE(refused.message().contains("megapixels are not opened"))
            << refused.message().toStdString();
    }
}
