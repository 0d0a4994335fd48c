#include "imaging/twothirds.h"
#include "imaging/twothirdsrows.h"
#include "testpictures.h"

#include <QPainter>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <vector>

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
// picture and on parts that start and end in the middle of a block of rows or columns; the
// pixels outside the part are left as they were.
TEST(TwoThirds, WeighsEachBlockOfNinePixels) {
    const struct {
        QSize from;
        QRect part;
    } cases[] = {{{1920, 1080}, {0, 0, 1280, 720}},
                 {{30, 18}, {0, 0, 20, 12}},
                 {{9, 6}, {0, 0, 6, 4}},
                 {{39, 27}, {0, 3, 26, 10}},
                 {{1920, 1080}, {467, 101, 266, 200}},
                 {{99, 9}, {3, 1, 1, 4}}};
    for (const auto& c : cases) {
        const QImage from = noise(c.from);
        QImage into(c.from / 3 * 2, QImage::Format_RGB32);
        into.fill(Qt::black);
        reduceToTwoThirds(from, c.part, into);
        // Whole pairs of columns.
        const int left = c.part.left() / 2 * 2;
        const int right = c.part.right() / 2 * 2 + 1;
        int wrong = 0;
        for (int y = 0; y < into.height(); ++y)
            for (int x = 0; x < into.width(); ++x) {
                const bool drawn = y < c.part.height() && x >= left && x <= right;
                const QRgb expected =
                    drawn ? expectedPixel(from, x, c.part.top() + y) : qRgb(0, 0, 0);
                if (into.pixel(x, y) != expected && ++wrong < 5)
                    ADD_FAILURE() << c.from.width() << "x" << c.from.height() << " at " << x << ","
                                  << y << ": " << std::hex << into.pixel(x, y) << " instead of "
                                  << expected;
            }
        EXPECT_EQ(wrong, 0) << c.from.width() << "x" << c.from.height();
    }
}

// Every way of reducing a row this processor runs gives the same pixels, for rows of every
// length that leaves blocks over for the narrower ways.
TEST(TwoThirds, EveryWayOfReducingARowAgrees) {
    const QImage rows = noise({3 * 64, 2});
    const auto* nearRow = reinterpret_cast<const uint32_t*>(rows.constScanLine(0));
    const auto* farRow = reinterpret_cast<const uint32_t*>(rows.constScanLine(1));
    const ReduceRow plain = rowReducers().back();
    for (int groups = 1; groups <= 64; ++groups) {
        std::vector<uint32_t> expected(size_t(groups) * 2 + 1, 0);
        plain(nearRow, farRow, expected.data(), groups);
        for (size_t way = 0; way < rowReducers().size(); ++way) {
            // One pixel more, which must stay as it was.
            std::vector<uint32_t> drawn(size_t(groups) * 2 + 1, 0);
            rowReducers()[way](nearRow, farRow, drawn.data(), groups);
            EXPECT_EQ(drawn, expected) << "way " << way << ", " << groups << " blocks";
        }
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
    reduceToTwoThirds(from, ours.rect(), ours);
    EXPECT_LE(test::largestDifference(general, ours), 2);
}

} // namespace
} // namespace orvella
