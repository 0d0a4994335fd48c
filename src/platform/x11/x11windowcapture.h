#pragma once

#include "platform/windowcapture.h"
#include "platform/x11/shmimagereader.h"

#include <QSize>

namespace orvella::x11 {

// Captures one window on the connection of its own image reader. "Self": the window's top-level
// frame is redirected with X Composite for as long as the object lives, and its pixmap is read, so
// covered parts come out whole. "Area": the root window's pixels over the frame's rectangle.
class X11WindowCapture final : public WindowCapture {
public:
    X11WindowCapture(xcb_window_t window, WindowCaptureMode mode);
    ~X11WindowCapture() override;

    X11WindowCapture(const X11WindowCapture&) = delete;
    X11WindowCapture& operator=(const X11WindowCapture&) = delete;

    QImage grab() override;

private:
    xcb_window_t topLevelFrame();
    QImage grabSelf();
    QImage grabArea();
    void readEvents();
    void redirect(xcb_window_t frame);
    void releasePixmap();
    void releaseRedirect();

    QImage read(xcb_drawable_t drawable, QRect rect);
    xcb_connection_t* connection() const { return m_reader.connection(); }

    ShmImageReader m_reader;
    xcb_window_t m_window;
    WindowCaptureMode m_mode;
    bool m_composite = false;
    xcb_window_t m_redirected = XCB_WINDOW_NONE;
    xcb_pixmap_t m_pixmap = XCB_PIXMAP_NONE;
    QSize m_pixmapSize;
    bool m_pixmapStale = true;
};

} // namespace orvella::x11
