/*
 * Gathers the back end that createPlatform falls back to. Every window-system query here answers
 * empty or refuses, while the pointer still comes from Qt through logicalPointerInDevicePixels.
 */
#pragma once

#include "platform/logicalpointer.h"
#include "platform/null/nullhotkey.h"
#include "platform/null/nullscreengrabber.h"
#include "platform/platform.h"

namespace orvella {

class NullPlatform final : public Platform {
public:
    QString name() const override { return QStringLiteral("null"); }
    void setTaskbarButtonShown(QWindow&, bool) override {}
    std::vector<TopLevelWindow> topLevelWindows() override { return {}; }
    std::unique_ptr<WindowCapture> captureWindow(WindowHandle, WindowCaptureMode) override {
        return nullptr;
    }
    // True because there is no clipboard owner to wait for, so reading the clipboard cannot hang
    // on one.
    bool clipboardAnswers(int) override { return true; }
    QPoint pointerPosition() override { return logicalPointerInDevicePixels(); }
    std::unique_ptr<ScreenGrabber> createScreenGrabber() override {
        return std::make_unique<NullScreenGrabber>();
    }
    std::unique_ptr<GlobalHotKey> createGlobalHotKey() override {
        return std::make_unique<NullHotKey>();
    }
};

} // namespace orvella
