#include "platform/x11/x11windowcapture.h"

#include "platform/x11/plainimageread.h"
#include "platform/x11/xcbatoms.h"

#include <xcb/composite.h>

namespace orvella::x11 {

namespace {

// Frees an error that a checked request produced; true when there was none.
bool succeeded(xcb_connection_t* c, xcb_void_cookie_t cookie) {
    xcb_generic_error_t* error = xcb_request_check(c, cookie);
    std::free(error);
    return error == nullptr;
}

bool viewable(xcb_connection_t* c, xcb_window_t w) {
    xcb_generic_error_t* error = nullptr;
    const auto attributes =
        takeReply(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), &error));
    std::free(error);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

} // namespace

X11WindowCapture::X11WindowCapture(xcb_window_t window, WindowCaptureMode mode)
    : m_window(window), m_mode(mode) {
    xcb_connection_t* c = m_x.get();
    if (!c || mode != WindowCaptureMode::Self)
        return;
    // The extension's version must be asked before it is used.
    const auto version = takeReply(
        xcb_composite_query_version_reply(c, xcb_composite_query_version(c, 0, 4), nullptr));
    m_composite = version && (version->major_version > 0 || version->minor_version >= 2);
}

X11WindowCapture::~X11WindowCapture() {
    releasePixmap();
    releaseRedirect();
    if (m_x.get())
        xcb_flush(m_x.get());
}

QImage X11WindowCapture::grab() {
    if (!m_x.get())
        return {};
    return m_mode == WindowCaptureMode::Self ? grabSelf() : grabArea();
}

// The ancestor of the window that is a child of the root: the window manager's frame, or the
// window itself without a manager.
xcb_window_t X11WindowCapture::topLevelFrame() {
    xcb_connection_t* c = m_x.get();
    xcb_window_t w = m_window;
    for (int depth = 0; depth < 16; ++depth) {
        xcb_generic_error_t* error = nullptr;
        const auto tree = takeReply(xcb_query_tree_reply(c, xcb_query_tree(c, w), &error));
        std::free(error);
        if (!tree)
            return XCB_WINDOW_NONE;
        if (tree->parent == m_x.root() || tree->parent == XCB_WINDOW_NONE)
            return w;
        w = tree->parent;
    }
    return XCB_WINDOW_NONE;
}

// A new pixmap stands for the window after it was mapped again or changed size.
void X11WindowCapture::readEvents() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_x.get())) {
        switch (event->response_type & ~0x80) {
        case XCB_MAP_NOTIFY:
        case XCB_UNMAP_NOTIFY:
        case XCB_DESTROY_NOTIFY:
            m_pixmapStale = true;
            break;
        case XCB_CONFIGURE_NOTIFY: {
            const auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event);
            const int border = 2 * configure->border_width;
            if (QSize(configure->width + border, configure->height + border) != m_pixmapSize)
                m_pixmapStale = true;
            break;
        }
        default:
            break;
        }
        std::free(event);
    }
}

void X11WindowCapture::redirect(xcb_window_t frame) {
    xcb_connection_t* c = m_x.get();
    releasePixmap();
    releaseRedirect();
    // A compositing manager may hold the window redirected already; its pixmap can be named
    // all the same, so a refused redirection is not an end.
    if (succeeded(
            c, xcb_composite_redirect_window_checked(c, frame, XCB_COMPOSITE_REDIRECT_AUTOMATIC)))
        m_redirected = frame;
    const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, frame, XCB_CW_EVENT_MASK, &events);
    m_pixmapStale = true;
}

void X11WindowCapture::releasePixmap() {
    if (m_pixmap != XCB_PIXMAP_NONE)
        xcb_free_pixmap(m_x.get(), m_pixmap);
    m_pixmap = XCB_PIXMAP_NONE;
    m_pixmapSize = {};
}

void X11WindowCapture::releaseRedirect() {
    if (m_redirected != XCB_WINDOW_NONE)
        xcb_composite_unredirect_window(m_x.get(), m_redirected, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
    m_redirected = XCB_WINDOW_NONE;
}

QImage X11WindowCapture::grabSelf() {
    xcb_connection_t* c = m_x.get();
    if (!m_composite)
        return {};
    const xcb_window_t frame = topLevelFrame();
    if (frame == XCB_WINDOW_NONE) {
        releasePixmap();
        releaseRedirect();
        m_x.discardEvents();
        return {};
    }
    if (frame != m_redirected)
        redirect(frame);
    readEvents();
    // A minimised or hidden window has no pixmap.
    if (!viewable(c, frame)) {
        releasePixmap();
        return {};
    }
    if (m_pixmapStale || m_pixmap == XCB_PIXMAP_NONE) {
        releasePixmap();
        const xcb_pixmap_t pixmap = xcb_generate_id(c);
        if (!succeeded(c, xcb_composite_name_window_pixmap_checked(c, frame, pixmap)))
            return {};
        m_pixmap = pixmap;
        xcb_generic_error_t* error = nullptr;
        const auto geometry =
            takeReply(xcb_get_geometry_reply(c, xcb_get_geometry(c, pixmap), &error));
        std::free(error);
        if (!geometry) {
            releasePixmap();
            return {};
        }
        m_pixmapSize = QSize(geometry->width, geometry->height);
        m_pixmapStale = false;
    }
    QImage image = readDrawablePlain(c, m_pixmap, QRect(QPoint(0, 0), m_pixmapSize));
    if (image.isNull())
        m_pixmapStale = true;
    return image;
}

QImage X11WindowCapture::grabArea() {
    xcb_connection_t* c = m_x.get();
    const xcb_window_t frame = topLevelFrame();
    if (frame == XCB_WINDOW_NONE || !viewable(c, frame)) {
        m_x.discardEvents();
        return {};
    }
    xcb_generic_error_t* error = nullptr;
    const auto geometry = takeReply(xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), &error));
    std::free(error);
    if (!geometry)
        return {};
    // A child of the root: its position is the outer corner of its border, in root
    // coordinates.
    const int border = geometry->border_width;
    const QRect outer(geometry->x, geometry->y, geometry->width + 2 * border,
                      geometry->height + 2 * border);
    return readDrawablePlain(c, m_x.root(), outer.intersected(QRect(QPoint(0, 0), m_x.rootSize())));
}

} // namespace orvella::x11
