/*
 * Declares the platform for an X11 session, created by createX11Platform; its operations reach the
 * X server through xcb, and window capture, screen grabbing and the hot key are handed to separate
 * classes.
 */
#pragma once

#include "platform/platform.h"

namespace orvella {

class X11Platform final : public Platform {
public:
    QString name() const override { return QStringLiteral("x11"); }
    void setTaskbarButtonShown(QWindow& window, bool shown) override;
    std::vector<TopLevelWindow> topLevelWindows() override;
    std::unique_ptr<WindowCapture> captureWindow(WindowHandle window,
                                                 WindowCaptureMode mode) override;
    bool clipboardAnswers(int timeoutMs) override;
    QPoint pointerPosition() override;
    std::unique_ptr<ScreenGrabber> createScreenGrabber() override;
    std::unique_ptr<GlobalHotKey> createGlobalHotKey() override;
};

} // namespace orvella
