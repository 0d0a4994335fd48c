/*
 * Moves the colour dialog's process-wide custom colours to and from stored 32-bit numbers, through
 * readCustomColors and writeCustomColors. Each number packs red in the low byte, green in the next
 * and blue above them, with -1 for a slot that holds no colour.
 */
#include "ui/colordialogcolors.h"

#include "settings/customcolors.h"

#include <QColorDialog>
#include <QSettings>

namespace orvella {

namespace {

// Qt marks a slot that never got a colour with 0xFFFFFFFF, the same pattern as the stored -1.
constexpr QRgb unsetSlot = 0xFFFFFFFF;

// For example, 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
QColor toDialogColor(qint32 number) {
    if (number == -1)
        return QColor::fromRgba(unsetSlot);
    const auto bits = quint32(number);
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

qint32 toColorNumber(const QColor& colour) {
    if (colour.rgba() == unsetSlot)
        return -1;
    return qint32(quint32(colour.red()) | quint32(colour.green()) << 8 |
                  quint32(colour.blue()) << 16);
}

QSettings userSettings() {
    return QSettings(QStringLiteral("Pelmora"), QStringLiteral("Orvella"));
}

} // namespace

void restoreColorDialogColors() {
    QSettings store = userSettings();
    const std::optional<CustomColorList> colors = readCustomColors(store);
    if (!colors)
        return;
    for (int slot = 0; slot < int(colors->size()); ++slot)
        QColorDialog::setCustomColor(slot, toDialogColor((*colors)[std::size_t(slot)]));
}

Result<void> storeColorDialogColors() {
    QSettings store = userSettings();
    CustomColorList colors;
    // The slot count comes from CustomColorList's size, not from the dialog.
    for (int slot = 0; slot < int(colors.size()); ++slot)
        colors[std::size_t(slot)] = toColorNumber(QColorDialog::customColor(slot));
    return writeCustomColors(store, colors);
}

} // namespace orvella
