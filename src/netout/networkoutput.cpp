/*
 * Runs the RTSP server as the settings say, and starts it again when something it started with
 * changes: settings through apply, the window's first placing, or a resize that has settled. Each
 * restart stops the server, clears the problem and emits statusChanged.
 */
#include "netout/networkoutput.h"

#include <QEvent>
#include <QSysInfo>
#include <QWidget>

namespace orvella {

namespace {

constexpr int kResizeSettleMs = 300;

} // namespace

NetworkOutput::NetworkOutput(QWidget& audienceWindow, const NetworkOutputSettings& settings)
    : m_window(audienceWindow), m_settings(settings), m_frames(audienceWindow, m_server) {
    connect(&m_server, &RtspServer::viewersChanged, this, &NetworkOutput::statusChanged);
    m_resized.setSingleShot(true);
    m_resized.setInterval(kResizeSettleMs);
    // Only a running stream whose size differs from the wanted one starts again, so resizing back
    // to the old size costs nothing.
    connect(&m_resized, &QTimer::timeout, this, [this] {
        if (m_server.running() && m_server.size() != wantedSize())
            restart();
    });
    audienceWindow.installEventFilter(this);
}

void NetworkOutput::windowPlaced() {
    if (m_placed)
        return;
    m_placed = true;
    restart();
}

void NetworkOutput::apply(const NetworkOutputSettings& settings) {
    if (settings == m_settings)
        return;
    m_settings = settings;
    restart();
}

QSize NetworkOutput::wantedSize() const {
    return outputSize(m_settings.sizeIndex, m_window.size());
}

void NetworkOutput::restart() {
    m_server.stop();
    m_problem.clear();
    m_frames.setMaxFps(m_settings.maxFps);
    // Before windowPlaced the server stays stopped even when enabled, and no problem is reported.
    if (m_settings.enabled && m_placed) {
        RtspConfig config;
        config.port = m_settings.port;
        config.allInterfaces = m_settings.allInterfaces;
        config.size = wantedSize();
        config.fps = m_settings.maxFps;
        config.encoders = encoderCandidates(m_settings.encoder);
        m_problem = m_server.start(config);
    }
    Q_EMIT statusChanged();
}

bool NetworkOutput::eventFilter(QObject* watched, QEvent* event) {
    // Each resize restarts the single-shot timer, so it fires 300 ms after the last one; fixed
    // sizes ignore resizes.
    if (event->type() == QEvent::Resize && m_settings.sizeIndex == 0)
        m_resized.start();
    return QObject::eventFilter(watched, event);
}

QString NetworkOutput::address() const {
    const QString host =
        m_settings.allInterfaces ? QSysInfo::machineHostName() : QStringLiteral("127.0.0.1");
    // Uses the bound port while running, since port 0 listens on any free one.
    return viewerAddress(host, m_server.running() ? m_server.boundPort() : m_settings.port);
}

QString NetworkOutput::statusText() const {
    if (!m_settings.enabled)
        return {};
    if (!m_problem.isEmpty())
        return QStringLiteral("Network output stopped");
    return viewerCountText(m_server.viewers());
}

} // namespace orvella
