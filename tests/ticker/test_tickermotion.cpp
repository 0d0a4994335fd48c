/*
 * Tests without widgets for the ticker's placement and motion. StripGeometry::fromMetrics sizes
 * the strip the text is drawn into, and stripTop centres it in the ticker's height. TickerMotion
 * counts the distance travelled per tick and derives from it the left edges of the strip copies in
 * view, each new copy entering at the right edge once the last one has gone its strip width plus
 * the spacing's share of the client width. The Ticker helper sets size, strip, spacing and step
 * and activates the motion before any tick, because ticks while inactive do nothing.
 */
#include "ticker/tickermotion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace orvella {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The width is the text plus one average character, with half of it, rounded down, as the left
// margin: 7 gives 107 and 3. The top is (client - line) / 2 toward zero: (6 - 13) / 2 gives -3 and
// (0 - 13) / 2 gives -6.
TEST(StripGeometryTest, WidthPlacementAndCentring) {
    struct Case {
        const char* name;
        int textWidth, averageCharWidth, lineHeight, clientHeight;
        int width, textLeft, top;
    };
    const Case cases[] = {
        {"even margin", 100, 6, 13, 19, 106, 3, 3},
        {"odd margin, left half rounded down", 100, 7, 13, 20, 107, 3, 3},
        {"empty text is one character of background", 0, 6, 13, 20, 6, 3, 3},
        {"ticker lower than the text, even difference", 50, 6, 13, 5, 56, 3, -4},
        {"ticker lower than the text, division toward zero", 50, 6, 13, 6, 56, 3, -3},
        {"height 0", 50, 6, 13, 0, 56, 3, -6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StripGeometry strip =
            StripGeometry::fromMetrics(c.textWidth, c.averageCharWidth, c.lineHeight);
        EXPECT_EQ(strip.width, c.width);
        EXPECT_EQ(strip.textLeft, c.textLeft);
        EXPECT_EQ(strip.textWidth, c.textWidth);
        EXPECT_EQ(strip.height, c.lineHeight);
        EXPECT_EQ(stripTop(c.clientHeight, strip.height), c.top);
    }
}

// Client height 20 and strip height 13 are fixed because these tests only follow horizontal
// motion.
struct Ticker {
    TickerMotion motion;

    Ticker(int clientWidth, int stripWidth, int loopSpacing, int step) {
        motion.setClientSize(clientWidth, 20);
        motion.setStrip(stripWidth, 13);
        motion.setLoopSpacing(loopSpacing);
        motion.setStep(step);
        motion.setActive(true);
    }
    void ticks(int count) {
        for (int i = 0; i < count; ++i) {
            motion.tick();
        }
    }
    std::vector<int> lefts() const {
        std::vector<int> result;
        motion.visibleLefts(result);
        return result;
    }
};

// Width 100 and a 30-pixel strip unless stated: at spacing 100 % a copy follows after 130 px.
TEST(TickerMotionTest, CopiesEnterWithCarriedOvershootAndLeaveAtTheLeftEdge) {
    struct Case {
        const char* name;
        int clientWidth, stripWidth, loopSpacing, step, ticks;
        std::vector<int> lefts; // newest first
        int copies;
    };
    // A copy's left is the client width minus its travel: at step 7, 19 ticks travel 133, the gap
    // is 130, so 3 carries over and the new copy stands at 97. At spacing 50 the gap is 80; at 12
    // ticks the first copy is at 16 and the second, 4 past its entry, at 96. A copy is dropped
    // once its right end reaches 0, and a zero gap with a zero width still gives one copy.
    const Case cases[] = {
        {"activation: just beyond the right edge", 100, 30, 100, 1, 0, {}, 1},
        {"first tick", 100, 30, 100, 1, 1, {99}, 1},
        {"step 1, right end one pixel in", 100, 30, 100, 1, 129, {-29}, 1},
        {"step 1, right end at the left edge: dropped, next enters", 100, 30, 100, 1, 130, {}, 1},
        {"step 1, next copy's first pixel", 100, 30, 100, 1, 131, {99}, 1},
        {"step 7 before the threshold", 100, 30, 100, 7, 18, {-26}, 1},
        {"step 7 overshoot of 3 carried", 100, 30, 100, 7, 19, {97}, 1},
        {"step 20 overshoot of 10 carried", 100, 30, 100, 20, 7, {90}, 1},
        {"spacing 50 %: two copies", 100, 30, 50, 7, 12, {96, 16}, 2},
        {"spacing 50 %: old copy gone", 100, 30, 50, 7, 19, {47}, 1},
        {"spacing 0: copies back to back", 100, 30, 0, 20, 2, {90, 60}, 2},
        {"spacing 0: four copies in view", 100, 30, 0, 20, 7, {80, 50, 20, -10}, 4},
        {"text wider than the ticker", 100, 300, 100, 1, 399, {-299}, 1},
        {"text wider: next after text plus one width", 100, 300, 100, 1, 400, {}, 1},
        {"text wider: next copy shows", 100, 300, 100, 1, 401, {99}, 1},
        {"empty spacing cannot stall", 0, 0, 0, 3, 5, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ticker ticker(c.clientWidth, c.stripWidth, c.loopSpacing, c.step);
        ticker.ticks(c.ticks);
        EXPECT_THAT(ticker.lefts(), ElementsAreArray(c.lefts));
        EXPECT_EQ(ticker.motion.copyCount(), c.copies);
        // The distance is always step times ticks, whatever copies came and went.
        EXPECT_EQ(ticker.motion.distance(), qint64{c.step} * c.ticks);
    }
}

TEST(TickerMotionTest, ResizeKeepsTravelAndRecomputesTheGap) {
    // Wider: the next copy now waits for the strip plus the new width.
    Ticker wider(100, 30, 100, 1);
    wider.ticks(50);
    wider.motion.setClientSize(200, 20);
    EXPECT_THAT(wider.lefts(), ElementsAreArray({150}));
    wider.ticks(179);
    EXPECT_THAT(wider.lefts(), ElementsAreArray({-29}));
    wider.ticks(1);
    EXPECT_THAT(wider.lefts(), IsEmpty());
    wider.ticks(1);
    EXPECT_THAT(wider.lefts(), ElementsAreArray({199}));

    // Narrower at once: the copy beyond the new spacing makes the next one enter, carried.
    Ticker narrower(100, 30, 100, 1);
    narrower.ticks(120);
    narrower.motion.setClientSize(40, 20);
    EXPECT_THAT(narrower.lefts(), ElementsAreArray({-10}));
    EXPECT_EQ(narrower.motion.copyCount(), 1);

    // A gap change applies to the copy to come.
    Ticker spacing(100, 30, 100, 1);
    spacing.ticks(90);
    spacing.motion.setLoopSpacing(50);
    EXPECT_THAT(spacing.lefts(), ElementsAreArray({100 - 10, 10}));
}

TEST(TickerMotionTest, Limits) {
    struct Case {
        unsigned intervalIn, intervalOut;
        int stepIn, stepOut;
        int spacingIn, spacingOut;
    };
    // Interval 0 and 4000000000 end at the class's limits while 1 stays as given; step ends
    // between 1 and 255 and spacing between 0 and 100.
    const Case cases[] = {
        {0, TickerMotion::kMinIntervalMs, 0, 1, -5, 0},
        {10, 10, 1, 1, 100, 100},
        {100, 100, 20, 20, 50, 50},
        {4000000000U, TickerMotion::kMaxIntervalMs, 256, 255, 101, 100},
        {1, 1, -3, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intervalIn);
        TickerMotion motion;
        motion.setIntervalMs(c.intervalIn);
        motion.setStep(c.stepIn);
        motion.setLoopSpacing(c.spacingIn);
        EXPECT_EQ(motion.intervalMs(), c.intervalOut);
        EXPECT_EQ(motion.step(), c.stepOut);
        EXPECT_EQ(motion.loopSpacing(), c.spacingOut);
    }
    // Step 0 moves one pixel per tick.
    Ticker zero(100, 30, 100, 0);
    zero.ticks(3);
    EXPECT_THAT(zero.lefts(), ElementsAreArray({97}));
}

TEST(TickerMotionTest, ChangesMidPassContinueTheMotion) {
    Ticker ticker(100, 30, 100, 1);
    ticker.ticks(40);
    EXPECT_THAT(ticker.lefts(), ElementsAreArray({60}));

    // A new, wider text takes the old strip's left edge and its own spacing (50 + 100).
    ticker.motion.setStrip(50, 13);
    EXPECT_THAT(ticker.lefts(), ElementsAreArray({60}));
    ticker.motion.setStep(5);
    // The new interval leaves the pixels per tick alone; only the step of 5 shows, 60 to 55.
    ticker.motion.setIntervalMs(20);
    ticker.ticks(1);
    EXPECT_THAT(ticker.lefts(), ElementsAreArray({55}));
    // 40 + 5 + 21 × 5 = 150 equals the gap, so the old copy's right end reaches 0 and goes, and
    // the new one is still at the right edge.
    ticker.ticks(21); // travelled 150
    EXPECT_THAT(ticker.lefts(), IsEmpty());
    ticker.ticks(1);
    EXPECT_THAT(ticker.lefts(), ElementsAreArray({95}));
}

TEST(TickerMotionTest, InactiveKeepsThePositionAndResumes) {
    TickerMotion motion;
    motion.setClientSize(100, 20);
    motion.setStrip(30, 13);
    // Before the first activation a tick neither moves nor creates a copy.
    motion.tick();
    EXPECT_EQ(motion.distance(), 0) << "never started";
    EXPECT_EQ(motion.copyCount(), 0);

    motion.setActive(true);
    for (int i = 0; i < 10; ++i) {
        motion.tick();
    }
    motion.setActive(false);
    // This tick, while inactive, is ignored, so the copy stays at 100 - 10 = 90.
    motion.tick();
    motion.setActive(true);
    std::vector<int> lefts;
    motion.visibleLefts(lefts);
    EXPECT_THAT(lefts, ElementsAreArray({90})) << "a later activation does not restart";
    motion.tick();
    // Reusing the vector shows that visibleLefts replaces its contents rather than adding to them.
    motion.visibleLefts(lefts);
    EXPECT_THAT(lefts, ElementsAreArray({89}));
}

} // namespace
} // namespace orvella
