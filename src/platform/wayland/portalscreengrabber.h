#pragma once

#include "platform/screengrabber.h"

#include <memory>
#include <optional>

namespace orvella::wayland {

class PipeWireStream;
class ScreenCastPortal;
class SharedOutput;

// The screen as the desktop shares it through its ScreenCast portal: one output, chosen by the
// desktop (or the operator in its chooser), streamed over PipeWire. A frame comes only when the
// output changes, so each grab takes the newest one; before the first, the output is black.
class PortalScreenGrabber final : public ScreenGrabber {
public:
    // `shared` learns the shared output's place whenever a share starts and its size whenever
    // the stream's changes; it outlives the grabber.
    explicit PortalScreenGrabber(SharedOutput& shared);
    ~PortalScreenGrabber() override;

    QString prepare(QString& restoreToken) override;
    // `area` is taken relative to `shown`, which stands for the shared output.
    bool grab(const QRect& area, const QRect& shown, QImage& frame) override;
    // The stream brings whole frames: after one came since the last call, everything may have
    // changed, and without one nothing did.
    std::optional<QRegion> takeChanges() override;

    // Until the first frame after the call, and the frames that follow it closely.
    void waitForRepaint(int timeoutMs) override;
    FramePointer framePointer() const override;
    std::optional<QPoint> toldPointer(const QRect& shown) const override;

    // How many frames the stream brought so far.
    quint64 framesReceived() const;

private:
    SharedOutput& m_shared;
    std::unique_ptr<ScreenCastPortal> m_portal;
    std::unique_ptr<PipeWireStream> m_stream;
    // The frames counted at the last question about changes; none before the first.
    std::optional<quint64> m_asked;
};

} // namespace orvella::wayland
