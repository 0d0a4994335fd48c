#include "platform/wayland/screencastportal.h"

#include <QDBusArgument>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTimer>
#include <fcntl.h>
#include <optional>

namespace orvella::wayland {
namespace {

// What the desktop answers, for finding out why a share fails or asks again
// (QT_LOGGING_RULES=orvella.portal.debug=true).
Q_LOGGING_CATEGORY(portalLog, "orvella.portal", QtWarningMsg)

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenCast = QStringLiteral("org.freedesktop.portal.ScreenCast");
// How long the desktop's chooser may wait for the operator.
constexpr int kAnswerTimeoutMs = 180000;

QVariant portalProperty(const QString& name) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kScreenCast << name;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

// A name for a request or a session, unique in this process: one session's may not be another's
// while both are open.
QString uniqueToken() {
    static int counter = 0;
    return QStringLiteral("orvella%1").arg(++counter);
}

// A stream property of the form (ii); none when it is missing.
std::optional<QPoint> pairProperty(const QVariantMap& properties, const QString& name) {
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

ScreenCastPortal::~ScreenCastPortal() {
    if (m_session.isEmpty())
        return;
    m_bus.call(QDBusMessage::createMethodCall(kService, m_session,
                                              QStringLiteral("org.freedesktop.portal.Session"),
                                              QStringLiteral("Close")),
               QDBus::Block, 2000);
}

quint32 ScreenCastPortal::availableSourceTypes() {
    return portalProperty(QStringLiteral("AvailableSourceTypes")).toUInt();
}

void ScreenCastPortal::onResponse(uint response, const QVariantMap& results) {
    m_answered = true;
    m_response = response;
    m_results = results;
}

uint ScreenCastPortal::request(const QString& method, QVariantList arguments, QVariantMap options,
                               QVariantMap& results, QString& problem) {
    const QString token = uniqueToken();
    QString sender = m_bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString requestPath =
        QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    // Listen before calling, so that a quick answer is not missed.
    m_answered = false;
    m_bus.connect(kService, requestPath, QStringLiteral("org.freedesktop.portal.Request"),
                  QStringLiteral("Response"), this, SLOT(onResponse(uint, QVariantMap)));
    options.insert(QStringLiteral("handle_token"), token);
    arguments << options;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kScreenCast, method);
    call.setArguments(arguments);
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, 10000);
    uint response = 2;
    if (reply.type() == QDBusMessage::ErrorMessage) {
        problem = reply.errorMessage();
    } else {
        // The answer comes as a signal: only the bus's messages are let through meanwhile, as
        // the operator answers the desktop's chooser, not this program's windows.
        QEventLoop wait;
        QTimer timeout;
        timeout.setSingleShot(true);
        connect(&timeout, &QTimer::timeout, &wait, &QEventLoop::quit);
        timeout.start(kAnswerTimeoutMs);
        while (!m_answered && timeout.isActive())
            wait.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
        if (m_answered) {
            response = m_response;
            results = m_results;
        } else {
            problem = QStringLiteral("the desktop did not answer");
        }
    }
    qCDebug(portalLog) << method << "answered" << response << problem << results;
    m_bus.disconnect(kService, requestPath, QStringLiteral("org.freedesktop.portal.Request"),
                     QStringLiteral("Response"), this, SLOT(onResponse(uint, QVariantMap)));
    return response;
}

QString ScreenCastPortal::start(SourceType type, QString& restoreToken) {
    if (!m_bus.isConnected())
        return QStringLiteral("There is no session bus to reach the desktop's screen sharing.");
    const QVariant version = portalProperty(QStringLiteral("version"));
    if (!version.isValid())
        return QStringLiteral("The desktop offers no screen sharing (the ScreenCast portal of "
                              "xdg-desktop-portal is missing).");
    const auto failed = [](uint response, const QString& step, const QString& problem) {
        if (response == 1)
            return QStringLiteral("Sharing the screen was cancelled.");
        return QStringLiteral("The desktop refused to share the screen (%1%2).")
            .arg(step, problem.isEmpty() ? QString() : QStringLiteral(": ") + problem);
    };

    QVariantMap results;
    QString problem;
    uint response =
        request(QStringLiteral("CreateSession"), {},
                {{QStringLiteral("session_handle_token"), uniqueToken()}}, results, problem);
    if (response != 0)
        return failed(response, QStringLiteral("CreateSession"), problem);
    m_session = results.value(QStringLiteral("session_handle")).toString();
    const QDBusObjectPath session(m_session);

    QVariantMap select{{QStringLiteral("types"), uint(type)}, {QStringLiteral("multiple"), false}};
    // A desktop before version 2 knows no cursor modes; the marks are then drawn as over a
    // hidden pointer.
    const uint cursorModes = portalProperty(QStringLiteral("AvailableCursorModes")).toUInt();
    for (const CursorMode mode : {MetadataCursor, EmbeddedCursor, HiddenCursor}) {
        if (cursorModes & mode) {
            m_cursorMode = mode;
            select.insert(QStringLiteral("cursor_mode"), uint(mode));
            break;
        }
    }
    // Since version 4 the desktop can remember the choice for the next start.
    if (version.toUInt() >= 4) {
        select.insert(QStringLiteral("persist_mode"), uint(2));
        if (!restoreToken.isEmpty())
            select.insert(QStringLiteral("restore_token"), restoreToken);
    }
    response = request(QStringLiteral("SelectSources"), {QVariant::fromValue(session)}, select,
                       results, problem);
    if (response != 0)
        return failed(response, QStringLiteral("SelectSources"), problem);

    response = request(QStringLiteral("Start"), {QVariant::fromValue(session), QString()}, {},
                       results, problem);
    if (response != 0)
        return failed(response, QStringLiteral("Start"), problem);
    if (results.contains(QStringLiteral("restore_token")))
        restoreToken = results.value(QStringLiteral("restore_token")).toString();

    bool found = false;
    const QDBusArgument streams = results.value(QStringLiteral("streams")).value<QDBusArgument>();
    streams.beginArray();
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
            if (position && size)
                m_streamArea = QRect(*position, QSize(size->x(), size->y()));
        }
        found = true;
    }
    streams.endArray();
    if (!found)
        return failed(2, QStringLiteral("Start"), QStringLiteral("no stream"));
    return {};
}

int ScreenCastPortal::openPipeWireRemote() {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kScreenCast,
                                                       QStringLiteral("OpenPipeWireRemote"));
    call << QVariant::fromValue(QDBusObjectPath(m_session)) << QVariantMap();
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, 10000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return -1;
    const auto fd = reply.arguments().constFirst().value<QDBusUnixFileDescriptor>();
    // The descriptor object closes its own copy.
    return fd.isValid() ? fcntl(fd.fileDescriptor(), F_DUPFD_CLOEXEC, 0) : -1;
}

} // namespace orvella::wayland
