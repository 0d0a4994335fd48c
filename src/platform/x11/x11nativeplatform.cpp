/*
 * Creates the X11 platform when Qt runs on its xcb backend, or whenever forced is set.
 */
#include "platform/x11/x11platform.h"

#include <QGuiApplication>

namespace orvella {

std::unique_ptr<Platform> createX11Platform(bool forced) {
    if (!forced && QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    return std::make_unique<X11Platform>();
}

} // namespace orvella
