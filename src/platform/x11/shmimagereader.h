#pragma once

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <QImage>
#include <QRect>
#include <QSize>
#include <cstddef>
#include <memory>
#include <optional>

namespace orvella::x11 {

// The pixels read from a drawable: `image` shows the part of the asked rectangle that lies
// inside the drawable, `area` says where that part is, in the drawable's coordinates.
struct DrawablePixels {
    QImage image;
    QRect area;
};

// Reads rectangles of any drawable (the root window, a window's pixmap) into images over a
// connection of its own, through one MIT-SHM segment that is reused and only remade when a
// larger rectangle is read; without MIT-SHM through the plain GetImage request. X errors only
// fail the read that caused them.
class ShmImageReader final {
public:
    enum class Transfer { SharedMemory, Request };

    // Connects to the display Qt uses ($DISPLAY). `Request` never uses shared memory.
    explicit ShmImageReader(Transfer transfer = Transfer::SharedMemory);
    ~ShmImageReader();
    ShmImageReader(const ShmImageReader&) = delete;
    ShmImageReader& operator=(const ShmImageReader&) = delete;

    bool isConnected() const;
    // The reader's own connection, for requests that must share it (a composite redirect
    // lasts only as long as the connection that made it).
    xcb_connection_t* connection() const { return m_connection.get(); }
    xcb_window_t root() const { return m_root; }
    bool usesSharedMemory() const { return m_shmPresent; }

    // Reads the part of `rect` that lies inside the drawable; nothing of it inside gives a null
    // image and an empty area. None when the read failed. The image is not copied out of the
    // shared memory: its memory stays valid as long as the image, but the next read through
    // shared memory writes over its pixels, so copy what must stay as it is.
    std::optional<DrawablePixels> read(xcb_drawable_t drawable, const QRect& rect);

private:
    struct Segment;
    struct ConnectionDeleter {
        void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
    };

    std::optional<QImage> readArea(xcb_drawable_t drawable, const QRect& area);
    bool ensureSegment(std::size_t bytes);
    void detachSegment();
    std::optional<QImage> readShared(xcb_drawable_t drawable, const QRect& area);
    std::optional<QImage> readByRequest(xcb_drawable_t drawable, const QRect& area);
    std::optional<QImage::Format> formatFor(uint8_t depth) const;
    void discardEvents();

    std::unique_ptr<xcb_connection_t, ConnectionDeleter> m_connection;
    xcb_window_t m_root = XCB_NONE;
    bool m_shmPresent = false;
    std::shared_ptr<Segment> m_segment;
    // The size of the drawable read last, as of that read.
    xcb_drawable_t m_sizedDrawable = XCB_NONE;
    QSize m_drawableSize;
};

} // namespace orvella::x11
