#include "../imaging/testpictures.h"
#include "display/imageview.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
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

// A 32-bit frame is shown as it is, not copied; a frame of another format is converted into a
// bitmap the view keeps, reused for frames of one size.
TEST(ImageView, SharesThirtyTwoBitFramesAndConvertsOthers) {
    ImageView view(Qt::black);
    view.resize(64, 64);
    QImage a(32, 16, QImage::Format_RGB32);
    a.fill(Qt::red);
    view.setBitmap(a);
    EXPECT_EQ(view.bitmap().constBits(), a.constBits());
    QImage b(32, 16, QImage::Format_RGB888);
    b.fill(Qt::blue);
    view.setBitmap(b);
    const uchar* converted = view.bitmap().constBits();
    EXPECT_EQ(view.bitmap().pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(view.bitmap().format(), QImage::Format_RGB32);
    b.fill(Qt::green);
    view.setBitmap(b);
    EXPECT_EQ(view.bitmap().constBits(), converted);
    EXPECT_EQ(a.pixelColor(5, 5), QColor(Qt::red));
}

TEST(ImageView, EmptyBitmapDrawsNothing) {
    ImageView view(Qt::black);
    view.resize(50, 50);
    view.setBitmap(QImage());
    EXPECT_TRUE(view.drawnArea().isEmpty());
    EXPECT_EQ(render(view).pixelColor(25, 25), QColor(Qt::black));
}

// Collects what the view repaints.
class PaintedRegion : public QObject {
public:
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// A frame that changes in a few places repaints only the part of the view those places reach,
// and what the view shows then is, pixel for pixel, what a whole repaint shows.
TEST(ImageView, ChangedPartsRepaintExactlyWhatTheyReach) {
    const struct {
        const char* name;
        QSize bitmap;
        ScaleMode mode;
        std::vector<QRect> changes;
        int mostPainted = 640 * 360 / 8;
    } cases[] = {
        {"a third", {1920, 1080}, ScaleMode::Resize, {{900, 500, 20, 10}, {0, 0, 1, 1}}},
        {"two thirds", {960, 540}, ScaleMode::Resize, {{480, 270, 5, 4}, {0, 539, 960, 1}}},
        // Each block of the reduction to two thirds is drawn on its own: only its pixels.
        {"two thirds, a small part", {960, 540}, ScaleMode::Resize, {{481, 271, 5, 4}}, 4 * 4},
        {"uneven", {1919, 1081}, ScaleMode::Resize, {{1917, 1079, 2, 2}, {600, 3, 300, 7}}},
        {"enlarged", {100, 60}, ScaleMode::Resize, {{50, 30, 1, 1}, {0, 59, 100, 1}}},
        {"one to one", {640, 360}, ScaleMode::Normal, {{10, 10, 5, 5}, {639, 359, 1, 1}}},
        {"stretched", {333, 77}, ScaleMode::Stretch, {{100, 40, 3, 3}}},
    };
    for (const auto& c : cases) {
        ImageView view(Qt::black);
        view.setScaleParams({c.mode, 1.0, true});
        view.resize(640, 360);
        view.show();
        QImage frame = test::patternPicture(c.bitmap);
        view.setBitmap(frame);
        QApplication::processEvents();
        const QImage before = render(view);

        QImage next = frame.copy();
        QRegion changed;
        for (const QRect& r : c.changes)
            changed += r;
        for (const QRect& r : changed)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    next.setPixel(x, y, ~next.pixel(x, y) | 0xff000000u);
        PaintedRegion painted;
        view.installEventFilter(&painted);
        view.updateBitmap(next, changed);
        QApplication::processEvents();
        view.removeEventFilter(&painted);

        QImage shown = before;
        view.render(&shown, painted.region.boundingRect().topLeft(), painted.region);
        EXPECT_EQ(shown, render(view)) << c.name;
        int paintedPixels = 0;
        for (const QRect& r : painted.region)
            paintedPixels += r.width() * r.height();
        EXPECT_LE(paintedPixels, c.mostPainted) << c.name << ": only the changed part is repainted";
    }
}

// A reduction to two thirds takes a faster path than other sizes; it lands where the general
// resampler draws, with its colours within the rounding.
TEST(ImageView, TwoThirdsIsDrawnAsTheGeneralResamplerDrawsIt) {
    ImageView view(Qt::blue);
    view.resize(640, 400);
    const QImage frame = test::patternPicture({960, 540});
    view.setBitmap(frame);
    ASSERT_EQ(view.drawnArea(), QRect(0, 20, 640, 360));
    QImage expected(view.size(), QImage::Format_RGB32);
    expected.fill(Qt::blue);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(view.drawnArea()), frame);
    }
    EXPECT_LE(test::largestDifference(render(view), expected), 2);
}

} // namespace
} // namespace orvella
