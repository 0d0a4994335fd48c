#pragma once

#include "platform/screengrabber.h"
#include "platform/x11/shmimagereader.h"

namespace orvella {

// Reads the root window, which holds every monitor, over a connection of its own.
class X11ScreenGrabber final : public ScreenGrabber {
public:
    explicit X11ScreenGrabber(
        x11::ShmImageReader::Transfer transfer = x11::ShmImageReader::Transfer::SharedMemory);

    bool grab(const QRect& area, const QRect& shown, QImage& frame) override;

private:
    x11::ShmImageReader m_reader;
};

} // namespace orvella
