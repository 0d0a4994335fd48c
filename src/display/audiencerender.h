#pragma once

#include <QImage>
#include <QSize>

class QPainter;
class QWidget;

namespace orvella {

class TFmonitor;

// Paints the window's shown child views over black as the window shows them, leaving out
// `except`. The painter may scale: each view is drawn once, straight at the painter's scale.
void paintViews(QPainter& painter, QWidget& window, const QWidget* except);

// What the audience sees on the display window now (picture, text, ticker, and black, frozen
// picture, logo or fade), scaled into a picture of `size`; drawn from the window's content,
// never read from the screen, so it works while the window is covered or hidden.
QImage renderAudience(TFmonitor& monitor, QSize size);

} // namespace orvella
