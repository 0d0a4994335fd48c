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
    // name has to agree, and the maker and model too where they were known.
    bool matches(const ScreenIdentity& other) const;
};

// One line for a screen in the options window: name, maker and model, serial, size and place.
QString screenDescription(const QScreen& screen);

// The screen among `screens` that `stored` (settings file text) names, or null.
QScreen* storedScreen(const QList<QScreen*>& screens, const QString& stored);

// The audience display when the program starts: the stored screen when it is present and not the
// primary, otherwise the first screen that is not the primary; null with a single screen.
QScreen* audienceScreenAtStart(const QString& stored);

// The audience display after the screens changed, for a window that now covers `current`
// (null when it covers none): a stored choice that is absent gives none, since the window must
// not go to another projector; without a choice the current screen is kept while it is still a
// secondary one, else the first screen that is not the primary.
QScreen* audienceScreenNow(const QString& stored, QScreen* current);

} // namespace orvella
