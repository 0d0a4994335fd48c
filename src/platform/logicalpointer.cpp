#include "platform/logicalpointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace orvella {

QPoint logicalPointerInDevicePixels() {
    // Screens keep their device-pixel origin; within a screen, logical pixels are scaled.
    const QPoint logical = QCursor::pos();
    const QScreen* screen = QGuiApplication::screenAt(logical);
    if (!screen)
        return logical;
    const QPoint origin = screen->geometry().topLeft();
    return origin + (logical - origin) * screen->devicePixelRatio();
}

} // namespace orvella
