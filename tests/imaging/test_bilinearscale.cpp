#include "imaging/bilinearscale.h"
#include "testpictures.h"

#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace orvella {
namespace {

QImage scaledWhole(const QImage& from, QSize size) {
    QImage out(size, QImage::Format_RGB32);
    out.fill(Qt::magenta);
    scaleBilinear(from, size, out.rect(), out, {0, 0});
    return out;
}

// What Qt's smooth painter draws for the same scaling.
QImage paintedByQt(const QImage& from, QSize size) {
    QImage out(size, QImage::Format_RGB32);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(out.rect()), from);
    return out;
}

int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

const struct Scaling {
    const char* name;
    QSize from;
    QSize to;
} kScalings[] = {
    {"display", {1920, 1080}, {1280, 720}}, {"preview", {1920, 1080}, {407, 229}},
    {"uneven", {1919, 1081}, {640, 359}},   {"photograph", {600, 400}, {97, 65}},
    {"enlarged", {100, 60}, {640, 360}},    {"stretched", {333, 77}, {640, 360}},
    {"one column", {1, 50}, {30, 20}},      {"same size", {64, 48}, {64, 48}},
};

// The scaled picture is the one Qt's smooth painter drew before: a solid picture stays exactly
// its colour, and a photograph-like picture differs on average by less than one level. Qt weighs
// the two pixels in 16ths when it shrinks a picture, so at a sharp edge the two may differ by up
// to a 16th of the edge's step.
TEST(BilinearScale, DrawsWhatTheSmoothPainterDraws) {
    for (const Scaling& s : kScalings) {
        QImage solid(s.from, QImage::Format_RGB32);
        solid.fill(QColor(13, 200, 77));
        EXPECT_EQ(largestDifference(scaledWhole(solid, s.to), paintedByQt(solid, s.to)), 0)
            << s.name;
        const QImage pattern = test::patternPicture(s.from);
        const QImage ours = scaledWhole(pattern, s.to);
        const QImage qt = paintedByQt(pattern, s.to);
        EXPECT_LT(test::meanDifference(ours, qt), 1.0) << s.name;
        EXPECT_LE(largestDifference(ours, qt), 16) << s.name;
    }
}

// A part drawn alone, into a picture at another place, is exactly that part of a whole drawing;
// and a change of the picture alters no scaled pixel outside the pixels it is said to reach.
TEST(BilinearScale, PartsMatchTheWholeAndChangesStayWithinTheirReach) {
    QRandomGenerator random(14);
    for (const Scaling& s : kScalings) {
        const QImage pattern = test::patternPicture(s.from);
        const QImage whole = scaledWhole(pattern, s.to);
        for (int round = 0; round < 20; ++round) {
            const int x = random.bounded(s.to.width());
            const int y = random.bounded(s.to.height());
            const QRect part(x, y, 1 + random.bounded(s.to.width() - x),
                             1 + random.bounded(s.to.height() - y));
            QImage into(part.size() + QSize(7, 5), QImage::Format_RGB32);
            scaleBilinear(pattern, s.to, part, into, {7, 5});
            EXPECT_EQ(into.copy(QRect(QPoint(7, 5), part.size())), whole.copy(part))
                << s.name << " part " << part.x() << "," << part.y() << " " << part.width() << "x"
                << part.height();

            const QRect change(random.bounded(s.from.width()), random.bounded(s.from.height()),
                               1 + random.bounded(3), 1 + random.bounded(3));
            QImage changed = pattern.copy();
            const QRect inside = change & changed.rect();
            for (int cy = inside.top(); cy <= inside.bottom(); ++cy)
                for (int cx = inside.left(); cx <= inside.right(); ++cx)
                    changed.setPixel(cx, cy, ~changed.pixel(cx, cy) | 0xff000000u);
            const QImage after = scaledWhole(changed, s.to);
            const QRect reach = scaledPixelsReached(inside, s.from, s.to);
            bool differs = false;
            bool outside = false;
            for (int py = 0; py < s.to.height(); ++py)
                for (int px = 0; px < s.to.width(); ++px)
                    if (after.pixel(px, py) != whole.pixel(px, py)) {
                        differs = true;
                        outside = outside || !reach.contains(px, py);
                    }
            EXPECT_FALSE(outside) << s.name << " change at " << inside.x() << "," << inside.y();
            // A changed pixel reaches the scaled pixels within one picture pixel of it.
            const auto across = [](int pixels, int from, int to) {
                return int(std::ceil((pixels + 2) * double(to) / from)) + 6;
            };
            if (differs) {
                EXPECT_LE(reach.width() * reach.height(),
                          across(inside.width(), s.from.width(), s.to.width()) *
                              across(inside.height(), s.from.height(), s.to.height()))
                    << s.name << ": the reach is about the change's size";
            }
        }
    }
}

} // namespace
} // namespace orvella
