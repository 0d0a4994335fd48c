#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>

namespace orvella {

// A top-level window as the window system names it.
using WindowHandle = quint64;

struct TopLevelWindow {
    WindowHandle handle = 0;
    QString className; // empty when the window has none
    QString title;     // empty when the window has none
    qint64 pid = 0;    // 0 when the window does not say
    // The session's desktop or a panel (task bar, dock): part of the desktop, not an
    // application window.
    bool desktopOrPanel = false;
};

enum class WindowCaptureMode {
    Area = 1, // the screen's pixels over the window's rectangle, whatever covers it
    Self = 2, // the window's own picture, also where other windows cover it
};

// One window captured frame after frame. What the capture holds on the window system (for
// example a redirection of the window) lasts as long as the object.
class WindowCapture {
public:
    virtual ~WindowCapture() = default;
    // The window's picture now, frame included; a null image when the window is gone, not
    // shown or cannot be read.
    virtual QImage grab() = 0;
};

} // namespace orvella
