#include "imaging/imagecodec.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvella;

TEST(ImageCodec, Smoke) {
    QTemporaryDir dir;
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (ImageFormat f : {ImageFormat::Jpeg, ImageFormat::Png, ImageFormat::Bmp}) {
        const QString path = dir.filePath(QStringLiteral("a%1").arg(int(f)));
        ASSERT_TRUE(saveImageFile(image, path, f).ok());
        ImageResult r = decodeImageFile(path);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.image.size(), image.size());
        EXPECT_EQ(readImageSize(path).size, image.size());
    }
}
