#pragma once

#include "platform/windowcapture.h"

#include <QPoint>
#include <QString>
#include <memory>
#include <vector>

class QScreen;
class QWindow;

namespace orvella {

class GlobalHotKey;
class ScreenGrabber;

// What the program needs from the window system beyond Qt. One implementation per window
// system lives in its own folder; the null one does nothing and lets the program run headless.
class Platform {
public:
    virtual ~Platform() = default;

    virtual QString name() const = 0;

    // Whether the window has a button on the desktop's task bar. Call it while the window is
    // hidden; a window manager reads the flag when the window is mapped.
    virtual void setTaskbarButtonShown(QWindow& window, bool shown) = 0;

    // The shown top-level windows, front to back.
    virtual std::vector<TopLevelWindow> topLevelWindows() = 0;
    // Why one application's window cannot be mirrored on this desktop, said for the operator;
    // empty where it can.
    virtual QString windowCaptureProblem() { return {}; }
    // Starts capturing one window; null when the window system cannot capture windows.
    virtual std::unique_ptr<WindowCapture> captureWindow(WindowHandle window,
                                                         WindowCaptureMode mode) = 0;
    // Whether the operator picks the window to mirror in the desktop's own chooser, which then
    // replaces this program's list of windows (see captureChosenWindow).
    virtual bool desktopChoosesWindow() { return false; }
    // Shows the desktop's window chooser and starts capturing the window the operator picks
    // there. Null, with what went wrong said for the operator in `problem`, when the operator
    // cancelled or the desktop refused; always null where the desktop has no such chooser.
    virtual std::unique_ptr<WindowCapture> captureChosenWindow(WindowCaptureMode mode,
                                                               QString& problem) {
        Q_UNUSED(mode)
        problem = QStringLiteral("This desktop has no chooser of windows to share.");
        return nullptr;
    }
    // Whether the clipboard's owner answers within the time, so that reading the clipboard
    // will not wait for a program that hangs. True when there is nothing to wait for.
    virtual bool clipboardAnswers(int timeoutMs) = 0;
    // The pointer's position on the screen in device pixels, exact to the pixel.
    virtual QPoint pointerPosition() = 0;
    // A reader of the screen's pixels with its own resources, made when a source starts.
    virtual std::unique_ptr<ScreenGrabber> createScreenGrabber() = 0;
    // The screen the desktop source mirrors where the desktop chooses it (known once a screen
    // grabber is prepared); null where the primary screen is the mirrored one.
    virtual QScreen* mirroredScreen() { return nullptr; }

    // A system-wide hot key that holds nothing until it grabs a combination.
    virtual std::unique_ptr<GlobalHotKey> createGlobalHotKey() = 0;
};

// The back end for the running Qt platform; ORVELLA_PLATFORM=null forces the null one.
std::unique_ptr<Platform> createPlatform();

} // namespace orvella
