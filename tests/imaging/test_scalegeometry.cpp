/*
 * Checks drawnRect, which gives the rectangle a bitmap is drawn into within a view for each
 * ScaleMode, zoom factor and centring flag, and nearestEven, which rounds halves to the even
 * integer. A table of named cases pairs inputs with the exact rectangle expected, so a change in
 * any mode's rounding shows up by name.
 */
#include "imaging/scalegeometry.h"

#include <cmath>
#include <gtest/gtest.h>

namespace orvella {
namespace {

struct Case {
    const char* name;
    QSize view;
    QSize bitmap;
    ScaleParams params;
    QRect expected;
};

TEST(ScaleGeometry, DrawnRectangleForEveryMode) {
    const QSize v(400, 300);
    const Case cases[] = {
        {"normal smaller centred", v, {100, 50}, {ScaleMode::Normal, 1, true}, {150, 125, 100, 50}},
        {"normal smaller top-left", v, {100, 50}, {ScaleMode::Normal, 1, false}, {0, 0, 100, 50}},
        {"normal larger centred",
         v,
         {800, 600},
         {ScaleMode::Normal, 1, true},
         {-200, -150, 800, 600}},
        {"normal odd difference", v, {101, 51}, {ScaleMode::Normal, 1, true}, {149, 124, 101, 51}},
        {"stretch smaller", v, {100, 50}, {ScaleMode::Stretch, 1, true}, {0, 0, 400, 300}},
        {"stretch larger", v, {800, 900}, {ScaleMode::Stretch, 1, false}, {0, 0, 400, 300}},
        {"scale up", v, {100, 50}, {ScaleMode::Scale, 1.5, true}, {125, 112, 150, 75}},
        {"scale halves go to even", v, {5, 3}, {ScaleMode::Scale, 0.5, false}, {0, 0, 2, 2}},
        {"scale 4.5 goes to 4", v, {3, 1}, {ScaleMode::Scale, 1.5, false}, {0, 0, 4, 2}},
        {"scale larger than view",
         v,
         {400, 300},
         {ScaleMode::Scale, 2, true},
         {-200, -150, 800, 600}},
        {"resize wide smaller", v, {100, 50}, {ScaleMode::Resize, 1, true}, {0, 50, 400, 200}},
        {"resize wide larger", v, {800, 300}, {ScaleMode::Resize, 1, true}, {0, 75, 400, 150}},
        {"resize tall", v, {300, 400}, {ScaleMode::Resize, 1, true}, {87, 0, 225, 300}},
        {"resize tall top-left", v, {300, 400}, {ScaleMode::Resize, 1, false}, {0, 0, 225, 300}},
        {"resize half to even down", {5, 2}, {5, 4}, {ScaleMode::Resize, 1, false}, {0, 0, 2, 2}},
        {"resize half to even up", {7, 2}, {7, 4}, {ScaleMode::Resize, 1, false}, {0, 0, 4, 2}},
        {"resize ignores zoom", v, {400, 300}, {ScaleMode::Resize, 3, true}, {0, 0, 400, 300}},
        {"optimal smaller keeps size",
         v,
         {100, 50},
         {ScaleMode::Optimal, 1, true},
         {150, 125, 100, 50}},
        {"optimal larger fits", v, {800, 600}, {ScaleMode::Optimal, 1, true}, {0, 0, 400, 300}},
        {"optimal one side larger",
         v,
         {500, 100},
         {ScaleMode::Optimal, 1, true},
         {0, 110, 400, 80}},
        {"optimal equal keeps size",
         v,
         {400, 300},
         {ScaleMode::Optimal, 1, false},
         {0, 0, 400, 300}},
        {"empty bitmap", v, {0, 50}, {ScaleMode::Stretch, 1, true}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drawnRect(c.view, c.bitmap, c.params), c.expected) << c.name;
}

TEST(ScaleGeometry, NearestGoesToEvenOnHalves) {
    const std::pair<double, int> cases[] = {{0.5, 0},
                                            {1.5, 2},
                                            {2.5, 2},
                                            {3.5, 4},
                                            {2.4999, 2},
                                            {2.5001, 3},
                                            {-0.5, 0},
                                            {-1.5, -2},
                                            // Out of range: a zoom factor without a limit.
                                            {1e300, 1 << 28},
                                            {-1e300, -(1 << 28)},
                                            {std::nan(""), 0}};
    for (auto [x, expected] : cases)
        EXPECT_EQ(nearestEven(x), expected) << x;
}

} // namespace
} // namespace orvella
