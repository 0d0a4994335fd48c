#include "platform/null/nullplatform.h"
#include "platform/platform.h"
#include "platform/x11/x11platform.h"

#include <QGuiApplication>

namespace orvella {

std::unique_ptr<Platform> createPlatform() {
    if (qEnvironmentVariable("ORVELLA_PLATFORM") != QLatin1String("null") &&
        QGuiApplication::platformName() == QLatin1String("xcb"))
        return std::make_unique<X11Platform>();
    return std::make_unique<NullPlatform>();
}

} // namespace orvella
