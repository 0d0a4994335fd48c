/*
 * Checks AutoHideFader, whose tick takes a cursor position and the window's size and returns an
 * alpha for the control window. The alpha holds at 255 for a while after the cursor leaves, then
 * falls tick by tick to a floor of 3. When the cursor returns to the client area or the screen's
 * upper-left corner, the window comes back at once.
 */
#include "app/autohidefader.h"

#include <gtest/gtest.h>

#include <map>

namespace orvella {
namespace {

// Window size the fader is told about on every tick; 433 x 278 is also the control window's size
// in the main-form tests.
constexpr int kW = 433;
constexpr int kH = 278;
// The first point is on the screen and the second is relative to the window, so this cursor is far
// outside the window and far from the corner.
const AutoHideFader::Cursor kAway{{1000, 900}, {-400, 800}};

TEST(AutoHideFader, FadesInTheStatedSequenceOnceTheCursorLeaves) {
    // Ticks 1 to 54 hold 255, tick 55 drops to 198, and the steps then shrink until the alpha
    // reaches 3 at tick 119 and stays there.
    const std::map<int, int> expected = {{1, 255},  {54, 255}, {55, 198}, {56, 196}, {98, 112},
                                         {99, 105}, {100, 98}, {101, 93}, {102, 88}, {118, 8},
                                         {119, 3},  {120, 3},  {200, 3}};
    AutoHideFader fader;
    for (int tick = 1; tick <= 200; ++tick) {
        const int alpha = fader.tick(kAway, kW, kH, kW);
        if (auto it = expected.find(tick); it != expected.end()) {
            EXPECT_EQ(alpha, it->second) << "tick " << tick;
        }
    }
}

TEST(AutoHideFader, CursorOnTheWindowOrInTheCornerRestoresAtOnce) {
    struct Case {
        const char* name;
        AutoHideFader::Cursor cursor;
        int alpha;
        int fadeLevel;
    };
    const Case cases[] = {
        {"inside the client area", {{1500, 200}, {80, 100}}, 255, 255},
        // On the edge the window is not restored but does not fade further either.
        {"on the right edge", {{1853, 200}, {kW, 100}}, 3, 3},
        {"upper-left corner of the screen", {{1, 1}, {-1419, -99}}, 255, 254},
        {"corner limit is 2 pixels", {{2, 0}, {-1418, -100}}, 3, 3},
    };
    for (const Case& c : cases) {
        AutoHideFader fader;
        for (int i = 0; i < 150; ++i)
            fader.tick(kAway, kW, kH, kW);
        // 150 ticks is past tick 119, so every case starts from the floor.
        ASSERT_EQ(fader.alpha(), 3);
        EXPECT_EQ(fader.tick(c.cursor, kW, kH, kW), c.alpha) << c.name;
        // In the corner the window shows at 255 while the fade level sits at 254, so the alpha and
        // the level are checked apart.
        EXPECT_EQ(fader.fadeLevel(), c.fadeLevel) << c.name;
    }
}

// 60 ticks away is past the first drop at tick 55. One tick inside restarts the count, so 54 more
// ticks hold 255 and the 55th gives 198, the same as a new fader.
TEST(AutoHideFader, CountStartsAgainAfterARestore) {
    AutoHideFader fader;
    for (int i = 0; i < 60; ++i)
        fader.tick(kAway, kW, kH, kW);
    fader.tick({{1500, 200}, {80, 100}}, kW, kH, kW);
    for (int i = 1; i <= 54; ++i)
        EXPECT_EQ(fader.tick(kAway, kW, kH, kW), 255) << i;
    EXPECT_EQ(fader.tick(kAway, kW, kH, kW), 198);
}

} // namespace
} // namespace orvella
