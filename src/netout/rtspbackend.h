#pragma once

#include "netout/rtspencoders.h"

#include <QImage>
#include <QSize>
#include <QString>

class QObject;

namespace orvella {

// What the server publishes and where.
struct RtspConfig {
    int port = 8554; // 0 takes any free port; boundPort() says which
    bool allInterfaces = false;
    QSize size{1280, 720};
    int fps = 30;
    // The encoders to try, in order; the first whose plug-ins are installed is used.
    QList<RtspEncoder> encoders = knownEncoders();
};

// What the server tells its owner, always on the thread of the context object given to the
// backend.
class RtspListener {
public:
    virtual void onViewers(int viewers) = 0;
    virtual void onEncoding(bool encoding) = 0;
    virtual void onViewerStarted() = 0;

protected:
    ~RtspListener() = default;
};

// The server's work, done by a module of its own that links GStreamer, so that the program
// starts without GStreamer and only the network output is missing then. RtspServer says what
// each call does.
class RtspBackend {
public:
    virtual ~RtspBackend() = default;
    virtual QString start(const RtspConfig& config) = 0;
    virtual void stop() = 0;
    virtual bool running() const = 0;
    virtual int boundPort() const = 0;
    virtual QSize size() const = 0;
    virtual const RtspEncoder& encoder() const = 0;
    virtual bool encoding() const = 0;
    virtual int viewers() const = 0;
    virtual bool pushFrame(const QImage& frame) = 0;
    virtual qint64 framesPushed() const = 0;
};

// The module's one entry point. Its name carries the interface's version, so that a module
// of another version is refused rather than called.
using RtspBackendFactory = RtspBackend* (*)(QObject* context, RtspListener* listener);
inline constexpr char kRtspBackendEntry[] = "orvella_rtsp_backend_v1";

} // namespace orvella
