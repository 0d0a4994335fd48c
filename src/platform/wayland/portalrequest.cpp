/*
 * Wraps the desktop portal's D-Bus calls: reading a portal property, making request and session
 * tokens, closing a session, and calling a method whose answer comes later as a Response signal on
 * a request object. PortalRequest::call builds that request object's path from this connection's
 * unique name and a fresh token. It subscribes to the Response signal there, makes the call, then
 * runs the event loop until onResponse has stored the answer or the timeout ends.
 */
#include "platform/wayland/portalrequest.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTimer>

namespace orvella::wayland {
namespace {

// What the desktop answers, for finding out why a share or a shortcut fails or asks again
// (QT_LOGGING_RULES=orvella.portal.debug=true).
Q_LOGGING_CATEGORY(portalLog, "orvella.portal", QtWarningMsg)

const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

} // namespace

// Properties.Get answers with the value wrapped in a D-Bus variant, which is unwrapped here. An
// error or empty reply gives an invalid QVariant, which callers take to mean the portal or
// property is missing.
QVariant portalProperty(const QString& interface, const QString& name) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        kPortalService, kPortalPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << interface << name;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

QString uniquePortalToken() {
    static int counter = 0;
    return QStringLiteral("orvella%1").arg(++counter);
}

void closePortalSession(const QString& session) {
    QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(kPortalService, session,
                                       QStringLiteral("org.freedesktop.portal.Session"),
                                       QStringLiteral("Close")),
        QDBus::Block, 2000);
}

// Only records the answer; the wait loop in call sees m_answered on its next pass.
void PortalRequest::onResponse(uint response, const QVariantMap& results) {
    m_answered = true;
    m_response = response;
    m_results = results;
}

uint PortalRequest::call(const QString& interface, const QString& method, QVariantList arguments,
                         QVariantMap options, QVariantMap& results, QString& problem,
                         int timeoutMs) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    PortalRequest request;
    const QString token = uniquePortalToken();
    // The request path uses the unique bus name without its leading colon and with dots turned to
    // underscores: ":1.42" with token "orvella3" gives .../request/1_42/orvella3.
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString requestPath =
        QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    // Listen before calling, so that a quick answer is not missed.
    bus.connect(kPortalService, requestPath, kRequest, QStringLiteral("Response"), &request,
                SLOT(onResponse(uint, QVariantMap)));
    options.insert(QStringLiteral("handle_token"), token);
    arguments << options;
    QDBusMessage message =
        QDBusMessage::createMethodCall(kPortalService, kPortalPath, interface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = bus.call(message, QDBus::Block, 10000);
    uint response = 2;
    if (reply.type() == QDBusMessage::ErrorMessage) {
        problem = reply.errorMessage();
    } else {
        QEventLoop wait;
        QTimer timeout;
        timeout.setSingleShot(true);
        connect(&timeout, &QTimer::timeout, &wait, &QEventLoop::quit);
        // When the timer expires it wakes the waiting processEvents and ends the loop through
        // isActive, so a silent desktop holds the caller for at most timeoutMs.
        timeout.start(timeoutMs);
        while (!request.m_answered && timeout.isActive())
            wait.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
        if (request.m_answered) {
            response = request.m_response;
            results = request.m_results;
        } else {
            problem = QStringLiteral("the desktop did not answer");
        }
    }
    qCDebug(portalLog) << interface << method << "answered" << response << problem << results;
    bus.disconnect(kPortalService, requestPath, kRequest, QStringLiteral("Response"), &request,
                   SLOT(onResponse(uint, QVariantMap)));
    return response;
}

} // namespace orvella::wayland
