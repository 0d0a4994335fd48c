#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <functional>
#include <optional>

namespace orvella {

// Reads the screen's pixels for the desktop source.
class ScreenGrabber {
public:
    virtual ~ScreenGrabber() = default;

    // Makes the screen readable before a source grabs it, asking the desktop where it must (its
    // chooser of what to share may wait for the operator). `restoreToken` is what the desktop
    // gave to share the same screen again without asking; it is read and replaced. Returns what
    // went wrong, said for the operator; empty when frames can be read. Harmless when ready.
    virtual QString prepare(QString& restoreToken) {
        Q_UNUSED(restoreToken)
        return {};
    }

    // Puts the screen at `area` (root window coordinates) into `frame`, which takes the area's
    // size in 32-bit RGB (an empty area gives a null frame). Whatever lies outside `shown` is
    // black. To spare a copy, the frame may be the grabber's own memory, which no later grab
    // writes over while the frame holds it. Returns false when the frame could not be read;
    // `frame` then holds no useful picture.
    virtual bool grab(const QRect& area, const QRect& shown, QImage& frame) = 0;

    // Waits until the pixels read show a change made on the screen just now, or `timeoutMs`
    // pass: where the desktop hands the screen out in frames some time after it changed. At once
    // where the pixels are read from the screen itself.
    virtual void waitForRepaint(int timeoutMs) { Q_UNUSED(timeoutMs) }

    // How the frames carry the pointer: not at all, drawn in by the desktop, or its position
    // told beside them.
    enum class FramePointer { None, Drawn, Told };
    virtual FramePointer framePointer() const { return FramePointer::None; }
    // Where the frames tell the pointer is, in the coordinates of `shown` (see grab); nothing
    // while it is off the screen, or where the frames do not tell it.
    virtual std::optional<QPoint> toldPointer(const QRect& shown) const {
        Q_UNUSED(shown)
        return std::nullopt;
    }

    // The parts of the screen (root window coordinates) whose pixels changed since the last
    // call; the first call reports everything. None when this grabber cannot tell which parts
    // changed: then the frame has to be read whole.
    virtual std::optional<QRegion> takeChanges() = 0;
    // Calls `wake` once, from the event loop, when the screen may have changed since the last
    // takeChanges(). False where this grabber cannot tell, or when a change came already.
    virtual bool watchChanges(std::function<void()> wake) {
        Q_UNUSED(wake)
        return false;
    }
};

} // namespace orvella
