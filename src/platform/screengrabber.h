#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <optional>

namespace orvella {

// Reads the screen's pixels for the desktop source.
class ScreenGrabber {
public:
    virtual ~ScreenGrabber() = default;

    // Puts the screen at `area` (root window coordinates) into `frame`, which takes the area's
    // size in 32-bit RGB (an empty area gives a null frame). Whatever lies outside `shown` is
    // black. To spare a copy, the frame may be the grabber's own memory, which the next grab
    // writes over: copy what must stay. Returns false when the frame could not be read; `frame`
    // then holds no useful picture.
    virtual bool grab(const QRect& area, const QRect& shown, QImage& frame) = 0;

    // The parts of the screen (root window coordinates) whose pixels changed since the last
    // call; the first call reports everything. None when this grabber does not follow changes:
    // then every frame has to be read whole.
    virtual std::optional<QRegion> takeChanges() = 0;
};

} // namespace orvella
