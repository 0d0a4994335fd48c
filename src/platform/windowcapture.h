#pragma once

#include <QImage>
#include <QRegion>
#include <QString>
#include <QtGlobal>
#include <functional>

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
    // shown or cannot be read. Where the window system tells what changed, the picture is
    // updated in place and only the changed parts are read; an image handed out earlier keeps
    // what it showed.
    virtual QImage grab() = 0;
    // The part of the picture that the last grab changed from the picture of the grab before:
    // all of it when that was read whole (the first grab, after a resize or a remap).
    virtual QRegion changed() const = 0;
    // Calls `wake` once, from the event loop, when the window may have changed since the last
    // grab: its pixels, place, size or life. False where this capture cannot tell, or when the
    // next grab has something to read already.
    virtual bool watchChanges(std::function<void()> wake) {
        Q_UNUSED(wake)
        return false;
    }
};

} // namespace orvella
