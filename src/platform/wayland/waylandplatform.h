#pragma once

#include "platform/platform.h"

namespace orvella::wayland {

// The program on a Wayland desktop: the screen through the desktop's ScreenCast portal, the hot
// key through sway's IPC where sway runs. A client there sees no other client's windows, so the
// window list is empty.
class WaylandPlatform final : public Platform {
public:
    QString name() const override { return QStringLiteral("wayland"); }
    void setTaskbarButtonShown(QWindow&, bool) override {}
    std::vector<TopLevelWindow> topLevelWindows() override { return {}; }
    QString windowCaptureProblem() override;
    std::unique_ptr<WindowCapture> captureWindow(WindowHandle, WindowCaptureMode) override {
        return nullptr;
    }
    bool clipboardAnswers(int) override { return true; }
    QPoint pointerPosition() override;
    std::unique_ptr<ScreenGrabber> createScreenGrabber() override;
    // The output the portal shares: the screen with the stream's size in device pixels, at the
    // stream's position where more than one has that size.
    QScreen* mirroredScreen() override;
    std::unique_ptr<GlobalHotKey> createGlobalHotKey() override;

private:
    // Where the output shared last lies and its size in pixels; empty before a share.
    QRect m_sharedArea;
};

} // namespace orvella::wayland
