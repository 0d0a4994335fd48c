#pragma once

#include "platform/null/nullhotkey.h"
#include "platform/null/nullscreengrabber.h"
#include "platform/platform.h"

namespace orvella {

class NullPlatform final : public Platform {
public:
    QString name() const override { return QStringLiteral("null"); }
    void setTaskbarButtonShown(QWindow&, bool) override {}
    std::unique_ptr<ScreenGrabber> createScreenGrabber() override {
        return std::make_unique<NullScreenGrabber>();
    }
    std::unique_ptr<GlobalHotKey> createGlobalHotKey() override {
        return std::make_unique<NullHotKey>();
    }
};

} // namespace orvella
