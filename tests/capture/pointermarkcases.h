#pragma once

#include <QColor>
#include <QPoint>
#include <vector>

namespace orvella::test {

// What a frame shows around the pointer with each choice of marks, on a region of one colour.
struct PointerMarkCase {
    const char* name;
    bool redPoint;
    bool cursor;
    QPoint offset; // from the pointer, in the frame
    QColor expected;
};

inline std::vector<PointerMarkCase> pointerMarkCases(QColor background) {
    return {
        {"red point", true, false, {0, 0}, Qt::red},
        {"red point, edge", true, false, {4, 0}, Qt::red},
        {"cursor over the red point", true, true, {2, 6}, Qt::white},
        {"cursor alone", false, true, {2, 6}, Qt::white},
        {"cursor alone leaves the region beside it", false, true, {-3, 0}, background},
    };
}

// The marks' outermost pixels and the first ones beyond them, which show a mark one pixel off;
// for a region of one colour at least 10 pixels around the pointer.
inline std::vector<PointerMarkCase> pointerMarkEdgeCases(QColor background) {
    return {
        {"red point, its left end", true, false, {-7, 0}, Qt::red},
        {"red point, left of it", true, false, {-8, 0}, background},
        {"red point, its right end", true, false, {6, 0}, Qt::red},
        {"red point, right of it", true, false, {7, 0}, background},
        {"cursor alone, its tip at the pointer", false, true, {0, 0}, Qt::black},
        {"cursor alone, its outline below the tip", false, true, {0, 3}, Qt::black},
        {"cursor alone, above its tip", false, true, {0, -1}, background},
    };
}

} // namespace orvella::test
