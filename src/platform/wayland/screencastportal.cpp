/*
 * Runs one ScreenCast portal session. start checks that the portal exists, then calls
 * CreateSession, SelectSources and Start in that order, waiting for each through PortalRequest,
 * and keeps the session path, stream node, chosen pointer mode and the output's area. openStream
 * must follow a successful start: it asks for a PipeWire remote over the same session and wraps
 * it, with the node, in a PipeWireStream. The destructor closes the session once CreateSession has
 * given one.
 */
#include "platform/wayland/screencastportal.h"

#include "platform/wayland/pipewirestream.h"
#include "platform/wayland/portalrequest.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <fcntl.h>
#include <optional>
#include <span>

namespace orvella::wayland {
namespace {

const QString kScreenCast = QStringLiteral("org.freedesktop.portal.ScreenCast");
// How long the desktop's chooser may wait for the operator.
constexpr int kAnswerTimeoutMs = 180000;

QVariant screenCastProperty(const QString& name) {
    return portalProperty(kScreenCast, name);
}

// A stream property of the form (ii); none when it is missing.
std::optional<QPoint> pairProperty(const QVariantMap& properties, const QString& name) {
    // Stream properties arrive still marshalled as a QDBusArgument, so a value that cannot be read
    // as one counts as missing.
    const QVariant value = properties.value(name);
    if (!value.canConvert<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument argument = value.value<QDBusArgument>();
    int first = 0;
    int second = 0;
    argument.beginStructure();
    argument >> first >> second;
    argument.endStructure();
    return QPoint(first, second);
}

} // namespace

ScreenCastPortal::ScreenCastPortal() : m_bus(QDBusConnection::sessionBus()) {}

// m_session is set right after CreateSession, so a start that fails at a later step still has its
// session closed here.
ScreenCastPortal::~ScreenCastPortal() {
    if (!m_session.isEmpty())
        closePortalSession(m_session);
}

// An invalid property, as when there is no portal, converts to 0.
quint32 ScreenCastPortal::availableSourceTypes() {
    return screenCastProperty(QStringLiteral("AvailableSourceTypes")).toUInt();
}

uint ScreenCastPortal::request(const QString& method, QVariantList arguments, QVariantMap options,
                               QVariantMap& results, QString& problem) {
    // The long timeout leaves the operator time to answer the desktop's chooser.
    return PortalRequest::call(kScreenCast, method, std::move(arguments), std::move(options),
                               results, problem, kAnswerTimeoutMs);
}

QString ScreenCastPortal::start(SourceType type, QString* restoreToken) {
    if (!m_bus.isConnected())
        return QStringLiteral("There is no session bus to reach the desktop's screen sharing.");
    const QVariant version = screenCastProperty(QStringLiteral("version"));
    if (!version.isValid())
        return QStringLiteral("The desktop offers no screen sharing (the ScreenCast portal of "
                              "xdg-desktop-portal is missing).");
    const QString what =
        type == WindowSource ? QStringLiteral("the window") : QStringLiteral("the screen");
    // A cancel (1) names no step. Otherwise, for example response 2 at Start with problem "x", the
    // text reads "The desktop refused to share the screen (Start: x)."
    const auto failed = [&what](uint response, const QString& step, const QString& problem) {
        if (response == 1)
            return QStringLiteral("Sharing %1 was cancelled.").arg(what);
        return QStringLiteral("The desktop refused to share %1 (%2%3).")
            .arg(what, step, problem.isEmpty() ? QString() : QStringLiteral(": ") + problem);
    };

    QVariantMap results;
    QString problem;
    uint response =
        request(QStringLiteral("CreateSession"), {},
                {{QStringLiteral("session_handle_token"), uniquePortalToken()}}, results, problem);
    if (response != 0)
        return failed(response, QStringLiteral("CreateSession"), problem);
    m_session = results.value(QStringLiteral("session_handle")).toString();
    const QDBusObjectPath session(m_session);

    QVariantMap select{{QStringLiteral("types"), uint(type)}, {QStringLiteral("multiple"), false}};
    // A desktop before version 2 knows no cursor modes; the marks are then drawn as over a
    // hidden pointer.
    const uint cursorModes = screenCastProperty(QStringLiteral("AvailableCursorModes")).toUInt();
    static constexpr CursorMode kWindowModes[] = {HiddenCursor, EmbeddedCursor};
    static constexpr CursorMode kScreenModes[] = {MetadataCursor, EmbeddedCursor, HiddenCursor};
    const std::span<const CursorMode> preferred = type == WindowSource
                                                      ? std::span<const CursorMode>(kWindowModes)
                                                      : std::span<const CursorMode>(kScreenModes);
    // Takes the first preferred mode whose bit the desktop offers. For a screen with
    // AvailableCursorModes 3, MetadataCursor (4) is absent, so EmbeddedCursor (2) is chosen. With
    // no match, no cursor_mode is sent and m_cursorMode keeps its value.
    for (const CursorMode mode : preferred) {
        if (cursorModes & mode) {
            m_cursorMode = mode;
            select.insert(QStringLiteral("cursor_mode"), uint(mode));
            break;
        }
    }
    // Since version 4 the desktop can remember the choice for the next start.
    if (restoreToken && version.toUInt() >= 4) {
        select.insert(QStringLiteral("persist_mode"), uint(2));
        // An empty token is left out rather than sent as an empty string.
        if (!restoreToken->isEmpty())
            select.insert(QStringLiteral("restore_token"), *restoreToken);
    }
    response = request(QStringLiteral("SelectSources"), {QVariant::fromValue(session)}, select,
                       results, problem);
    if (response != 0)
        return failed(response, QStringLiteral("SelectSources"), problem);

    // The empty string stands for no parent window.
    response = request(QStringLiteral("Start"), {QVariant::fromValue(session), QString()}, {},
                       results, problem);
    if (response != 0)
        return failed(response, QStringLiteral("Start"), problem);
    // Only a token the desktop sends back replaces the caller's; otherwise the caller's token is
    // left as it was.
    if (restoreToken && results.contains(QStringLiteral("restore_token")))
        *restoreToken = results.value(QStringLiteral("restore_token")).toString();

    bool found = false;
    const QDBusArgument streams = results.value(QStringLiteral("streams")).value<QDBusArgument>();
    streams.beginArray();
    // streams is an array of (node, properties) structures. Only the first is kept, but the loop
    // reads them all so the array is fully consumed before endArray.
    while (!streams.atEnd()) {
        quint32 node = 0;
        QVariantMap properties;
        streams.beginStructure();
        streams >> node >> properties;
        streams.endStructure();
        if (!found) {
            m_node = node;
            const auto position = pairProperty(properties, QStringLiteral("position"));
            const auto size = pairProperty(properties, QStringLiteral("size"));
            // Without both position and size, m_streamArea stays as it was, which is empty for a
            // fresh portal.
            if (position && size)
                m_streamArea = QRect(*position, QSize(size->x(), size->y()));
        }
        found = true;
    }
    streams.endArray();
    // Reads as "The desktop refused to share the screen (Start: no stream)."
    if (!found)
        return failed(2, QStringLiteral("Start"), QStringLiteral("no stream"));
    return {};
}

int ScreenCastPortal::openPipeWireRemote() {
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kScreenCast,
                                                       QStringLiteral("OpenPipeWireRemote"));
    call << QVariant::fromValue(QDBusObjectPath(m_session)) << QVariantMap();
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, 10000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return -1;
    const auto fd = reply.arguments().constFirst().value<QDBusUnixFileDescriptor>();
    // The descriptor object closes its own copy.
    return fd.isValid() ? fcntl(fd.fileDescriptor(), F_DUPFD_CLOEXEC, 0) : -1;
}

std::unique_ptr<PipeWireStream> ScreenCastPortal::openStream(QString& problem) {
    const int fd = openPipeWireRemote();
    if (fd < 0) {
        problem = QStringLiteral("The desktop gave no access to the stream it shares.");
        return nullptr;
    }
    // The stream reads the pointer's position only when the desktop agreed to send it beside the
    // frames.
    auto stream = std::make_unique<PipeWireStream>(fd, m_node, m_cursorMode == MetadataCursor);
    if (!stream->healthy()) {
        problem = QStringLiteral("The stream the desktop shares could not be opened.");
        return nullptr;
    }
    return stream;
}

} // namespace orvella::wayland
