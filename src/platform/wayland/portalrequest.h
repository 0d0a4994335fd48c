#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace orvella::wayland {

// The desktop portal (xdg-desktop-portal) on the session bus.
inline const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// A property of one of the portal's interfaces; invalid where the portal lacks it.
QVariant portalProperty(const QString& interface, const QString& name);
// A name for a request or a session, unique in this process: one session's may not be another's
// while both are open.
QString uniquePortalToken();
// Ends a session the portal opened.
void closePortalSession(const QString& session);

// A call of a portal method that answers later through a request object, waited for.
class PortalRequest final : public QObject {
    Q_OBJECT
public:
    // Calls `method` of `interface` with `arguments` and then `options`, and waits up to
    // `timeoutMs` for the answer: 0 success, 1 cancelled, 2 (or a D-Bus error, said in
    // `problem`) failure. Only the bus's messages are let through meanwhile: the operator
    // answers the desktop's dialogs, not this program's windows.
    static uint call(const QString& interface, const QString& method, QVariantList arguments,
                     QVariantMap options, QVariantMap& results, QString& problem, int timeoutMs);

private Q_SLOTS:
    void onResponse(uint response, const QVariantMap& results);

private:
    bool m_answered = false;
    uint m_response = 2;
    QVariantMap m_results;
};

} // namespace orvella::wayland
