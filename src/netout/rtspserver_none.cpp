/*
 * Answers every call as a server that never starts: start() returns why this build has no network
 * output, and the queries report nothing running, port 0, an empty size, no viewers and no frames.
 */
#include "netout/rtspserver.h"

namespace orvella {

// A build without GStreamer: the output says so and never runs.
struct RtspServer::State {};

RtspServer::RtspServer() = default;
RtspServer::~RtspServer() = default;

QString RtspServer::start(const RtspConfig&) {
    return QStringLiteral("This build of Orvella has no network output: GStreamer's development "
                          "files were missing when it was built.");
}

void RtspServer::stop() {}

bool RtspServer::running() const {
    return false;
}

int RtspServer::boundPort() const {
    return 0;
}

QSize RtspServer::size() const {
    return {};
}

// The static empty encoder gives a reference that stays valid for the caller.
const RtspEncoder& RtspServer::encoder() const {
    static const RtspEncoder none;
    return none;
}

bool RtspServer::encoding() const {
    return false;
}

int RtspServer::viewers() const {
    return 0;
}

qint64 RtspServer::framesPushed() const {
    return 0;
}

bool RtspServer::pushFrame(const QImage&) {
    return false;
}

} // namespace orvella
