#include "platform/x11/shmimagereader.h"

#include "platform/x11/xcbatoms.h"

#include <QSocketNotifier>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <utility>

namespace orvella::x11 {

// One System V segment attached to this process. Images read through it keep it mapped, so an
// image that outlives a larger read or the reader never points at unmapped memory.
struct ShmImageReader::Segment {
    xcb_shm_seg_t seg = 0;
    void* memory = nullptr;
    std::size_t size = 0;

    ~Segment() { shmdt(memory); }
};

namespace {

void releaseSegment(void* segment) {
    delete static_cast<std::shared_ptr<void>*>(segment);
}

void freeReply(void* reply) {
    std::free(reply);
}

} // namespace

ShmImageReader::ShmImageReader(Transfer transfer) : m_connection(xcb_connect(nullptr, nullptr)) {
    if (!isConnected())
        return;
    m_root = rootWindow(m_connection.get());
    if (transfer == Transfer::SharedMemory) {
        const xcb_query_extension_reply_t* shm =
            xcb_get_extension_data(m_connection.get(), &xcb_shm_id);
        m_shmPresent = shm && shm->present;
    }
}

ShmImageReader::~ShmImageReader() {
    for (const auto& segment : m_segments)
        detachSegment(segment);
}

void ShmImageReader::detachSegment(const std::shared_ptr<Segment>& segment) {
    if (!isConnected())
        return;
    xcb_shm_detach(m_connection.get(), segment->seg);
    xcb_flush(m_connection.get());
}

bool ShmImageReader::isConnected() const {
    return m_connection && !xcb_connection_has_error(m_connection.get());
}

namespace {

using GeometryReply = Reply<xcb_get_geometry_reply_t>;

std::optional<QSize> sizeOf(const GeometryReply& geometry) {
    if (!geometry)
        return std::nullopt;
    return QSize(geometry->width, geometry->height);
}

} // namespace

std::optional<DrawablePixels> ShmImageReader::read(xcb_drawable_t drawable, const QRect& rect) {
    if (!isConnected())
        return std::nullopt;
    xcb_connection_t* c = m_connection.get();
    // A rectangle that reaches past the drawable fails the whole request, so it is clamped to
    // the drawable's size. Asking for the size with every frame would cost a second round trip;
    // instead the size asked for alongside the last read of the same drawable is used, and a
    // read that fails because the drawable shrank meanwhile is repeated with its new size.
    if (m_sizedDrawable != drawable) {
        const auto size =
            sizeOf(takeReply(xcb_get_geometry_reply(c, xcb_get_geometry(c, drawable), nullptr)));
        receiveEvents();
        if (!size)
            return std::nullopt;
        m_sizedDrawable = drawable;
        m_drawableSize = *size;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QRect area = rect.intersected(QRect(QPoint(0, 0), m_drawableSize));
        const auto geometryCookie = xcb_get_geometry(c, drawable);
        std::optional<QImage> image =
            area.isEmpty() ? std::optional<QImage>(QImage()) : readArea(drawable, area);
        const auto size = sizeOf(takeReply(xcb_get_geometry_reply(c, geometryCookie, nullptr)));
        receiveEvents();
        if (!size) {
            m_sizedDrawable = XCB_NONE;
            return std::nullopt;
        }
        const bool resized = *size != m_drawableSize;
        m_drawableSize = *size;
        if (image)
            return DrawablePixels{*image, image->isNull() ? QRect() : area};
        if (!resized)
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QImage> ShmImageReader::readArea(xcb_drawable_t drawable, const QRect& area) {
    if (m_shmPresent) {
        if (const auto segment =
                freeSegment(static_cast<std::size_t>(area.width()) * area.height() * 4))
            return readShared(drawable, area, segment);
    }
    return readByRequest(drawable, area);
}

std::shared_ptr<ShmImageReader::Segment> ShmImageReader::freeSegment(std::size_t bytes) {
    // Three cover a frame shown, the one before it and the one being read.
    constexpr std::size_t kMostSegments = 3;
    // Held only here: no image shows its pixels.
    const auto unused = [](const std::shared_ptr<Segment>& s) { return s.use_count() == 1; };
    for (const auto& segment : m_segments)
        if (unused(segment) && segment->size >= bytes)
            return segment;
    auto replaced = std::find_if(m_segments.begin(), m_segments.end(), unused);
    // All of them shown: the one made first is left to its images, which keep it mapped.
    if (replaced == m_segments.end() && m_segments.size() >= kMostSegments)
        replaced = m_segments.begin();
    auto made = makeSegment(bytes);
    if (!made)
        return nullptr;
    if (replaced != m_segments.end()) {
        detachSegment(*replaced);
        m_segments.erase(replaced);
    }
    m_segments.push_back(made);
    return made;
}

std::shared_ptr<ShmImageReader::Segment> ShmImageReader::makeSegment(std::size_t bytes) {
    xcb_connection_t* c = m_connection.get();
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0)
        return nullptr;
    void* memory = shmat(id, nullptr, 0);
    const xcb_shm_seg_t seg = xcb_generate_id(c);
    const bool attached = memory != reinterpret_cast<void*>(-1) &&
                          !takeReply(xcb_request_check(
                              c, xcb_shm_attach_checked(c, seg, static_cast<uint32_t>(id), 0)));
    // Both sides are attached (or failed): marking the segment removed now means it cannot
    // outlive the process, whatever way it ends.
    shmctl(id, IPC_RMID, nullptr);
    if (!attached) {
        if (memory != reinterpret_cast<void*>(-1))
            shmdt(memory);
        // The server cannot reach our memory (another host or IPC namespace): ask plainly.
        m_shmPresent = false;
        return nullptr;
    }
    return std::shared_ptr<Segment>(new Segment{seg, memory, bytes});
}

std::optional<QImage> ShmImageReader::readShared(xcb_drawable_t drawable, const QRect& area,
                                                 const std::shared_ptr<Segment>& segment) {
    xcb_connection_t* c = m_connection.get();
    const auto cookie = xcb_shm_get_image(
        c, drawable, static_cast<int16_t>(area.x()), static_cast<int16_t>(area.y()),
        static_cast<uint16_t>(area.width()), static_cast<uint16_t>(area.height()), ~0u,
        XCB_IMAGE_FORMAT_Z_PIXMAP, segment->seg, 0);
    xcb_generic_error_t* error = nullptr;
    const auto reply = takeReply(xcb_shm_get_image_reply(c, cookie, &error));
    std::free(error);
    if (!reply)
        return std::nullopt;
    const auto format = formatFor(reply->depth);
    if (!format)
        return std::nullopt;
    return QImage(static_cast<uchar*>(segment->memory), area.width(), area.height(),
                  area.width() * 4, *format, &releaseSegment, new std::shared_ptr<void>(segment));
}

std::optional<QImage> ShmImageReader::readByRequest(xcb_drawable_t drawable, const QRect& area) {
    xcb_connection_t* c = m_connection.get();
    const auto cookie =
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, static_cast<int16_t>(area.x()),
                      static_cast<int16_t>(area.y()), static_cast<uint16_t>(area.width()),
                      static_cast<uint16_t>(area.height()), ~0u);
    xcb_generic_error_t* error = nullptr;
    auto reply = takeReply(xcb_get_image_reply(c, cookie, &error));
    std::free(error);
    if (!reply)
        return std::nullopt;
    const auto format = formatFor(reply->depth);
    const auto bytesPerLine = static_cast<qsizetype>(area.width()) * 4;
    if (!format || xcb_get_image_data_length(reply.get()) < bytesPerLine * area.height())
        return std::nullopt;
    // The image owns the reply that holds its pixels.
    uchar* pixels = xcb_get_image_data(reply.get());
    return QImage(pixels, area.width(), area.height(), bytesPerLine, *format, &freeReply,
                  reply.release());
}

// Only the layouts a 24- or 32-bit X server uses map to a QImage without conversion.
std::optional<QImage::Format> ShmImageReader::formatFor(uint8_t depth) const {
    const xcb_setup_t* setup = xcb_get_setup(m_connection.get());
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return std::nullopt;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
        if (it.data->depth != depth)
            continue;
        if (it.data->bits_per_pixel != 32)
            return std::nullopt;
        if (depth == 24)
            return QImage::Format_RGB32;
        if (depth == 32)
            return QImage::Format_ARGB32_Premultiplied;
    }
    return std::nullopt;
}

void ShmImageReader::setEventReceiver(std::function<void(const xcb_generic_event_t&)> receiver) {
    m_eventReceiver = std::move(receiver);
}

void ShmImageReader::sync() {
    if (!isConnected())
        return;
    xcb_connection_t* c = m_connection.get();
    takeReply(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    receiveEvents();
}

// Errors of requests without a reply arrive as events too; without a receiver nobody waits for
// them on this connection, so they are dropped before they pile up.
void ShmImageReader::receiveEvents() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection.get())) {
        if (m_eventReceiver)
            m_eventReceiver(*event);
        std::free(event);
    }
}

bool ShmImageReader::wakeOnEvent(std::function<void()> wake) {
    if (!isConnected())
        return false;
    // What waits to be sent may be what the server answers.
    xcb_flush(m_connection.get());
    m_wake = std::move(wake);
    if (!m_arrivals) {
        m_arrivals = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection.get()),
                                                       QSocketNotifier::Read);
        // The owner reads what arrived at its next turn; until then the notifier is quiet.
        QObject::connect(m_arrivals.get(), &QSocketNotifier::activated, m_arrivals.get(), [this] {
            m_arrivals->setEnabled(false);
            if (m_wake)
                std::exchange(m_wake, nullptr)();
        });
    }
    m_arrivals->setEnabled(true);
    return true;
}

} // namespace orvella::x11
