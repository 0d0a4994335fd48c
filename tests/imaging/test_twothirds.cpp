#include "imaging/twothirds.h"
#include "testpictures.h"

#include <QPainter>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace orvella {
namespace {

QImage noise(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, 0xff000000u | random.generate());
    return picture;
}

// The drawn pixel (x, y), one channel at a time: 3/4 of the near source row and 1/4 of the far
// one, then 3/4 of the near column and 1/4 of the far one, each rounded down.
QRgb expectedPixel(const QImage& from, int x, int y) {
    const int nearX = x / 2 * 3 + (x % 2) * 2;
    const int nearY = y / 2 * 3 + (y % 2) * 2;
    const int farX = x / 2 * 3 + 1;
    const int farY = y / 2 * 3 + 1;
    QRgb out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const auto at = [&](int px, int py) { return int(from.pixel(px, py) >> shift) & 0xff; };
        const int nearColumn = (3 * at(nearX, nearY) + at(nearX, farY)) / 4;
        const int farColumn = (3 * at(farX, nearY) + at(farX, farY)) / 4;
        out |= QRgb((3 * nearColumn + farColumn) / 4) << shift;
    }
    return out;
}

TEST(TwoThirds, KnowsTheExactReductions) {
    const struct {
        QSize from, to;
        bool expected;
    } cases[] = {
        {{1920, 1080}, {1280, 720}, true},
        {{3, 3}, {2, 2}, true},
        {{1920, 1080}, {1280, 721}, false},
        {{1921, 1080}, {1280, 720}, false},
        {{1919, 1080}, {1279, 720}, false},
        {{1280, 720}, {1920, 1080}, false},
        {{0, 0}, {0, 0}, false},
        {{1920, 1080}, {640, 360}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isTwoThirds(c.from, c.to), c.expected)
            << c.from.width() << "x" << c.from.height() << " to " << c.to.width() << "x"
            << c.to.height();
}

// Widths of whole blocks of twelve source pixels and with blocks left over, on the full
// picture and on a band of rows that starts and ends in the middle of a block; the rows after
// the band are left as they were.
TEST(TwoThirds, WeighsEachBlockOfNinePixels) {
    const struct {
        QSize from;
        int top, count;
    } cases[] = {{{1920, 1080}, 0, 720}, {{30, 18}, 0, 12}, {{9, 6}, 0, 4}, {{39, 27}, 3, 10}};
    for (const auto& c : cases) {
        const QImage from = noise(c.from);
        QImage into(c.from / 3 * 2, QImage::Format_RGB32);
        into.fill(Qt::black);
        reduceToTwoThirds(from, c.top, c.count, into);
        int wrong = 0;
        for (int y = 0; y < into.height(); ++y)
            for (int x = 0; x < into.width(); ++x) {
                const QRgb expected =
                    y < c.count ? expectedPixel(from, x, c.top + y) : qRgb(0, 0, 0);
                if (into.pixel(x, y) != expected && ++wrong < 5)
                    ADD_FAILURE() << c.from.width() << "x" << c.from.height() << " at " << x << ","
                                  << y << ": " << std::hex << into.pixel(x, y) << " instead of "
                                  << expected;
            }
        EXPECT_EQ(wrong, 0) << c.from.width() << "x" << c.from.height();
    }
}

// What the general resampler draws, within the rounding: it samples at the same places.
TEST(TwoThirds, DrawsWhatTheGeneralResamplerDraws) {
    const QImage from = noise({1920, 1080});
    QImage general(1280, 720, QImage::Format_RGB32);
    {
        QPainter painter(&general);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(general.rect()), from);
    }
    QImage ours(1280, 720, QImage::Format_RGB32);
    reduceToTwoThirds(from, 0, 720, ours);
    EXPECT_LE(test::largestDifference(general, ours), 2);
}

} // namespace
} // namespace orvella
