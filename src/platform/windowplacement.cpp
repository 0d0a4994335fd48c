/*
 * Decides window self-placement from Qt's platform plugin name alone.
 */
#include "platform/windowplacement.h"

#include <QGuiApplication>

namespace orvella {

bool windowsPlaceThemselves() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace orvella
