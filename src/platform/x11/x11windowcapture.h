#pragma once

#include "platform/windowcapture.h"
#include "platform/x11/damagetracker.h"
#include "platform/x11/shmimagereader.h"

#include <QSize>
#include <memory>
#include <optional>

namespace orvella::x11 {

// Captures one window on the connection of its own image reader. "Self": the window's top-level
// frame is redirected with X Composite for as long as the object lives, and its pixmap is read, so
// covered parts come out whole. "Area": the root window's pixels over the frame's rectangle.
// Both follow the changes of what they read with X DAMAGE where the server has it: while the
// window only draws, the damage events say what to read and a grab asks nothing else.
class X11WindowCapture final : public WindowCapture {
public:
    X11WindowCapture(xcb_window_t window, WindowCaptureMode mode);
    ~X11WindowCapture() override;

    X11WindowCapture(const X11WindowCapture&) = delete;
    X11WindowCapture& operator=(const X11WindowCapture&) = delete;

    QImage grab() override;
    QRegion changed() const override { return m_changed; }
    bool watchChanges(std::function<void()> wake) override;

private:
    // What a tick learns of the window's frame before it reads pixels.
    struct FrameState {
        xcb_window_t frame = XCB_WINDOW_NONE; // none when the window is gone
        bool viewable = false;
        QRect rect; // with the border, in root coordinates
        int border = 0;
        std::optional<QRegion> changes; // of the drawable followed, when known
    };
    FrameState askFrame();
    xcb_window_t topLevelFrame();
    std::optional<QImage> grabFollowed();
    QImage grabSelf();
    QImage grabArea();
    void receive(const xcb_generic_event_t& event);
    void watch(xcb_window_t frame);
    void redirect(xcb_window_t frame);
    void releasePixmap();
    void releaseRedirect();

    QImage read(xcb_drawable_t drawable, QRect rect, const std::optional<QRegion>& changes);
    QImage readWhole(xcb_drawable_t drawable, QRect rect);
    QImage lost();
    xcb_connection_t* connection() const { return m_reader.connection(); }

    ShmImageReader m_reader;
    xcb_window_t m_window;
    WindowCaptureMode m_mode;
    bool m_composite = false;
    xcb_window_t m_redirected = XCB_WINDOW_NONE;
    xcb_window_t m_followed = XCB_WINDOW_NONE; // the frame window redirect() set up
    xcb_window_t m_topLevel = XCB_WINDOW_NONE; // the frame window found last

    xcb_pixmap_t m_pixmap = XCB_PIXMAP_NONE;
    QSize m_pixmapSize;
    QPoint m_pixmapOrigin; // the window's origin in its pixmap: inside the border
    bool m_pixmapStale = true;
    // The changes of the redirected frame ("Self") or of the root window ("Area").
    std::unique_ptr<DamageTracker> m_damage;
    xcb_window_t m_watched = XCB_WINDOW_NONE; // the frame window whose structure events come
    // Whether what the last grab asked still holds: no event since told of anything but
    // changed pixels, which are gathered here (in the followed drawable's coordinates).
    bool m_known = false;
    QRegion m_damaged;
    // The picture, what it shows of the drawable read and the part the last grab changed.
    QImage m_frame;
    QRect m_asked;
    QRect m_frameArea;
    QRegion m_changed;
    // The buffer of an earlier picture, written instead of one that is handed out, and where it
    // differs from the picture.
    QImage m_spare;
    QRegion m_spareBehind;
};

} // namespace orvella::x11
