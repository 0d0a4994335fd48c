#pragma once

#include <QString>

namespace orvella {

struct PlatformChoice {
    bool native = true; // the build's window-system back end, else the null one
    QString problem;    // a value of ORVELLA_PLATFORM that names no back end, said plainly
};

// What a value of ORVELLA_PLATFORM asks for: empty for the build's own back end, "null" for the
// null one, or the build's back end by `nativeName`. Anything else is reported, and the build's
// own back end serves.
PlatformChoice choosePlatform(const QString& requested, const QString& nativeName);

} // namespace orvella
