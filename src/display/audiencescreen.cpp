/*
 * Recognises displays by a ScreenIdentity stored as text and matched against the screens
 * QGuiApplication reports. storedScreen finds the stored display among them; audienceScreenAtStart
 * and audienceScreenNow pick the audience display, and neither returns the primary screen, or the
 * mirrored one standing in for it. screenListText and screenDescription build text for the
 * operator.
 */
#include "display/audiencescreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QUrl>

namespace orvella {

namespace {

QString encoded(const QString& field) {
    // Spaces stay as they are while "|" and "%" are encoded, so "|" can separate the fields: "A|B"
    // becomes "A%7CB".
    return QString::fromLatin1(QUrl::toPercentEncoding(field, " "));
}

QString decoded(const QString& field) {
    return QUrl::fromPercentEncoding(field.toLatin1());
}

// The first screen in list order that is not the primary; null with a single screen.
QScreen* firstSecondary(const QList<QScreen*>& screens, const QScreen* primary) {
    for (QScreen* s : screens)
        if (s != primary)
            return s;
    return nullptr;
}

// The mirrored screen stands in for the primary only while it is still connected; otherwise the
// real primary is used.
const QScreen* mirroredOrPrimary(const QScreen* mirrored) {
    for (const QScreen* s : QGuiApplication::screens())
        if (s == mirrored)
            return s;
    return QGuiApplication::primaryScreen();
}

} // namespace

ScreenIdentity ScreenIdentity::of(const QScreen& screen) {
    return {screen.name(), screen.manufacturer(), screen.model(), screen.serialNumber()};
}

QString ScreenIdentity::toText() const {
    return QStringList{encoded(name), encoded(manufacturer), encoded(model), encoded(serialNumber)}
        .join(u'|');
}

ScreenIdentity ScreenIdentity::fromText(const QString& text) {
    QStringList fields = text.split(u'|');
    // Missing fields become empty: a bare "HDMI-1" gives the name alone, which matches on name as
    // any empty field agrees.
    while (fields.size() < 4)
        fields << QString();
    return {decoded(fields[0]), decoded(fields[1]), decoded(fields[2]), decoded(fields[3])};
}

bool ScreenIdentity::matches(const ScreenIdentity& other) const {
    // An empty known field agrees with whatever the screen reports.
    const auto agrees = [](const QString& known, const QString& seen) {
        return known.isEmpty() || known == seen;
    };
    const bool sameDevice = agrees(manufacturer, other.manufacturer) && agrees(model, other.model);
    // With a serial the connector's name is not compared, so the display is found on any port.
    if (!serialNumber.isEmpty())
        return sameDevice && serialNumber == other.serialNumber;
    // Without a serial, "HDMI-1" with no maker or model matches whatever screen is called
    // "HDMI-1".
    return name == other.name && sameDevice;
}

QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

QString screenListText() {
    const auto orDash = [](const QString& text) {
        return text.isEmpty() ? QStringLiteral("-") : text;
    };
    QString text;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect place = screen->geometry();
        // One line reads like "HDMI-1\t-\t-\t1920x1080\t1920,0", with "\tprimary" added for the
        // primary screen.
        text += QStringLiteral("%1\t%2\t%3\t%4x%5\t%6,%7")
                    .arg(orDash(screen->name()), orDash(screen->manufacturer()),
                         orDash(screen->model()))
                    .arg(place.width())
                    .arg(place.height())
                    .arg(place.x())
                    .arg(place.y());
        if (screen == QGuiApplication::primaryScreen())
            text += QStringLiteral("\tprimary");
        text += u'\n';
    }
    return text;
}

QString screenDescription(const QScreen& screen) {
    const ScreenIdentity id = ScreenIdentity::of(screen);
    QStringList parts{id.name};
    // Trimmed so that a missing maker or model leaves no stray space; with both missing the part
    // is left out.
    const QString device = QStringList{id.manufacturer, id.model}.join(u' ').trimmed();
    if (!device.isEmpty())
        parts << device;
    if (!id.serialNumber.isEmpty())
        parts << QStringLiteral("serial %1").arg(id.serialNumber);
    const QRect bounds = screen.geometry();
    parts << QStringLiteral("%1 x %2 at %3, %4")
                 .arg(bounds.width())
                 .arg(bounds.height())
                 .arg(bounds.left())
                 .arg(bounds.top());
    return parts.join(QStringLiteral(", "));
}

QScreen* storedScreen(const QList<QScreen*>& screens, const QString& stored) {
    // Empty text means no stored choice.
    if (stored.isEmpty())
        return nullptr;
    const ScreenIdentity wanted = ScreenIdentity::fromText(stored);
    for (QScreen* s : screens)
        if (wanted.matches(ScreenIdentity::of(*s)))
            return s;
    return nullptr;
}

QScreen* audienceScreenAtStart(const QString& stored, const QScreen* mirrored) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QScreen* primary = mirroredOrPrimary(mirrored);
    // A stored screen that is the primary is not used; the first secondary is taken instead.
    if (QScreen* chosen = storedScreen(screens, stored); chosen && chosen != primary)
        return chosen;
    return firstSecondary(screens, primary);
}

QScreen* audienceScreenNow(const QString& stored, QScreen* current, const QScreen* mirrored) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QScreen* primary = mirroredOrPrimary(mirrored);
    if (!stored.isEmpty()) {
        QScreen* chosen = storedScreen(screens, stored);
        if (!chosen)
            return nullptr;
        // A stored choice that is the primary falls through to the current or first secondary
        // screen.
        if (chosen != primary)
            return chosen;
    }
    // The current screen is kept only while it is still connected and not the primary.
    if (current && current != primary && screens.contains(current))
        return current;
    return firstSecondary(screens, primary);
}

} // namespace orvella
