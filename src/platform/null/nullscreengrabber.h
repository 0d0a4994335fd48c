#pragma once

#include "platform/screengrabber.h"

namespace orvella {

// Without a window system there is no screen to read: every frame fails.
class NullScreenGrabber final : public ScreenGrabber {
public:
    bool grab(const QRect&, const QRect&, QImage&) override { return false; }
    // Nothing follows the changes: each frame is a whole one.
    std::optional<QRegion> takeChanges() override { return std::nullopt; }
};

} // namespace orvella
