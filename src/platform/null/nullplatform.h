#pragma once

#include "platform/platform.h"

namespace orvella {

class NullPlatform final : public Platform {
public:
    QString name() const override { return QStringLiteral("null"); }
    void setTaskbarButtonShown(QWindow&, bool) override {}
};

} // namespace orvella
