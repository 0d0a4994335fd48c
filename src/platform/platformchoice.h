#pragma once

#include <QString>
#include <QStringList>

namespace orvella {

struct PlatformChoice {
    bool native = true; // a window-system back end of the build, else the null one
    QString backEnd;    // the window-system back end asked for by name; empty: the one for Qt's
    QString problem;    // a value of ORVELLA_PLATFORM that names no back end, said plainly
};

// What a value of ORVELLA_PLATFORM asks for: empty for the build's back end that suits the
// window system Qt runs on, "null" for the null one, or one of the build's back ends by one of
// `nativeNames`. Anything else is reported, and the build's own back end serves.
PlatformChoice choosePlatform(const QString& requested, const QStringList& nativeNames);

} // namespace orvella
