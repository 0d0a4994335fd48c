#include "platform/x11/x11windowcapture.h"

#include "platform/changedrects.h"
#include "platform/framepatch.h"
#include "platform/x11/xcbatoms.h"

#include <xcb/composite.h>

#include <utility>

namespace orvella::x11 {

namespace {

// Frees an error that a checked request produced; true when there was none.
bool succeeded(xcb_connection_t* c, xcb_void_cookie_t cookie) {
    xcb_generic_error_t* error = xcb_request_check(c, cookie);
    std::free(error);
    return error == nullptr;
}

struct OuterGeometry {
    QRect rect;
    int border = 0;
};

// A child of the root's rectangle with its border, in root coordinates; empty when it is gone.
OuterGeometry outerGeometry(const xcb_get_geometry_reply_t* geometry) {
    if (!geometry)
        return {};
    // The position is the outer corner of the border.
    const int border = geometry->border_width;
    return {QRect(geometry->x, geometry->y, geometry->width + 2 * border,
                  geometry->height + 2 * border),
            border};
}

template <typename Cookie, typename Answer>
auto answerTo(xcb_connection_t* c, Answer answer, Cookie cookie) {
    xcb_generic_error_t* error = nullptr;
    auto reply = takeReply(answer(c, cookie, &error));
    std::free(error);
    return reply;
}

} // namespace

X11WindowCapture::X11WindowCapture(xcb_window_t window, WindowCaptureMode mode)
    : m_window(window), m_mode(mode) {
    xcb_connection_t* c = connection();
    if (!m_reader.isConnected())
        return;
    m_reader.setEventReceiver([this](const xcb_generic_event_t& event) { receive(event); });
    if (mode == WindowCaptureMode::Area) {
        m_damage =
            std::make_unique<DamageTracker>(c, m_reader.root(), DamageTracker::Report::Events);
        return;
    }
    // The extension's version must be asked before it is used.
    const auto version = takeReply(
        xcb_composite_query_version_reply(c, xcb_composite_query_version(c, 0, 4), nullptr));
    m_composite = version && (version->major_version > 0 || version->minor_version >= 2);
    // Redirected now, the window has drawn itself by the first grab.
    if (m_composite) {
        if (const xcb_window_t frame = topLevelFrame())
            redirect(frame);
        xcb_flush(c);
    }
}

X11WindowCapture::~X11WindowCapture() {
    m_damage.reset();
    releasePixmap();
    releaseRedirect();
    if (m_reader.isConnected())
        xcb_flush(connection());
}

QImage X11WindowCapture::grab() {
    m_changed = QRegion();
    if (!m_reader.isConnected())
        return lost();
    if (m_known) {
        if (std::optional<QImage> image = grabFollowed())
            return *image;
    }
    // Asked afresh: the answer holds all changes not yet read.
    m_reader.receiveEvents();
    m_damaged = QRegion();
    m_known = true;
    QImage image = m_mode == WindowCaptureMode::Self ? grabSelf() : grabArea();
    if (image.isNull() || !m_damage || !m_damage->isFollowing())
        m_known = false;
    return image;
}

// Only while what the last grab asked still holds: anything the server tells from then on may be
// a change.
bool X11WindowCapture::watchChanges(std::function<void()> wake) {
    if (!m_known)
        return false;
    m_reader.receiveEvents();
    return m_known && m_damaged.isEmpty() && m_reader.wakeOnEvent(std::move(wake));
}

// While nothing but pixels changed since the last grab, the events told which: the changed parts
// are read in one round trip, and a window that did not change costs one empty round trip.
// Empty when the window changed otherwise and has to be asked for afresh.
std::optional<QImage> X11WindowCapture::grabFollowed() {
    m_reader.receiveEvents();
    const QPoint origin = m_mode == WindowCaptureMode::Self ? m_pixmapOrigin : QPoint();
    // Without a change to read, the round trip makes sure none is still on its way.
    if (!m_damaged.translated(origin).intersects(m_asked))
        m_reader.sync();
    if (!m_known)
        return std::nullopt;
    const QRegion changes = std::exchange(m_damaged, QRegion()).translated(origin);
    // Sent before the read: what changes after it is told again.
    if (!changes.isEmpty())
        m_damage->clear();
    const xcb_drawable_t drawable = m_mode == WindowCaptureMode::Self ? m_pixmap : m_reader.root();
    QImage image = read(drawable, m_asked, changes);
    xcb_flush(connection());
    // The window changed before the read, which may show it as it was.
    if (!m_known || image.isNull())
        return std::nullopt;
    return image;
}

// The ancestor of the window that is a child of the root: the window manager's frame, or the
// window itself without a manager.
xcb_window_t X11WindowCapture::topLevelFrame() {
    xcb_connection_t* c = connection();
    xcb_window_t w = m_window;
    for (int depth = 0; depth < 16; ++depth) {
        xcb_generic_error_t* error = nullptr;
        const auto tree = takeReply(xcb_query_tree_reply(c, xcb_query_tree(c, w), &error));
        std::free(error);
        if (!tree)
            return XCB_WINDOW_NONE;
        if (tree->parent == m_reader.root() || tree->parent == XCB_WINDOW_NONE)
            return w;
        w = tree->parent;
    }
    return XCB_WINDOW_NONE;
}

void X11WindowCapture::receive(const xcb_generic_event_t& event) {
    if (m_damage && m_damage->gather(event, m_damaged))
        return;
    switch (event.response_type & ~0x80) {
    // A new pixmap stands for the window after it was mapped again.
    case XCB_MAP_NOTIFY:
    case XCB_UNMAP_NOTIFY:
    case XCB_DESTROY_NOTIFY:
        m_pixmapStale = true;
        break;
    default:
        break;
    }
    // Moved, resized, reparented, gone, or an error: the next grab asks what holds.
    m_known = false;
}

// The frame and the window tell of their moves, sizes, maps and ends.
void X11WindowCapture::watch(xcb_window_t frame) {
    xcb_connection_t* c = connection();
    const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, frame, XCB_CW_EVENT_MASK, &events);
    if (frame != m_window)
        xcb_change_window_attributes(c, m_window, XCB_CW_EVENT_MASK, &events);
    m_watched = frame;
    // What changed before the events were asked for is only known by asking once more.
    m_known = false;
}

void X11WindowCapture::redirect(xcb_window_t frame) {
    xcb_connection_t* c = connection();
    releasePixmap();
    releaseRedirect();
    // A compositing manager may hold the window redirected already; its pixmap can be named
    // all the same, so a refused redirection is not an end.
    if (succeeded(
            c, xcb_composite_redirect_window_checked(c, frame, XCB_COMPOSITE_REDIRECT_AUTOMATIC))) {
        m_redirected = frame;
        // The new picture starts as a copy of the screen, covers included: ask the window to
        // draw itself into it.
        xcb_clear_area(c, 1, m_window, 0, 0, 0, 0);
    }
    watch(frame);
    m_damage = std::make_unique<DamageTracker>(c, frame, DamageTracker::Report::Events);
    m_followed = frame;
    m_pixmapStale = true;
}

void X11WindowCapture::releasePixmap() {
    if (m_pixmap != XCB_PIXMAP_NONE)
        xcb_free_pixmap(connection(), m_pixmap);
    m_pixmap = XCB_PIXMAP_NONE;
    m_pixmapSize = {};
}

void X11WindowCapture::releaseRedirect() {
    m_damage.reset();
    if (m_redirected != XCB_WINDOW_NONE)
        xcb_composite_unredirect_window(connection(), m_redirected,
                                        XCB_COMPOSITE_REDIRECT_AUTOMATIC);
    m_redirected = XCB_WINDOW_NONE;
    m_followed = XCB_WINDOW_NONE;
}

// The frame window, whether it is shown, its geometry and the changes, asked together: one
// round trip while the window keeps the frame it had, else the frame is found by walking up and
// asked again.
X11WindowCapture::FrameState X11WindowCapture::askFrame() {
    xcb_connection_t* c = connection();
    std::optional<QRegion> earlier = QRegion();
    for (int attempt = 0; attempt < 2; ++attempt) {
        const xcb_window_t guess = m_topLevel != XCB_WINDOW_NONE ? m_topLevel : m_window;
        const auto windowTree = xcb_query_tree(c, m_window);
        const auto guessTree = xcb_query_tree(c, guess);
        const auto attributes = xcb_get_window_attributes(c, guess);
        const auto geometry = xcb_get_geometry(c, guess);
        // Asked before any pixel is read, so that what changes meanwhile is read next time.
        const bool following = m_damage && m_damage->isFollowing();
        const auto damage = following ? m_damage->ask() : xcb_xfixes_fetch_region_cookie_t{};
        const auto parentOf = [&](xcb_query_tree_cookie_t cookie) {
            const auto tree = answerTo(c, xcb_query_tree_reply, cookie);
            return tree ? std::optional(tree->parent) : std::nullopt;
        };
        const std::optional<xcb_window_t> windowParent = parentOf(windowTree);
        const std::optional<xcb_window_t> guessParent = parentOf(guessTree);
        const auto shown = answerTo(c, xcb_get_window_attributes_reply, attributes);
        const auto outer = answerTo(c, xcb_get_geometry_reply, geometry);
        std::optional<QRegion> changes = following ? m_damage->collect(damage) : std::nullopt;
        if (changes && earlier)
            *changes += *earlier;
        else
            changes.reset();
        const bool topLevel =
            guessParent && (*guessParent == m_reader.root() || *guessParent == XCB_WINDOW_NONE);
        if (topLevel && windowParent && (guess == m_window || *windowParent == guess)) {
            const OuterGeometry g = outerGeometry(outer.get());
            return {guess, shown && shown->map_state == XCB_MAP_STATE_VIEWABLE, g.rect, g.border,
                    changes};
        }
        earlier = changes;
        m_topLevel = topLevelFrame();
        if (m_topLevel == XCB_WINDOW_NONE)
            break;
    }
    return {};
}

QImage X11WindowCapture::grabSelf() {
    if (!m_composite)
        return lost();
    FrameState state = askFrame();
    if (state.frame == XCB_WINDOW_NONE) {
        releasePixmap();
        releaseRedirect();
        return lost();
    }
    // Once per frame window, also when another client holds it redirected.
    if (state.frame != m_followed) {
        redirect(state.frame);
        state = askFrame();
        if (state.frame != m_followed)
            return lost();
    }
    m_reader.receiveEvents();
    // A minimised or hidden window has no pixmap.
    if (!state.viewable) {
        releasePixmap();
        return lost();
    }
    std::optional<QRegion> changes = std::move(state.changes);
    // The reader drops events while it reads; a change of size shows in the geometry too.
    if (state.rect.size() != m_pixmapSize)
        m_pixmapStale = true;
    if (m_pixmapStale || m_pixmap == XCB_PIXMAP_NONE) {
        xcb_connection_t* c = connection();
        releasePixmap();
        const xcb_pixmap_t pixmap = xcb_generate_id(c);
        if (!succeeded(c, xcb_composite_name_window_pixmap_checked(c, state.frame, pixmap)))
            return lost();
        m_pixmap = pixmap;
        m_pixmapSize = state.rect.size();
        m_pixmapOrigin = QPoint(state.border, state.border);
        m_pixmapStale = false;
        changes.reset(); // a new pixmap is read whole
    }
    if (changes)
        changes->translate(m_pixmapOrigin);
    QImage image = read(m_pixmap, QRect(QPoint(0, 0), m_pixmapSize), changes);
    if (image.isNull())
        m_pixmapStale = true;
    return image;
}

// The picture is gone: the next one is read whole.
QImage X11WindowCapture::lost() {
    m_asked = QRect();
    m_changed = QRegion();
    m_known = false;
    return {};
}

// Brings the picture of `rect` of the drawable up to date: only the `changes` (drawable
// coordinates) when they are known and the same rectangle was read before, else whole.
QImage X11WindowCapture::read(xcb_drawable_t drawable, QRect rect,
                              const std::optional<QRegion>& changes) {
    if (!changes || rect != m_asked || m_frame.isNull())
        return readWhole(drawable, rect);
    const QRegion parts = changes->translated(-m_frameArea.topLeft()) & m_frame.rect();
    const std::vector<QRect> reads = rectanglesToRead(parts);
    QRegion toRead;
    qint64 pixelsToRead = 0;
    for (const QRect& part : reads) {
        toRead += part;
        pixelsToRead += static_cast<qint64>(part.width()) * part.height();
    }
    // Most of the picture: a whole read that becomes the picture as it is costs less than
    // copying the parts into it. What did not change reads as it was.
    if (2 * pixelsToRead >= static_cast<qint64>(m_frame.width()) * m_frame.height()) {
        const QRect before = m_frameArea;
        const QRegion earlier = m_changed;
        QImage image = readWhole(drawable, rect);
        if (!image.isNull() && m_frameArea == before)
            m_changed = earlier + toRead;
        return image;
    }
    if (!reads.empty() && takeUnsharedBuffer(m_frame, m_spare, m_spareBehind, toRead))
        m_spareBehind = QRegion();
    for (const QRect& part : reads) {
        const auto pixels = m_reader.read(drawable, part.translated(m_frameArea.topLeft()));
        if (!pixels)
            return lost();
        patchFrame(m_frame, pixels->image, pixels->area.topLeft() - m_frameArea.topLeft());
        m_changed += part;
    }
    m_spareBehind += m_changed;
    return m_frame;
}

QImage X11WindowCapture::readWhole(xcb_drawable_t drawable, QRect rect) {
    // A picture read whole needs no earlier buffer: the reader may take the spare's memory.
    m_spare = QImage();
    const auto pixels = m_reader.read(drawable, rect);
    if (!pixels || pixels->image.isNull())
        return lost();
    const QImage& image = pixels->image;
    if (image.format() == QImage::Format_RGB32) {
        // The reader never writes its memory while an image shows it: it becomes the picture.
        m_frame = image;
    } else {
        if (m_frame.size() != image.size() || !m_frame.isDetached())
            m_frame = QImage(image.size(), QImage::Format_RGB32);
        patchFrame(m_frame, image, QPoint(0, 0));
    }
    m_spareBehind = m_frame.rect();
    m_asked = rect;
    m_frameArea = pixels->area;
    m_changed = m_frame.rect();
    return m_frame;
}

QImage X11WindowCapture::grabArea() {
    const FrameState state = askFrame();
    if (state.frame == XCB_WINDOW_NONE || !state.viewable)
        return lost();
    if (state.frame != m_watched)
        watch(state.frame);
    return read(m_reader.root(), state.rect, state.changes);
}

} // namespace orvella::x11
