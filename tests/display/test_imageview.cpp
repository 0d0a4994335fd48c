#include "display/imageview.h"

#include <QImage>
#include <gtest/gtest.h>

namespace orvella {
namespace {

QImage render(ImageView& view) {
    QImage out(view.size(), QImage::Format_RGB32);
    view.render(&out);
    return out;
}

TEST(ImageView, PaintsTheFittedBitmapOnTheBackground) {
    ImageView view(Qt::black);
    view.resize(200, 100);
    view.setScaleParams({ScaleMode::Resize, 1.0, true});
    QImage frame(20, 20, QImage::Format_RGB888);
    frame.fill(QColor(0, 200, 0));
    view.setBitmap(frame);
    EXPECT_EQ(view.drawnArea(), QRect(50, 0, 100, 100));

    const QImage out = render(view);
    EXPECT_EQ(out.pixelColor(100, 50), QColor(0, 200, 0));
    EXPECT_EQ(out.pixelColor(10, 50), QColor(Qt::black));
    EXPECT_EQ(out.pixelColor(190, 50), QColor(Qt::black));
}

TEST(ImageView, FramesOfOneSizeReuseTheBitmap) {
    ImageView view(Qt::black);
    view.resize(64, 64);
    QImage a(32, 16, QImage::Format_RGB32);
    a.fill(Qt::red);
    view.setBitmap(a);
    const uchar* buffer = view.bitmap().constBits();
    QImage b(32, 16, QImage::Format_RGB888);
    b.fill(Qt::blue);
    view.setBitmap(b);
    EXPECT_EQ(view.bitmap().constBits(), buffer);
    EXPECT_EQ(view.bitmap().pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(view.bitmap().format(), QImage::Format_RGB32);
}

TEST(ImageView, EmptyBitmapDrawsNothing) {
    ImageView view(Qt::black);
    view.resize(50, 50);
    view.setBitmap(QImage());
    EXPECT_TRUE(view.drawnArea().isEmpty());
    EXPECT_EQ(render(view).pixelColor(25, 25), QColor(Qt::black));
}

} // namespace
} // namespace orvella
