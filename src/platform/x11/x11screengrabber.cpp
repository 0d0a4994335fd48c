#include "platform/x11/x11screengrabber.h"

#include <cstring>

namespace orvella {

X11ScreenGrabber::X11ScreenGrabber(x11::ShmImageReader::Transfer transfer) : m_reader(transfer) {}

bool X11ScreenGrabber::grab(const QRect& area, const QRect& shown, QImage& frame) {
    if (area.isEmpty()) {
        frame = QImage();
        return true;
    }
    // Writing into a buffer that another image still shares would copy it first.
    if (frame.size() != area.size() || frame.format() != QImage::Format_RGB32 ||
        !frame.isDetached())
        frame = QImage(area.size(), QImage::Format_RGB32);
    if (frame.isNull())
        return false;

    const QRect wanted = area.intersected(shown);
    const auto pixels = wanted.isEmpty() ? std::optional<x11::DrawablePixels>(x11::DrawablePixels{})
                                         : m_reader.read(m_reader.root(), wanted);
    if (!pixels)
        return false;
    if (pixels->area != area)
        frame.fill(Qt::black);
    if (pixels->image.isNull())
        return true;

    const QPoint at = pixels->area.topLeft() - area.topLeft();
    const auto bytes = static_cast<std::size_t>(pixels->area.width()) * 4;
    for (int y = 0; y < pixels->area.height(); ++y)
        std::memcpy(frame.scanLine(at.y() + y) + static_cast<std::ptrdiff_t>(at.x()) * 4,
                    pixels->image.constScanLine(y), bytes);
    return true;
}

} // namespace orvella
