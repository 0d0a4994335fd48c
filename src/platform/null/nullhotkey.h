#pragma once

#include "platform/globalhotkey.h"

namespace orvella {

// Without a window system no combination can be taken, so no press ever arrives.
class NullHotKey final : public GlobalHotKey {
public:
    bool grab(QKeyCombination) override { return false; }
    void release() override {}
    QString route() const override {
        return QStringLiteral("This desktop lends no shortcut key to programs; bind “orvella "
                              "--capture” in its keyboard settings instead.");
    }
};

} // namespace orvella
