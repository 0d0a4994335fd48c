/*
 * Forwards each call to a backend made from the GStreamer module, loaded at the first start only
 * and kept for later starts, and answers with zero or empty values while no backend exists. The
 * three listener overrides turn the backend's reports on viewers, encoding and starting viewers
 * into the server's signals.
 */
#include "netout/rtspserver.h"

#include "netout/rtspmodule.h"

namespace orvella {

RtspServer::RtspServer() = default;

RtspServer::~RtspServer() {
    // Those told of the viewers may be going away with the server, half destroyed already (the
    // network output that owns it): the last stop is told to no one.
    blockSignals(true);
    stop();
}

QString RtspServer::start(const RtspConfig& config) {
    // Stopping first means a second start replaces a running server's listening instead of adding
    // to it.
    stop();
    if (!m_backend) {
        const RtspModule module = loadRtspModule();
        if (!module.create)
            return module.problem;
        m_backend.reset(module.create(this, this));
    }
    return m_backend->start(config);
}

void RtspServer::stop() {
    if (m_backend)
        m_backend->stop();
}

bool RtspServer::running() const {
    return m_backend && m_backend->running();
}

int RtspServer::boundPort() const {
    return m_backend ? m_backend->boundPort() : 0;
}

QSize RtspServer::size() const {
    return m_backend ? m_backend->size() : QSize();
}

// The static empty encoder gives callers a reference that stays valid while no backend exists.
const RtspEncoder& RtspServer::encoder() const {
    static const RtspEncoder none;
    return m_backend ? m_backend->encoder() : none;
}

bool RtspServer::encoding() const {
    return m_backend && m_backend->encoding();
}

int RtspServer::viewers() const {
    return m_backend ? m_backend->viewers() : 0;
}

bool RtspServer::pushFrame(const QImage& frame) {
    return m_backend && m_backend->pushFrame(frame);
}

qint64 RtspServer::framesPushed() const {
    return m_backend ? m_backend->framesPushed() : 0;
}

void RtspServer::onViewers(int viewers) {
    Q_EMIT viewersChanged(viewers);
}

void RtspServer::onEncoding(bool encoding) {
    Q_EMIT encodingChanged(encoding);
}

void RtspServer::onViewerStarted() {
    Q_EMIT viewerStarted();
}

} // namespace orvella
