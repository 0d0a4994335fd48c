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

} // namespace orvella::test
