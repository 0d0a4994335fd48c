/*
 * Checks two helpers of partial repainting: FrameChanges, which records the rectangle changed at
 * each version and answers a holder of an older version with the region changed since, clipped to
 * the frame, or the whole frame when it cannot place that version; and rectanglesToRead, which
 * turns a changed region into a few rectangles that cover it, bounded here in both number and
 * pixels spanned.
 */
#include "frame/framechanges.h"
#include "platform/changedrects.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

// A holder of an earlier version learns the changes made since; one it cannot place gets all.
TEST(FrameChanges, AnEarlierVersionGetsTheChangesSinceAnUnknownOneAll) {
    const QRect whole(0, 0, 100, 50);
    FrameChanges changes;
    changes.restart(1);
    changes.record(2, QRect(0, 0, 10, 10));
    // This rectangle reaches past the 100 x 50 frame, so for held version 2 only its 10 x 10 part
    // inside the frame is expected.
    changes.record(3, QRect(90, 40, 20, 20));
    changes.record(3, QRect(50, 20, 5, 5)); // the same version again changes nothing
    const struct {
        qint64 held;
        QRegion expected;
    } cases[] = {
        {3, QRegion()},
        {2, QRegion(90, 40, 10, 10)},
        {1, QRegion(0, 0, 10, 10) + QRegion(90, 40, 10, 10)},
        {42, QRegion(whole)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(changes.changedSince(c.held, whole), c.expected) << "held version " << c.held;
    changes.restart(4);
    EXPECT_EQ(changes.changedSince(3, whole), QRegion(whole)) << "a new frame forgets the old";
    // Fifteen more versions follow the restart, after which version 4 is expected to be
    // unplaceable, so the history kept is shorter than that.
    for (qint64 v = 5; v < 20; ++v)
        changes.record(v, QRect(0, 0, 1, 1));
    EXPECT_EQ(changes.changedSince(4, whole), QRegion(whole)) << "too old to place";
}

// The rectangles read for a changed region cover it, are few, and waste little.
TEST(ChangedRects, ReadsCoverTheRegionInAFewRectangles) {
    QRegion scattered;
    for (int i = 0; i < 40; ++i)
        scattered += QRect((i * 97) % 1800, (i * 53) % 1000, 12, 9);
    // Thirty 10 x 10 squares, 10 pixels apart; their bounding box, 590 x 10, is the most a single
    // read may span.
    QRegion band;
    for (int x = 0; x < 600; x += 20)
        band += QRect(x, 300, 10, 10);
    const struct {
        const char* name;
        QRegion changed;
        std::size_t mostReads;
        qint64 mostPixels;
    } cases[] = {
        {"nothing", QRegion(), 0, 0},
        {"two far apart", QRegion(0, 0, 10, 10) + QRegion(1800, 1000, 10, 10), 2, 200},
        {"an L shape", QRegion(0, 0, 100, 10) + QRegion(0, 10, 10, 90), 1, 100 * 100},
        {"many in a row", band, 1, 590 * 10},
        {"scattered", scattered, 8, 1920 * 1080},
    };
    for (const auto& c : cases) {
        const std::vector<QRect> reads = rectanglesToRead(c.changed);
        QRegion covered;
        qint64 pixels = 0;
        for (const QRect& r : reads) {
            covered += r;
            pixels += static_cast<qint64>(r.width()) * r.height();
        }
        // Intersecting with the changed region ignores extra pixels read, so only changed pixels
        // left unread fail this check.
        EXPECT_EQ(covered & c.changed, c.changed) << c.name;
        EXPECT_LE(reads.size(), c.mostReads) << c.name;
        EXPECT_LE(pixels, c.mostPixels) << c.name;
    }
}

} // namespace
} // namespace orvella
