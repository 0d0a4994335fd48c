#pragma once

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <QImage>
#include <QRect>
#include <QSize>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSocketNotifier;

namespace orvella::x11 {

// The pixels read from a drawable: `image` shows the part of the asked rectangle that lies
// inside the drawable, `area` says where that part is, in the drawable's coordinates.
struct DrawablePixels {
    QImage image;
    QRect area;
};

// Reads rectangles of any drawable (the root window, a window's pixmap) into images over a
// connection of its own, through MIT-SHM segments that are reused and only remade when a larger
// rectangle is read; without MIT-SHM through the plain GetImage request. A segment is written
// again only once no image shows its pixels any more, so a frame read may be kept as it is: the
// next read takes another segment, and past a few kept the oldest is left to its images and a
// new one made. X errors only fail the read that caused them.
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
    // shared memory, and no later read writes over its pixels while it lasts.
    std::optional<DrawablePixels> read(xcb_drawable_t drawable, const QRect& rect);

    // Events and errors that arrive on the connection go to `receiver`; without one they are
    // dropped when a read ends.
    void setEventReceiver(std::function<void(const xcb_generic_event_t&)> receiver);
    // Hands the events received so far to the receiver.
    void receiveEvents();
    // One round trip: once it returns, every event the server sent before has been handed on.
    void sync();
    // Right after receiveEvents(), for an owner that has nothing to read until the server tells
    // of something: calls `wake` once, from the event loop, when anything more arrives on the
    // connection. False when the connection is lost.
    bool wakeOnEvent(std::function<void()> wake);

private:
    struct Segment;
    struct ConnectionDeleter {
        void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
    };

    std::optional<QImage> readArea(xcb_drawable_t drawable, const QRect& area);
    // A segment of at least `bytes` that no image shows; null when none can be made.
    std::shared_ptr<Segment> freeSegment(std::size_t bytes);
    std::shared_ptr<Segment> makeSegment(std::size_t bytes);
    void detachSegment(const std::shared_ptr<Segment>& segment);
    std::optional<QImage> readShared(xcb_drawable_t drawable, const QRect& area,
                                     const std::shared_ptr<Segment>& segment);
    std::optional<QImage> readByRequest(xcb_drawable_t drawable, const QRect& area);
    std::optional<QImage::Format> formatFor(uint8_t depth) const;

    std::unique_ptr<xcb_connection_t, ConnectionDeleter> m_connection;
    xcb_window_t m_root = XCB_NONE;
    bool m_shmPresent = false;
    std::vector<std::shared_ptr<Segment>> m_segments;
    // The size of the drawable read last, as of that read.
    xcb_drawable_t m_sizedDrawable = XCB_NONE;
    QSize m_drawableSize;
    std::function<void(const xcb_generic_event_t&)> m_eventReceiver;
    std::unique_ptr<QSocketNotifier> m_arrivals;
    std::function<void()> m_wake;
};

} // namespace orvella::x11
