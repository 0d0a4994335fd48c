// The network output's module: the RTSP server on GStreamer. The program loads it at run time,
// so that it starts without GStreamer.
#include "netout/netoutsettings.h"
#include "netout/rtspbackend.h"

#include <QAbstractEventDispatcher>
#include <QMetaObject>
#include <QObject>
#include <atomic>
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>
#include <gst/rtsp-server/rtsp-server.h>
#include <gst/video/video.h>
#include <mutex>

namespace orvella {

namespace {

// What the server's callbacks share with the backend. The callbacks run on the server's client
// threads and the pipeline's threads; each holds the state alive, so a stopped server's late
// callbacks reach nothing but this.
struct State : std::enable_shared_from_this<State> {
    std::mutex mutex;
    RtspListener* listener = nullptr; // null once stopped
    QObject* context = nullptr;       // the listener's thread
    GstAppSrc* appsrc = nullptr;      // set while a pipeline is prepared
    GstRTSPMedia* media = nullptr;    // the pipeline's media, only compared
    std::atomic<int> viewers{0};
    std::atomic<qint64> pushed{0};

    GstRTSPServer* server = nullptr;
    GSource* source = nullptr;
    RtspEncoder encoder;
    QSize size;
    int boundPort = 0;

    bool encoding() {
        std::lock_guard lock(mutex);
        return appsrc != nullptr;
    }

    // Runs `call` with the listener on its thread, unless the server stopped by then.
    template <typename Call> void tellListener(Call call) {
        std::lock_guard lock(mutex);
        if (listener)
            QMetaObject::invokeMethod(
                context,
                [self = shared_from_this(), call] {
                    if (self->listener)
                        call(*self, *self->listener);
                },
                Qt::QueuedConnection);
    }
};

using StatePtr = std::shared_ptr<State>;

State& stateOf(gpointer data) {
    return **static_cast<StatePtr*>(data);
}

// Connects a GLib signal whose handler keeps the state alive as long as the connection lasts.
template <typename Handler>
void connectState(gpointer instance, const char* signal, Handler handler, const StatePtr& state) {
    g_signal_connect_data(
        instance, signal, reinterpret_cast<GCallback>(handler), new StatePtr(state),
        [](gpointer data, GClosure*) { delete static_cast<StatePtr*>(data); }, GConnectFlags(0));
}

template <typename T> T* castTo(gpointer object) {
    return static_cast<T*>(object);
}

bool hasElement(const QString& name) {
    GstElementFactory* factory = gst_element_factory_find(name.toUtf8().constData());
    if (!factory)
        return false;
    gst_object_unref(factory);
    return true;
}

bool hasEncoder(const RtspEncoder& encoder) {
    if (!hasElement(encoder.element))
        return false;
    for (const QString& element : encoder.extraElements)
        if (!hasElement(element))
            return false;
    return true;
}

QString missingEncoderText(const QList<RtspEncoder>& candidates) {
    if (candidates.size() == 1)
        return QStringLiteral("The encoder plug-in \"%1\" is not installed (package %2). "
                              "Install it or choose another encoder.")
            .arg(candidates.front().element, candidates.front().package);
    QStringList packages;
    for (const RtspEncoder& encoder : candidates)
        packages << QStringLiteral("%1 (%2)").arg(encoder.package, encoder.title);
    return QStringLiteral("No video encoder plug-in is installed. Install one of: %1.")
        .arg(packages.join(QStringLiteral(", ")));
}

// The source's running time on the pipeline's clock now, which a picture handed over now is
// stamped with; none until the source plays with its base time set. The source stamping the
// pictures itself gave, now and then (about one new stream in fifty), the first picture a time
// against a base time of zero: hours ahead, so that the stream's sink waited for it with the
// whole stream behind it, and the first viewer got no frame.
GstClockTime runningTime(GstElement* source) {
    GstState current = GST_STATE_VOID_PENDING;
    gst_element_get_state(source, &current, nullptr, 0);
    const GstClockTime base = gst_element_get_base_time(source);
    GstClock* clock = gst_element_get_clock(source);
    if (current != GST_STATE_PLAYING || base == 0 || !clock) {
        if (clock)
            gst_object_unref(clock);
        return GST_CLOCK_TIME_NONE;
    }
    const GstClockTime now = gst_clock_get_time(clock);
    gst_object_unref(clock);
    return now > base ? now - base : GST_CLOCK_TIME_NONE;
}

void releaseAppsrc(State& state) {
    if (state.appsrc)
        gst_object_unref(state.appsrc);
    state.appsrc = nullptr;
    state.media = nullptr;
}

void tellEncoding(State& state) {
    state.tellListener(
        [](State& self, RtspListener& listener) { listener.onEncoding(self.encoding()); });
}

// A media of a viewer who left may be unprepared after the next viewer's media was configured:
// only the current media's end stops the encoding.
void onUnprepared(GstRTSPMedia* media, gpointer data) {
    State& state = stateOf(data);
    {
        std::lock_guard lock(state.mutex);
        if (state.media == media)
            releaseAppsrc(state);
    }
    tellEncoding(state);
}

void onMediaConfigure(GstRTSPMediaFactory*, GstRTSPMedia* media, gpointer data) {
    State& state = stateOf(data);
    GstElement* pipeline = gst_rtsp_media_get_element(media);
    GstElement* src = gst_bin_get_by_name_recurse_up(castTo<GstBin>(pipeline), "src");
    gst_object_unref(pipeline);
    {
        std::lock_guard lock(state.mutex);
        releaseAppsrc(state);
        state.appsrc = castTo<GstAppSrc>(src);
        state.media = media;
    }
    connectState(media, "unprepared", &onUnprepared, *static_cast<StatePtr*>(data));
    tellEncoding(state);
}

// A viewer that joins a running stream would start in the middle of a group of pictures and
// see grey until the next key frame: ask the encoder for one at once.
void onPlayRequest(GstRTSPClient*, GstRTSPContext* context, gpointer data) {
    if (!context || !context->media)
        return;
    GstElement* pipeline = gst_rtsp_media_get_element(context->media);
    if (GstElement* pay = gst_bin_get_by_name_recurse_up(castTo<GstBin>(pipeline), "pay0")) {
        gst_element_send_event(
            pay, gst_video_event_new_upstream_force_key_unit(GST_CLOCK_TIME_NONE, TRUE, 0));
        gst_object_unref(pay);
    }
    gst_object_unref(pipeline);
    State& state = stateOf(data);
    state.tellListener([](State&, RtspListener& listener) { listener.onViewerStarted(); });
}

void tellViewers(State& state) {
    state.tellListener(
        [](State& self, RtspListener& listener) { listener.onViewers(self.viewers); });
}

void onClientClosed(GstRTSPClient*, gpointer data) {
    State& state = stateOf(data);
    --state.viewers;
    tellViewers(state);
}

void onClientConnected(GstRTSPServer*, GstRTSPClient* client, gpointer data) {
    State& state = stateOf(data);
    ++state.viewers;
    const StatePtr& ptr = *static_cast<StatePtr*>(data);
    connectState(client, "closed", &onClientClosed, ptr);
    connectState(client, "play-request", &onPlayRequest, ptr);
    tellViewers(state);
}

GstRTSPFilterResult removeClient(GstRTSPServer*, GstRTSPClient*, gpointer) {
    return GST_RTSP_FILTER_REMOVE;
}

// Prepares GStreamer once; the text says why it cannot run, else it is empty.
QString gstreamerProblem() {
    GError* error = nullptr;
    if (!gst_init_check(nullptr, nullptr, &error)) {
        const QString why = QString::fromUtf8(error ? error->message : "unknown error");
        g_clear_error(&error);
        return QStringLiteral("GStreamer could not start: %1").arg(why);
    }
    if (!hasElement(QStringLiteral("appsrc")) || !hasElement(QStringLiteral("videoconvert")))
        return QStringLiteral("GStreamer's base plug-ins are not installed (package "
                              "gstreamer1.0-plugins-base).");
    // The server is served by the GLib main context, which Qt's event loop runs here.
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || !dispatcher->inherits("QEventDispatcherGlib"))
        return QStringLiteral("The event loop does not run GLib (is QT_NO_GLIB set?).");
    return {};
}

// The server on GStreamer; see RtspServer.
class GstRtspBackend final : public RtspBackend {
public:
    GstRtspBackend(QObject* context, RtspListener* listener)
        : m_context(context), m_listener(listener) {}
    ~GstRtspBackend() override { stop(); }
    GstRtspBackend(const GstRtspBackend&) = delete;
    GstRtspBackend& operator=(const GstRtspBackend&) = delete;

    QString start(const RtspConfig& config) override;
    void stop() override;

    bool running() const override { return m_state != nullptr; }
    int boundPort() const override { return m_state ? m_state->boundPort : 0; }
    QSize size() const override { return m_state ? m_state->size : QSize(); }
    const RtspEncoder& encoder() const override {
        static const RtspEncoder none;
        return m_state ? m_state->encoder : none;
    }
    bool encoding() const override { return m_state && m_state->encoding(); }
    int viewers() const override { return m_state ? m_state->viewers.load() : 0; }
    qint64 framesPushed() const override { return m_state ? m_state->pushed.load() : 0; }
    bool pushFrame(const QImage& frame) override;

private:
    QObject* m_context;
    RtspListener* m_listener;
    StatePtr m_state;
};

QString GstRtspBackend::start(const RtspConfig& config) {
    stop();
    if (QString problem = gstreamerProblem(); !problem.isEmpty())
        return problem;
    const RtspEncoder* encoder = nullptr;
    for (const RtspEncoder& candidate : config.encoders)
        if (hasEncoder(candidate)) {
            encoder = &candidate;
            break;
        }
    if (!encoder)
        return missingEncoderText(config.encoders);

    auto state = std::make_shared<State>();
    state->encoder = *encoder;
    state->size = config.size;
    state->context = m_context;
    GstRTSPServer* server = gst_rtsp_server_new();
    gst_rtsp_server_set_address(server, config.allInterfaces ? "0.0.0.0" : "127.0.0.1");
    gst_rtsp_server_set_service(server, QByteArray::number(config.port).constData());

    GstRTSPMediaFactory* factory = gst_rtsp_media_factory_new();
    gst_rtsp_media_factory_set_launch(
        factory, launchLine(*encoder, config.size, config.fps).toUtf8().constData());
    gst_rtsp_media_factory_set_shared(factory, TRUE);
    gst_rtsp_media_factory_set_latency(factory, 0);
    connectState(factory, "media-configure", &onMediaConfigure, state);
    GstRTSPMountPoints* mounts = gst_rtsp_server_get_mount_points(server);
    gst_rtsp_mount_points_add_factory(mounts, kAudiencePath, factory);
    g_object_unref(mounts);
    connectState(server, "client-connected", &onClientConnected, state);

    GError* error = nullptr;
    GSource* source = gst_rtsp_server_create_source(server, nullptr, &error);
    if (!source) {
        QString why;
        if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_ADDRESS_IN_USE))
            why = QStringLiteral("Port %1 is in use by another program. Choose another port.")
                      .arg(config.port);
        else
            why = QStringLiteral("The network output cannot listen on port %1: %2")
                      .arg(config.port)
                      .arg(QString::fromUtf8(error ? error->message : "unknown error"));
        g_clear_error(&error);
        g_object_unref(server);
        return why;
    }
    g_source_attach(source, nullptr);
    state->server = server;
    state->source = source;
    state->boundPort = gst_rtsp_server_get_bound_port(server);
    state->listener = m_listener;
    m_state = state;
    return {};
}

void GstRtspBackend::stop() {
    if (!m_state)
        return;
    const StatePtr state = std::move(m_state);
    bool wasEncoding = false;
    {
        std::lock_guard lock(state->mutex);
        wasEncoding = state->appsrc != nullptr;
        state->listener = nullptr;
        releaseAppsrc(*state);
    }
    g_source_destroy(state->source);
    g_source_unref(state->source);
    gst_rtsp_server_client_filter(state->server, &removeClient, nullptr);
    g_object_unref(state->server);
    if (state->viewers > 0)
        m_listener->onViewers(0);
    if (wasEncoding)
        m_listener->onEncoding(false);
}

bool GstRtspBackend::pushFrame(const QImage& frame) {
    if (!m_state || frame.size() != m_state->size || frame.format() != QImage::Format_RGB32)
        return false;
    std::lock_guard lock(m_state->mutex);
    if (!m_state->appsrc)
        return false;
    const GstClockTime time = runningTime(castTo<GstElement>(m_state->appsrc));
    if (!GST_CLOCK_TIME_IS_VALID(time))
        return false;
    // The buffer keeps a shallow copy of the picture: no pixels are copied.
    auto* kept = new QImage(frame);
    const gsize bytes = gsize(kept->sizeInBytes());
    GstBuffer* buffer = gst_buffer_new_wrapped_full(
        GST_MEMORY_FLAG_READONLY, const_cast<uchar*>(kept->constBits()), bytes, 0, bytes, kept,
        [](gpointer image) { delete static_cast<QImage*>(image); });
    GST_BUFFER_PTS(buffer) = time;
    GST_BUFFER_DTS(buffer) = time;
    if (gst_app_src_push_buffer(m_state->appsrc, buffer) != GST_FLOW_OK)
        return false;
    ++m_state->pushed;
    return true;
}

} // namespace

} // namespace orvella

extern "C" Q_DECL_EXPORT orvella::RtspBackend*
orvella_rtsp_backend_v1(QObject* context, orvella::RtspListener* listener) {
    return new orvella::GstRtspBackend(context, listener);
}
