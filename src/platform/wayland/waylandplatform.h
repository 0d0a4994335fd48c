#pragma once

#include "platform/platform.h"
#include "platform/wayland/sharedoutput.h"

namespace orvella::wayland {

// The program on a Wayland desktop: the screen through the desktop's ScreenCast portal, the hot
// key through sway's IPC where sway runs, else through the desktop's GlobalShortcuts portal where
// it has one. A client there sees no other client's windows, so the window list is empty: a window
// is shared through the portal too, where the desktop offers windows, picked in its own chooser.
class WaylandPlatform final : public Platform {
public:
    QString name() const override { return QStringLiteral("wayland"); }
    void setTaskbarButtonShown(QWindow&, bool) override {}
    std::vector<TopLevelWindow> topLevelWindows() override { return {}; }
    QString windowCaptureProblem() override;
    std::unique_ptr<WindowCapture> captureWindow(WindowHandle, WindowCaptureMode) override {
        return nullptr;
    }
    bool desktopChoosesWindow() override;
    std::unique_ptr<WindowCapture> captureChosenWindow(WindowCaptureMode mode,
                                                       QString& problem) override;
    bool clipboardAnswers(int) override { return true; }
    QPoint pointerPosition() override;
    std::unique_ptr<ScreenGrabber> createScreenGrabber() override;
    // The output the portal shares.
    QScreen* mirroredScreen() override { return m_shared.screen(); }
    std::unique_ptr<GlobalHotKey> createGlobalHotKey() override;

private:
    // The output shared last.
    SharedOutput m_shared;
};

} // namespace orvella::wayland
