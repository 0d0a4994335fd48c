#include "platform/x11/x11screengrabber.h"

#include <QPainter>

namespace orvella {

X11ScreenGrabber::X11ScreenGrabber(x11::ShmImageReader::Transfer transfer) : m_reader(transfer) {
    m_reader.setEventReceiver([this](const xcb_generic_event_t&) { m_told = true; });
}

bool X11ScreenGrabber::grab(const QRect& area, const QRect& shown, QImage& frame) {
    if (area.isEmpty()) {
        frame = QImage();
        return true;
    }
    const QRect wanted = area.intersected(shown);
    const auto pixels = wanted.isEmpty() ? std::optional<x11::DrawablePixels>(x11::DrawablePixels{})
                                         : m_reader.read(m_reader.root(), wanted);
    if (!pixels)
        return false;
    // The common case, all of the area on screen: the frame is the reader's memory itself.
    if (pixels->area == area && pixels->image.format() == QImage::Format_RGB32) {
        frame = pixels->image;
        return true;
    }

    // Writing into a buffer that another image shares would copy it first, and the reader's
    // memory is both source and destination when the last frame was that memory.
    if (frame.size() != area.size() || frame.format() != QImage::Format_RGB32 ||
        !frame.isDetached() || frame.constBits() == pixels->image.constBits())
        frame = QImage(area.size(), QImage::Format_RGB32);
    if (frame.isNull())
        return false;
    frame.fill(Qt::black);
    if (pixels->image.isNull())
        return true;
    QPainter painter(&frame);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(pixels->area.topLeft() - area.topLeft(), pixels->image);
    return true;
}

std::optional<QRegion> X11ScreenGrabber::takeChanges() {
    // What the server told so far is in the answer.
    m_reader.receiveEvents();
    m_told = false;
    if (!m_damage) {
        m_damage = std::make_unique<x11::DamageTracker>(m_reader.connection(), m_reader.root());
        if (m_damage->isFollowing())
            return QRegion(0, 0, 0x7fff, 0x7fff);
    }
    return m_damage->take();
}

bool X11ScreenGrabber::watchChanges(std::function<void()> wake) {
    if (!m_damage || !m_damage->isFollowing())
        return false;
    m_reader.receiveEvents();
    return !m_told && m_reader.wakeOnEvent(std::move(wake));
}

} // namespace orvella
