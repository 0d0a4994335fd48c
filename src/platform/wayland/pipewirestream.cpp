/*
 * Receives a PipeWire screen-cast stream on a thread loop of its own and hands frames to the
 * interface thread. The constructor offers formats and connects. onParamChanged records the agreed
 * format and asks for buffers and metadata. onProcess takes the newest buffer, copies its picture
 * into an RGB32 QImage and publishes it with the pointer position under m_shared's mutex, and
 * onStateChanged marks failure. m_format, m_width and m_height are written and read only in
 * callbacks on the PipeWire thread; everything the getters read goes through m_shared.
 */
#include "platform/wayland/pipewirestream.h"

#include <pipewire/pipewire.h>
#include <spa/buffer/meta.h>
#include <spa/param/video/format-utils.h>
#include <unistd.h>

namespace orvella::wayland {
namespace {

// Lets unique_ptr release each PipeWire object with its matching library call; the core is
// disconnected rather than destroyed.
struct ThreadLoopDeleter {
    void operator()(pw_thread_loop* loop) const { pw_thread_loop_destroy(loop); }
};
struct ContextDeleter {
    void operator()(pw_context* context) const { pw_context_destroy(context); }
};
struct CoreDeleter {
    void operator()(pw_core* core) const { pw_core_disconnect(core); }
};
struct StreamDeleter {
    void operator()(pw_stream* stream) const { pw_stream_destroy(stream); }
};

// The layouts of 32-bit pixels that a QImage reads as they lie in memory.
QImage::Format imageFormat(uint32_t format) {
    // Covers exactly the four formats the constructor offers. A QImage in the matching format can
    // view the buffer's bytes as they lie, and any other format makes onProcess drop the frame.
    switch (format) {
    case SPA_VIDEO_FORMAT_BGRx:
        return QImage::Format_RGB32;
    case SPA_VIDEO_FORMAT_BGRA:
        return QImage::Format_ARGB32;
    case SPA_VIDEO_FORMAT_RGBx:
        return QImage::Format_RGBX8888;
    case SPA_VIDEO_FORMAT_RGBA:
        return QImage::Format_RGBA8888;
    default:
        return QImage::Format_Invalid;
    }
}

// The room the cursor metadata takes with a square picture of `side` pixels.
constexpr int cursorMetaSize(int side) {
    // Room for the cursor header, the bitmap header and 4 bytes per pixel: for a side of 64 that
    // is the two headers plus 16384 bytes.
    return int(sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap)) + side * side * 4;
}

// The part of the frame `whole` that holds the picture, where the buffer's crop tells it.
QRect pictureRect(spa_buffer* buffer, const QRect& whole) {
    // Returns the crop clipped to the frame. A missing or invalid crop, or one lying wholly
    // outside the frame, leaves the whole frame.
    const auto* crop = static_cast<const spa_meta_region*>(
        spa_buffer_find_meta_data(buffer, SPA_META_VideoCrop, sizeof(spa_meta_region)));
    if (!crop || !spa_meta_region_is_valid(crop))
        return whole;
    const QRect told(crop->region.position.x, crop->region.position.y, int(crop->region.size.width),
                     int(crop->region.size.height));
    const QRect inside = told & whole;
    return inside.isEmpty() ? whole : inside;
}

} // namespace

// Declared in this order so that the context outlives the core and the stream, and the loop
// outlives them all.
struct PipeWireStream::Handles {
    std::unique_ptr<pw_thread_loop, ThreadLoopDeleter> loop;
    std::unique_ptr<pw_context, ContextDeleter> context;
    std::unique_ptr<pw_core, CoreDeleter> core;
    std::unique_ptr<pw_stream, StreamDeleter> stream;
    // The hook and the events table must live as long as the stream, because
    // pw_stream_add_listener keeps pointers to both.
    spa_hook listener{};
    pw_stream_events events{};

    // Called on the PipeWire thread, `data` being the stream object.
    static void onParamChanged(void* data, uint32_t id, const spa_pod* param);
    static void onProcess(void* data);
    static void onStateChanged(void* data, pw_stream_state old, pw_stream_state state,
                               const char* error);
};

// Failures set m_shared.failed instead of throwing, so callers check healthy(). The fd is closed
// by hand only on the paths before pw_context_connect_fd takes it over.
PipeWireStream::PipeWireStream(int fd, quint32 node, bool cursorMetadata)
    : m_cursorMetadata(cursorMetadata), m_handles(std::make_unique<Handles>()) {
    // Paired with pw_deinit in the destructor, which runs however far construction got.
    pw_init(nullptr, nullptr);
    Handles& h = *m_handles;
    h.loop.reset(pw_thread_loop_new("orvella-screen", nullptr));
    if (!h.loop) {
        ::close(fd);
        m_shared.failed = true;
        return;
    }
    h.context.reset(pw_context_new(pw_thread_loop_get_loop(h.loop.get()), nullptr, 0));
    // The loop thread is started before connecting, so the setup below holds the loop's lock to
    // keep callbacks from running against half-built handles.
    if (!h.context || pw_thread_loop_start(h.loop.get()) < 0) {
        ::close(fd);
        m_shared.failed = true;
        return;
    }
    pw_thread_loop_lock(h.loop.get());
    h.core.reset(pw_context_connect_fd(h.context.get(), fd, nullptr, 0)); // takes the fd
    // When the connect fails the core stays null, so no stream is made and the check below catches
    // both failures.
    if (h.core)
        h.stream.reset(
            pw_stream_new(h.core.get(), "orvella",
                          pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY,
                                            "Capture", PW_KEY_MEDIA_ROLE, "Screen", nullptr)));
    if (!h.stream) {
        m_shared.failed = true;
        pw_thread_loop_unlock(h.loop.get());
        return;
    }
    h.events.version = PW_VERSION_STREAM_EVENTS;
    h.events.param_changed = &Handles::onParamChanged;
    h.events.process = &Handles::onProcess;
    h.events.state_changed = &Handles::onStateChanged;
    // `this` becomes the callbacks' data, so the object must not move; copying is deleted, so it
    // cannot be moved either.
    pw_stream_add_listener(h.stream.get(), &h.listener, &h.events, this);

    uint8_t buffer[1024];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
    spa_rectangle defaultSize = SPA_RECTANGLE(1920, 1080);
    spa_rectangle minSize = SPA_RECTANGLE(1, 1);
    spa_rectangle maxSize = SPA_RECTANGLE(16384, 16384);
    spa_fraction noRate = SPA_FRACTION(0, 1);
    spa_fraction maxRate = SPA_FRACTION(1000, 1);
    // Offers raw video in the four 32-bit layouts imageFormat knows, with BGRx as the default. It
    // accepts any size from 1×1 to 16384×16384, and frame rates from 0/1, which is also the
    // default, up to 1000 per second.
    const spa_pod* params[] = {static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType,
        SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype,
        SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format,
        SPA_POD_CHOICE_ENUM_Id(5, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx,
                               SPA_VIDEO_FORMAT_BGRA, SPA_VIDEO_FORMAT_RGBx, SPA_VIDEO_FORMAT_RGBA),
        SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&defaultSize, &minSize, &maxSize),
        SPA_FORMAT_VIDEO_framerate, SPA_POD_CHOICE_RANGE_Fraction(&noRate, &noRate, &maxRate)))};
    // AUTOCONNECT links the stream to `node`, and MAP_BUFFERS has PipeWire map each buffer's
    // memory, so onProcess can read d.data directly.
    if (pw_stream_connect(
            h.stream.get(), PW_DIRECTION_INPUT, node,
            static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS),
            params, 1) < 0)
        m_shared.failed = true;
    pw_thread_loop_unlock(h.loop.get());
}

// The stream and the core are torn down with the loop locked, so no callback runs against them
// while they go. Only then is the loop stopped, and resetting m_handles destroys the context and
// the loop, in that order.
PipeWireStream::~PipeWireStream() {
    Handles& h = *m_handles;
    if (h.loop) {
        pw_thread_loop_lock(h.loop.get());
        h.stream.reset();
        h.core.reset();
        pw_thread_loop_unlock(h.loop.get());
        pw_thread_loop_stop(h.loop.get());
    }
    m_handles.reset();
    pw_deinit();
}

bool PipeWireStream::healthy() const {
    QMutexLocker lock(&m_shared.mutex);
    return !m_shared.failed;
}

QSize PipeWireStream::size() const {
    QMutexLocker lock(&m_shared.mutex);
    return m_shared.size;
}

std::optional<QPoint> PipeWireStream::pointer() const {
    QMutexLocker lock(&m_shared.mutex);
    return m_shared.pointer;
}

QImage PipeWireStream::latest(quint64* count) const {
    QMutexLocker lock(&m_shared.mutex);
    if (count)
        *count = m_shared.count;
    return m_shared.latest;
}

void PipeWireStream::Handles::onParamChanged(void* data, uint32_t id, const spa_pod* param) {
    auto* self = static_cast<PipeWireStream*>(data);
    // A null param is ignored, which leaves the last format and size in place.
    if (!param || id != SPA_PARAM_Format)
        return;
    uint32_t mediaType = 0;
    uint32_t mediaSubtype = 0;
    if (spa_format_parse(param, &mediaType, &mediaSubtype) < 0 ||
        mediaType != SPA_MEDIA_TYPE_video || mediaSubtype != SPA_MEDIA_SUBTYPE_raw)
        return;
    spa_video_info_raw info{};
    if (spa_format_video_raw_parse(param, &info) < 0)
        return;
    // Only PipeWire-thread callbacks use these three, so they need no lock. The size is also
    // copied into m_shared for size().
    self->m_format = info.format;
    self->m_width = static_cast<int>(info.size.width);
    self->m_height = static_cast<int>(info.size.height);
    {
        QMutexLocker lock(&self->m_shared.mutex);
        self->m_shared.size = QSize(self->m_width, self->m_height);
    }

    // Only memory this process can read: a DMA-BUF would need the graphics driver to import.
    // Buffers enough that the desktop always has one to write into: with two, it has none while
    // this end holds one and the other is on its way, and the frames fall behind the screen.
    uint8_t buffer[512];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
    const spa_pod* params[3] = {
        static_cast<const spa_pod*>(spa_pod_builder_add_object(
            &builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_buffers,
            SPA_POD_CHOICE_RANGE_Int(4, 2, 8), SPA_PARAM_BUFFERS_dataType,
            SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemPtr) | (1 << SPA_DATA_MemFd)))),
        // The part of each frame that holds the picture: a window's stream has the size of an
        // output and the window somewhere in it.
        static_cast<const spa_pod*>(
            spa_pod_builder_add_object(&builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta,
                                       SPA_PARAM_META_type, SPA_POD_Id(SPA_META_VideoCrop),
                                       SPA_PARAM_META_size, SPA_POD_Int(sizeof(spa_meta_region))))};
    // params always holds the buffers and crop entries, and holds the cursor entry only with
    // cursorMetadata; count tells update_params how many entries are filled.
    uint32_t count = 2;
    // The pointer's place, with room for a picture of it that goes unread. The room must take
    // what the desktop offers, or the desktop tells nothing: GNOME's offers 384 pixels square.
    if (self->m_cursorMetadata)
        params[count++] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
            &builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type,
            SPA_POD_Id(SPA_META_Cursor), SPA_PARAM_META_size,
            SPA_POD_CHOICE_RANGE_Int(cursorMetaSize(64), cursorMetaSize(1), cursorMetaSize(1024))));
    // This answer settles the buffer layout and the metadata that onProcess then looks for.
    pw_stream_update_params(self->m_handles->stream.get(), params, count);
}

void PipeWireStream::Handles::onProcess(void* data) {
    auto* self = static_cast<PipeWireStream*>(data);
    pw_stream* stream = self->m_handles->stream.get();
    // Only the newest buffer matters; older ones go straight back.
    pw_buffer* newest = nullptr;
    // Drains the queue, giving each buffer back once a newer one is dequeued: with three queued,
    // the first two go back and only the third is kept.
    while (pw_buffer* next = pw_stream_dequeue_buffer(stream)) {
        if (newest)
            pw_stream_queue_buffer(stream, newest);
        newest = next;
    }
    if (!newest)
        return;
    // A frame may bring only the pointer's move, without a picture.
    if (self->m_cursorMetadata)
        if (const auto* cursor = static_cast<const spa_meta_cursor*>(spa_buffer_find_meta_data(
                newest->buffer, SPA_META_Cursor, sizeof(spa_meta_cursor)))) {
            QMutexLocker lock(&self->m_shared.mutex);
            self->m_shared.pointer =
                spa_meta_cursor_is_valid(cursor)
                    ? std::optional(QPoint(cursor->position.x, cursor->position.y))
                    : std::nullopt;
        }
    // A buffer without data planes still has to go back to the stream, or the desktop would have
    // one buffer fewer to write into.
    if (newest->buffer->n_datas == 0) {
        pw_stream_queue_buffer(stream, newest);
        return;
    }
    const spa_data& d = newest->buffer->datas[0];
    const QImage::Format format = imageFormat(self->m_format);
    const int w = self->m_width;
    const int h = self->m_height;
    if (d.data && d.chunk && format != QImage::Format_Invalid && w > 0 && h > 0) {
        // A stride of zero or less falls back to rows packed tight at 4 bytes per pixel.
        const int stride = d.chunk->stride > 0 ? d.chunk->stride : w * 4;
        // The byte where the last row ends: full strides for every row before it, and only its own
        // pixels for the last. For 1920×1080 with a stride of 7680 this is 7680×1079 + 7680 =
        // 8294400.
        const qint64 needed = qint64(stride) * (h - 1) + qint64(w) * 4;
        // The stride must hold a row, the picture must fit in the mapped memory past the chunk's
        // offset, and the chunk must be neither marked corrupted nor empty. Otherwise the frame is
        // skipped, but the buffer still goes back.
        if (stride >= w * 4 && d.chunk->offset + needed <= d.maxsize &&
            !(d.chunk->flags & SPA_CHUNK_FLAG_CORRUPTED) && d.chunk->size > 0) {
            // The view wraps the mapped memory without copying, so it must not be used after the
            // buffer is queued again.
            const QImage view(static_cast<const uchar*>(d.data) + d.chunk->offset, w, h, stride,
                              format);
            const QRect picture = pictureRect(newest->buffer, view.rect());
            // Cropping makes a copy that no longer depends on the mapped memory, so latest() can
            // hand it out after the buffer has gone back to the desktop.
            QImage copy = format == QImage::Format_RGB32
                              ? view.copy(picture)
                              : view.copy(picture).convertToFormat(QImage::Format_RGB32);
            // The lock is taken only for the swap, so the interface thread never waits for the
            // copy itself.
            QMutexLocker lock(&self->m_shared.mutex);
            self->m_shared.latest = std::move(copy);
            ++self->m_shared.count;
        }
    }
    pw_stream_queue_buffer(stream, newest);
}

void PipeWireStream::Handles::onStateChanged(void* data, pw_stream_state, pw_stream_state state,
                                             const char*) {
    auto* self = static_cast<PipeWireStream*>(data);
    // Either state marks the stream failed for good, since nothing in this code clears the flag
    // again.
    if (state == PW_STREAM_STATE_ERROR || state == PW_STREAM_STATE_UNCONNECTED) {
        QMutexLocker lock(&self->m_shared.mutex);
        self->m_shared.failed = true;
    }
}

} // namespace orvella::wayland
