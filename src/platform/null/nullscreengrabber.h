#pragma once

#include "platform/screengrabber.h"

namespace orvella {

// Without a window system there is no screen to read: every frame fails.
class NullScreenGrabber final : public ScreenGrabber {
public:
    bool grab(const QRect&, const QRect&, QImage&) override { return false; }
};

} // namespace orvella
