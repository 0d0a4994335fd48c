#include "platform/nativeplatform.h"
#include "platform/x11/x11platform.h"

#include <QGuiApplication>

namespace orvella {

QString nativePlatformName() {
    return QStringLiteral("x11");
}

std::unique_ptr<Platform> createNativePlatform() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    return std::make_unique<X11Platform>();
}

} // namespace orvella
