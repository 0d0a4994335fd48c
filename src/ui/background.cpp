/*
 * Copies the widget's palette, sets its Window role to the colour and turns on auto-fill so it
 * gets painted.
 */
#include "ui/background.h"

#include <QWidget>

namespace orvella {

void setBackground(QWidget* widget, const QColor& colour) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

} // namespace orvella
