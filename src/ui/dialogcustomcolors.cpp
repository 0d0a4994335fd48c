/*
 * Loads and saves the colour dialog's custom colours through readCustomColors and
 * writeCustomColors. Each slot is converted with colorFromNumber or colorNumber, and a stored -1
 * is shown as white.
 */
#include "ui/dialogcustomcolors.h"

#include "app/customcolors.h"
#include "display/colornumber.h"

#include <QColorDialog>
#include <QSettings>

namespace orvella {

void loadDialogCustomColors() {
    QSettings settings(QStringLiteral("Pelmora"), QStringLiteral("Orvella"));
    const std::optional<CustomColorList> colors = readCustomColors(settings);
    if (!colors)
        return;
    // Indexes the stored list by the dialog's slot count, so the list must hold at least
    // customCount entries.
    for (int i = 0; i < QColorDialog::customCount(); ++i) {
        const qint32 number = (*colors)[std::size_t(i)];
        QColorDialog::setCustomColor(i, number == -1 ? QColor(Qt::white) : colorFromNumber(number));
    }
}

void saveDialogCustomColors() {
    // Value-initialised, so any entries past customCount are written as zero.
    CustomColorList colors{};
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        colors[std::size_t(i)] = colorNumber(QColorDialog::customColor(i));
    QSettings settings(QStringLiteral("Pelmora"), QStringLiteral("Orvella"));
    writeCustomColors(settings, colors);
}

} // namespace orvella
