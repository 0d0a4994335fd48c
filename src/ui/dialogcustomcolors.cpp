#include "ui/dialogcustomcolors.h"

#include "app/customcolors.h"

#include <QColorDialog>

namespace orvella {

namespace {

// Colour numbers are 0x00BBGGRR; an unset slot shows white, as a fresh dialog does.
QColor fromColorNumber(qint32 number) {
    if (number < 0)
        return Qt::white;
    return QColor(number & 0xff, (number >> 8) & 0xff, (number >> 16) & 0xff);
}

qint32 toColorNumber(QColor color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

} // namespace

void loadDialogCustomColors(QSettings& settings) {
    const auto colors = readCustomColors(settings);
    if (!colors)
        return;
    for (int slot = 0; slot < int(colors->size()); ++slot)
        QColorDialog::setCustomColor(slot, fromColorNumber((*colors)[slot]));
}

FileStatus storeDialogCustomColors(QSettings& settings) {
    CustomColorList colors;
    for (int slot = 0; slot < int(colors.size()); ++slot)
        colors[slot] = toColorNumber(QColorDialog::customColor(slot));
    return writeCustomColors(settings, colors);
}

} // namespace orvella
