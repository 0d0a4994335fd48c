#pragma once

#include "netout/netoutsettings.h"
#include "netout/rtspbackend.h"

#include <QObject>
#include <memory>

namespace orvella {

// Publishes pictures at rtsp://HOST:PORT/audience as one stream that all viewers share. The
// server runs in the program's own (GLib) event loop. Nothing is encoded while no one watches:
// the pipeline exists from a viewer's first request until the last one leaves, and pushed
// pictures are dropped in between. A picture is handed over without waiting: when the encoder
// falls behind or a viewer stalls, old pictures are dropped.
// GStreamer is loaded with the server's module at the first start; without it, start() says
// why the output is unavailable and the rest of the program runs on.
class RtspServer final : public QObject, private RtspListener {
    Q_OBJECT
public:
    RtspServer();
    ~RtspServer() override;
    RtspServer(const RtspServer&) = delete;
    RtspServer& operator=(const RtspServer&) = delete;

    // Starts listening; returns why it could not (GStreamer, its module or a plug-in missing,
    // the port in use), else an empty text. A running server is stopped first.
    QString start(const RtspConfig& config);
    // Closes every viewer's connection and stops listening.
    void stop();

    bool running() const;
    int boundPort() const;
    QSize size() const;
    // The encoder in use while running.
    const RtspEncoder& encoder() const;
    // Whether a pipeline runs, that is someone asked for the stream.
    bool encoding() const;
    int viewers() const;

    // Hands a picture of size() in QImage::Format_RGB32 to the encoder; dropped when nothing is
    // encoded, or while the stream is still starting. Returns whether it was taken.
    bool pushFrame(const QImage& frame);
    // Pictures taken by the encoder since the start.
    qint64 framesPushed() const;

Q_SIGNALS:
    void viewersChanged(int viewers);
    void encodingChanged(bool encoding);
    // A viewer starts playing: it needs a picture soon, with the key frame forced for it.
    void viewerStarted();

private:
    void onViewers(int viewers) override;
    void onEncoding(bool encoding) override;
    void onViewerStarted() override;

    std::unique_ptr<RtspBackend> m_backend;
};

} // namespace orvella
