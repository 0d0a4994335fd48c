#pragma once

#include "platform/screengrabber.h"
#include "platform/x11/damagetracker.h"
#include "platform/x11/shmimagereader.h"

#include <memory>

namespace orvella {

// Reads the root window, which holds every monitor, over a connection of its own.
class X11ScreenGrabber final : public ScreenGrabber {
public:
    explicit X11ScreenGrabber(
        x11::ShmImageReader::Transfer transfer = x11::ShmImageReader::Transfer::SharedMemory);

    bool grab(const QRect& area, const QRect& shown, QImage& frame) override;
    std::optional<QRegion> takeChanges() override;
    bool watchChanges(std::function<void()> wake) override;

private:
    x11::ShmImageReader m_reader;
    // Made at the first question about changes, so that a grabber that is never asked costs
    // the server nothing.
    std::unique_ptr<x11::DamageTracker> m_damage;
    // Whether the server told of anything since the changes were last asked for: the damage
    // becoming non-empty again, or an error.
    bool m_told = false;
};

} // namespace orvella
