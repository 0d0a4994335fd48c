#pragma once

// Reaching the headless GNOME session of the GNOME tests through mutter's own D-Bus services:
// an output's pixels through its screen cast, and the pointer and keys through its remote
// desktop, as a person at the desktop would use them.

#include "settle.h"

#include "platform/wayland/pipewirestream.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QVariantMap>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace orvella::test {

inline QDBusMessage mutterCall(const QString& path, const QString& interface, const QString& method,
                               const QVariantList& arguments = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(interface.section(QLatin1Char('.'), 0, 3),
                                                       path, interface, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
}

// The object path a mutter call answered with; empty when it failed.
inline QString answeredPath(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst().value<QDBusObjectPath>().path();
}

// A PipeWire connection to the session's own daemon, as a descriptor for PipeWireStream.
inline int pipeWireDaemon() {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = qgetenv("XDG_RUNTIME_DIR") + "/pipewire-0";
    qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// One screen-cast session of mutter's own on a monitor (by connector, "Meta-0"), optionally tied
// to a remote-desktop session, whose pointer moves are told in that monitor's pixels.
class MutterCast final : public QObject {
    Q_OBJECT
public:
    MutterCast(const QString& connector, const QString& remoteDesktopId = {}) {
        QVariantMap options;
        if (!remoteDesktopId.isEmpty())
            options.insert(QStringLiteral("remote-desktop-session-id"), remoteDesktopId);
        m_session = answeredPath(mutterCall(QStringLiteral("/org/gnome/Mutter/ScreenCast"),
                                            QStringLiteral("org.gnome.Mutter.ScreenCast"),
                                            QStringLiteral("CreateSession"), {options}));
        m_stream = answeredPath(
            mutterCall(m_session, QStringLiteral("org.gnome.Mutter.ScreenCast.Session"),
                       QStringLiteral("RecordMonitor"),
                       {connector, QVariantMap{{QStringLiteral("cursor-mode"), uint(0)}}}));
        QDBusConnection::sessionBus().connect(
            QStringLiteral("org.gnome.Mutter.ScreenCast"), m_stream,
            QStringLiteral("org.gnome.Mutter.ScreenCast.Stream"),
            QStringLiteral("PipeWireStreamAdded"), this, SLOT(onStreamAdded(uint)));
    }
    ~MutterCast() override {
        if (!m_session.isEmpty() && m_ownSession)
            mutterCall(m_session, QStringLiteral("org.gnome.Mutter.ScreenCast.Session"),
                       QStringLiteral("Stop"));
    }

    QString streamPath() const { return m_stream; }
    // Starts the cast where it is not tied to a remote-desktop session (which starts it).
    void start() {
        m_ownSession = true;
        mutterCall(m_session, QStringLiteral("org.gnome.Mutter.ScreenCast.Session"),
                   QStringLiteral("Start"));
    }
    // The monitor's pixels now (null when none came in time).
    QImage pixels() {
        if (!waitUntil([&] { return m_node != 0; }, 5000))
            return {};
        wayland::PipeWireStream stream(pipeWireDaemon(), m_node, false);
        quint64 count = 0;
        waitUntil(
            [&] {
                stream.latest(&count);
                return count > 0;
            },
            5000);
        return stream.latest();
    }

private Q_SLOTS:
    void onStreamAdded(uint node) { m_node = node; }

private:
    QString m_session;
    QString m_stream;
    quint32 m_node = 0;
    bool m_ownSession = false;
};

// The monitor's pixels as the compositor shows them.
inline QImage monitorPixels(const QString& connector) {
    MutterCast cast(connector);
    cast.start();
    return cast.pixels();
}

// The pointer and the keyboard of the session, moved through mutter's remote desktop.
class MutterInput final {
public:
    explicit MutterInput(const QString& connector) {
        m_session = answeredPath(mutterCall(QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
                                            QStringLiteral("org.gnome.Mutter.RemoteDesktop"),
                                            QStringLiteral("CreateSession")));
        QDBusMessage get = QDBusMessage::createMethodCall(
            QStringLiteral("org.gnome.Mutter.RemoteDesktop"), m_session,
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session")
            << QStringLiteral("SessionId");
        const QDBusReply<QVariant> id = QDBusConnection::sessionBus().call(get);
        m_cast = std::make_unique<MutterCast>(connector, id.value().toString());
        call(QStringLiteral("Start"));
    }
    ~MutterInput() { call(QStringLiteral("Stop")); }

    bool started() const { return !m_session.isEmpty() && !m_cast->streamPath().isEmpty(); }

    // Each returns whether mutter took the input.
    bool moveTo(QPoint at) {
        return call(QStringLiteral("NotifyPointerMotionAbsolute"),
                    {m_cast->streamPath(), double(at.x()), double(at.y())});
    }
    bool click(QPoint at) {
        constexpr int kLeftButton = 0x110; // BTN_LEFT
        // A client picks the target of a press from the pointer's moves it has seen.
        if (!moveTo(at))
            return false;
        runEventsFor(200);
        const bool pressed = call(QStringLiteral("NotifyPointerButton"), {kLeftButton, true});
        runEventsFor(50);
        return call(QStringLiteral("NotifyPointerButton"), {kLeftButton, false}) && pressed;
    }
    bool key(uint keysym) {
        return call(QStringLiteral("NotifyKeyboardKeysym"), {keysym, true}) &&
               call(QStringLiteral("NotifyKeyboardKeysym"), {keysym, false});
    }

private:
    bool call(const QString& method, const QVariantList& arguments = {}) {
        return mutterCall(m_session, QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session"),
                          method, arguments)
                   .type() == QDBusMessage::ReplyMessage;
    }

    QString m_session;
    std::unique_ptr<MutterCast> m_cast;
};

} // namespace orvella::test
