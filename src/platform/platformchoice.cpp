#include "platform/platformchoice.h"

#include <QStringList>

namespace orvella {

PlatformChoice choosePlatform(const QString& requested, const QString& nativeName) {
    const QString null = QStringLiteral("null");
    if (requested.isEmpty() || (!nativeName.isEmpty() && requested == nativeName))
        return {};
    if (requested == null)
        return {false, {}};
    QStringList known{null};
    if (!nativeName.isEmpty())
        known << nativeName;
    return {true, QStringLiteral("orvella: ORVELLA_PLATFORM=%1 names no back end of this build; "
                                 "it knows %2. The default back end is used.\n")
                      .arg(requested, known.join(QStringLiteral(", ")))};
}

} // namespace orvella
