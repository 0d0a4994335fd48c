/*
 * Creates the Wayland backend and wires its parts to the desktop's portals. Window capture starts
 * a portal capture and passes its failure text back through `problem`. The screen grabber shares
 * m_shared with mirroredScreen(). The hot key prefers sway's IPC, then the GlobalShortcuts portal,
 * then a hot key that does nothing.
 */
#include "platform/wayland/waylandplatform.h"

#include "platform/logicalpointer.h"
#include "platform/null/nullhotkey.h"
#include "platform/wayland/portalhotkey.h"
#include "platform/wayland/portalscreengrabber.h"
#include "platform/wayland/portalwindowcapture.h"
#include "platform/wayland/screencastportal.h"
#include "platform/wayland/swayhotkey.h"

#include <QGuiApplication>

namespace orvella {

std::unique_ptr<Platform> createWaylandPlatform(bool forced) {
    // Unless forced, it is used only under a Qt platform plugin whose name starts with "wayland";
    // nullptr lets the caller fall back to another platform.
    if (!forced && !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    return std::make_unique<wayland::WaylandPlatform>();
}

namespace wayland {

QString WaylandPlatform::windowCaptureProblem() {
    // A desktop whose portal offers outputs only may still answer a request for a window with a
    // whole output, which must not be mirrored as if it were the window.
    if (!desktopChoosesWindow())
        return QStringLiteral("This desktop shares whole screens only, not single application "
                              "windows, so Single Application is not available here. Choose "
                              "Part of Desktop over the window instead.");
    // An empty string means window capture is available.
    return {};
}

bool WaylandPlatform::desktopChoosesWindow() {
    // A bit test of the portal's offered source types against WindowSource.
    return ScreenCastPortal::availableSourceTypes() & WindowSource;
}

std::unique_ptr<WindowCapture> WaylandPlatform::captureChosenWindow(WindowCaptureMode,
                                                                    QString& problem) {
    auto capture = std::make_unique<PortalWindowCapture>();
    // start() reports failure as a non-empty message; the capture is then destroyed, and the
    // caller gets the message and a null pointer.
    problem = capture->start();
    if (!problem.isEmpty())
        return nullptr;
    return capture;
}

QPoint WaylandPlatform::pointerPosition() {
    return logicalPointerInDevicePixels();
}

std::unique_ptr<ScreenGrabber> WaylandPlatform::createScreenGrabber() {
    // The grabber is built from m_shared, which mirroredScreen() also reads.
    return std::make_unique<PortalScreenGrabber>(m_shared);
}

std::unique_ptr<GlobalHotKey> WaylandPlatform::createGlobalHotKey() {
    // Whenever SWAYSOCK is set, sway wins, even where the portal offers shortcuts.
    if (!SwayIpc::socketPath().isEmpty())
        return std::make_unique<SwayHotKey>();
    if (PortalHotKey::offered())
        return std::make_unique<PortalHotKey>();
    return std::make_unique<NullHotKey>();
}

} // namespace wayland
} // namespace orvella
