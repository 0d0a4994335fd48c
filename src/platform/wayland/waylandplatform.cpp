#include "platform/wayland/waylandplatform.h"

#include "platform/logicalpointer.h"
#include "platform/null/nullhotkey.h"
#include "platform/wayland/portalscreengrabber.h"
#include "platform/wayland/swayhotkey.h"

#include <QGuiApplication>

namespace orvella {

std::unique_ptr<Platform> createWaylandPlatform(bool forced) {
    if (!forced && !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    return std::make_unique<wayland::WaylandPlatform>();
}

namespace wayland {

QPoint WaylandPlatform::pointerPosition() {
    return logicalPointerInDevicePixels();
}

std::unique_ptr<ScreenGrabber> WaylandPlatform::createScreenGrabber() {
    return std::make_unique<PortalScreenGrabber>();
}

std::unique_ptr<GlobalHotKey> WaylandPlatform::createGlobalHotKey() {
    if (!SwayIpc::socketPath().isEmpty())
        return std::make_unique<SwayHotKey>();
    return std::make_unique<NullHotKey>();
}

} // namespace wayland
} // namespace orvella
