#pragma once

#include <QImage>
#include <QMutex>
#include <memory>
#include <optional>

struct pw_context;
struct pw_core;
struct pw_stream;
struct pw_thread_loop;

namespace orvella::wayland {

// One video stream of the screen received from PipeWire on a thread of its own. Each frame is
// copied out of PipeWire's shared memory at once, so that the buffer goes back to the
// compositor, and the newest is kept for the interface thread to take at its own rate.
class PipeWireStream {
public:
    // Connects to the PipeWire remote `fd` (taken over) and the node `node` on it; with
    // `cursorMetadata`, the pointer's position beside each frame is asked for too.
    PipeWireStream(int fd, quint32 node, bool cursorMetadata);
    ~PipeWireStream();
    PipeWireStream(const PipeWireStream&) = delete;
    PipeWireStream& operator=(const PipeWireStream&) = delete;

    // Whether the stream connected and has not failed since.
    bool healthy() const;
    // The newest frame (a null image before the first), cut to the part that holds the picture
    // where the desktop tells it, and how many came so far.
    QImage latest(quint64* count = nullptr) const;
    // The size in pixels the stream's format gives now; empty before it is agreed. It changes
    // with the shared output's mode, before the frames of the new size come.
    QSize size() const;
    // Where the pointer is in the stream's pixels as the frames' metadata tell it; nothing while
    // it is off the shared output, or before the metadata told it.
    std::optional<QPoint> pointer() const;

private:
    struct Handles;
    struct Shared {
        mutable QMutex mutex;
        QImage latest;
        QSize size;
        std::optional<QPoint> pointer;
        quint64 count = 0;
        bool failed = false;
    };
    Shared m_shared;
    bool m_cursorMetadata = false;
    uint32_t m_format = 0;
    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<Handles> m_handles;
};

} // namespace orvella::wayland
