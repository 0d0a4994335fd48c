#pragma once

#include <QColor>

class QWidget;

namespace orvella {

// Fills the widget's background with the colour, as the panels of the windows are.
void setBackground(QWidget* widget, const QColor& colour);

} // namespace orvella
