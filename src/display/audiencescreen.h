#pragma once

#include <QList>
#include <QString>

class QScreen;

namespace orvella {

// What tells one display from another across unplugging and restarts: the connector's name and,
// where the system gives them, the maker, model and serial number.
struct ScreenIdentity {
    QString name;
    QString manufacturer;
    QString model;
    QString serialNumber;

    bool operator==(const ScreenIdentity&) const = default;

    static ScreenIdentity of(const QScreen& screen);
    // The settings file's form: the four fields separated by "|", each percent-encoded.
    QString toText() const;
    static ScreenIdentity fromText(const QString& text);
    // A serial number names the device wherever it is plugged in; without one the connector's
    // name has to agree. The maker and model agree where this identity knows them, so a bare
    // name (as the command line gives it) names whatever is plugged into that connector.
    bool matches(const ScreenIdentity& other) const;
};

// The screen called `name` (QScreen::name(), as the screen list prints it), or null.
QScreen* screenNamed(const QString& name);

// One line per screen: name, maker, model, size and position, separated by tabs, and "primary"
// on the primary screen's line; "-" stands for a maker or model the system does not tell.
QString screenListText();

// One line for a screen in the options window: name, maker and model, serial, size and place.
QString screenDescription(const QScreen& screen);

// The screen among `screens` that `stored` (settings file text) names, or null.
QScreen* storedScreen(const QList<QScreen*>& screens, const QString& stored);

// The audience display when the program starts: the stored screen when it is present and not the
// primary, otherwise the first screen that is not the primary; null with a single screen.
// `mirrored` stands for the primary where the desktop source mirrors another screen.
QScreen* audienceScreenAtStart(const QString& stored, const QScreen* mirrored = nullptr);

// The audience display after the screens changed, for a window that now covers `current`
// (null when it covers none): a stored choice that is absent gives none, since the window must
// not go to another projector; without a choice the current screen is kept while it is still a
// secondary one, else the first screen that is not the primary.
QScreen* audienceScreenNow(const QString& stored, QScreen* current,
                           const QScreen* mirrored = nullptr);

} // namespace orvella
