/*
 * Turns the shared colour dialog's 16 custom colours into "ColorA=..." lines and back, and keeps
 * that text under one QSettings key. Parsing always yields all 16 slots; what it cannot find or
 * read stays -1.
 */
#include "settings/customcolors.h"

#include "base/numbertext.h"

#include <QSettings>
#include <QVariant>

#include <algorithm>

namespace orvella {

namespace {

const QString settingsKey = QStringLiteral("CustomColors");

// Slot 0 gives "ColorA", slot 2 "ColorC"; slots run 0 to 15, so "ColorP" is the last.
QString slotName(qsizetype slot) {
    return QStringLiteral("Color") + QChar(char16_t(u'A' + slot));
}

} // namespace

QString formatCustomColors(const CustomColorList& colors) {
    QString text;
    for (qsizetype slot = 0; slot < qsizetype(colors.size()); ++slot) {
        // The width 6 is a minimum: 0xFF becomes "0000FF", while -1 cast to quint32 becomes
        // "FFFFFFFF".
        text += slotName(slot) + u'=' +
                QStringLiteral("%1").arg(quint32(colors[slot]), 6, 16, QChar(u'0')).toUpper() +
                QStringLiteral("\r\n");
    }
    return text;
}

CustomColorList parseCustomColors(const QString& text) {
    CustomColorList colors;
    colors.fill(-1);
    std::array<bool, 16> seen{};
    // Splitting on LF leaves the CR of a CR LF line at its end; trimming the value removes it.
    for (const QStringView line : QStringView(text).tokenize(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QStringView name = line.first(equals).trimmed();
        for (qsizetype slot = 0; slot < qsizetype(colors.size()); ++slot) {
            if (seen[slot] || name.compare(slotName(slot), Qt::CaseInsensitive) != 0)
                continue;
            // The first line of a name counts, as with the other name=value texts.
            seen[slot] = true;
            // The '$' prefix makes parseInteger read the digits as hexadecimal: "ff" gives 255; a
            // value it rejects leaves -1.
            const QString digits = u'$' + line.sliced(equals + 1).trimmed().toString();
            colors[slot] = parseInteger(digits).value_or(-1);
        }
    }
    return colors;
}

std::optional<CustomColorList> readCustomColors(QSettings& settings) {
    const QVariant value = settings.value(settingsKey);
    // An empty stored text is still valid and parses to all slots unset, as no line has '='.
    if (!value.isValid())
        return std::nullopt;
    return parseCustomColors(value.toString());
}

Result<void> writeCustomColors(QSettings& settings, const CustomColorList& colors) {
    const bool neverSet =
        std::all_of(colors.begin(), colors.end(), [](qint32 c) { return c == -1; });
    settings.setValue(settingsKey, neverSet ? QString() : formatCustomColors(colors));
    // Syncing first makes status() report a failure to write the file.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        return Failure{
            QStringLiteral("Cannot save the custom colours in \"%1\".").arg(settings.fileName())};
    }
    return {};
}

} // namespace orvella
