#pragma once

#include "platform/windowcapture.h"

#include <memory>

namespace orvella::wayland {

class PipeWireStream;
class ScreenCastPortal;

// One application window as the desktop shares it through its ScreenCast portal: the operator
// picks it in the desktop's own chooser, and its pictures come over PipeWire when it changes.
// The desktop gives the window's own picture, so both capture modes show that.
class PortalWindowCapture final : public WindowCapture {
public:
    PortalWindowCapture();
    ~PortalWindowCapture() override;

    // Shows the desktop's chooser and starts the share of the window picked there. Returns what
    // went wrong, said for the operator; empty on success.
    QString start();
    // The newest picture; a null image before the first, and once the share has ended (the
    // window closed).
    QImage grab() override;
    QRegion changed() const override { return m_changed; }

private:
    std::unique_ptr<ScreenCastPortal> m_portal;
    std::unique_ptr<PipeWireStream> m_stream;
    quint64 m_count = 0;
    QRegion m_changed;
};

} // namespace orvella::wayland
