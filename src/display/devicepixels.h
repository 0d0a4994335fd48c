#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;
class QWidget;

namespace orvella {

// Helpers for widgets that show frames pixel for pixel on a scaled display, where one of the
// widget's units covers several device pixels (or a fraction of them).

// The widget's size in device pixels, rounded as the window system rounds a window's size.
QSize deviceSize(const QWidget& widget);

// A position in the widget, in its device pixels.
QPoint devicePoint(const QWidget& widget, QPointF position);

// The whole pixels that cover the rectangle multiplied by the factor.
QRect coveringRect(const QRect& rect, qreal factor);

// Makes the widget's painter draw in device pixels. The widget's origin may fall between two
// device pixels (a child at an odd place on a fractional scale); it is moved to the pixel
// before, so that a bitmap drawn at whole coordinates keeps its pixels on the display's pixels.
void paintInDevicePixels(QPainter& painter, const QWidget& widget);

} // namespace orvella
