#pragma once

#include <QPoint>
#include <QRect>

class QPainter;

namespace orvella {

// Draws the pointer onto a frame at `at` (the pointer's place in frame pixels): a red point
// when asked, then over it the arrow, 32 x 32, with its top-left corner at `at` - (10, 10).
// Marks that fall outside the frame draw nothing.
void DrawCursorMarks(QPainter& canvas, QPoint at, bool redPoint, bool cursor);

// Every pixel the marks drawn at `at` may touch.
QRect cursorMarksRect(QPoint at);

} // namespace orvella
