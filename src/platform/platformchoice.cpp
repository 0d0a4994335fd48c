/*
 * Turns an ORVELLA_PLATFORM value into a PlatformChoice by testing it in order: empty, then one of
 * the native names, then "null", and anything else is reported.
 */
#include "platform/platformchoice.h"

namespace orvella {

PlatformChoice choosePlatform(const QString& requested, const QStringList& nativeNames) {
    const QString null = QStringLiteral("null");
    if (requested.isEmpty())
        return {};
    if (nativeNames.contains(requested))
        return {true, requested, {}};
    // Tested after the native names, so a back end of the build that is itself called "null" would
    // be taken as native.
    if (requested == null)
        return {false, {}, {}};
    const QStringList known = QStringList{null} + nativeNames;
    return {true,
            {},
            QStringLiteral("orvella: ORVELLA_PLATFORM=%1 names no back end of this build; "
                           "it knows %2. The default back end is used.\n")
                .arg(requested, known.join(QStringLiteral(", ")))};
}

} // namespace orvella
