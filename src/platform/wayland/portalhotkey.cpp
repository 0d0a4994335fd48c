/*
 * Implements the hot key over the GlobalShortcuts portal. grab turns the combination into a
 * trigger name, creates a session that offers the single capture shortcut, binds it, checks that
 * the desktop bound it, and then listens for Activated. m_session holds the session handle while a
 * grab stands. release disconnects the signal, closes the session and clears the handle, and both
 * grab and the destructor call it.
 */
#include "platform/wayland/portalhotkey.h"

#include "platform/wayland/combinationname.h"
#include "platform/wayland/portalrequest.h"

#include <QDBusConnection>
#include <QDBusMetaType>

namespace orvella::wayland {
namespace {

const QString kGlobalShortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
// The program's one shortcut.
const QString kCapture = QStringLiteral("capture");
// The desktop may ask the operator to confirm the shortcut.
constexpr int kAnswerTimeoutMs = 180000;

QList<PortalShortcut> shortcutsFor(const QString& trigger) {
    return {{kCapture,
             {{QStringLiteral("description"), QStringLiteral("Save the display's frame")},
              {QStringLiteral("preferred_trigger"), trigger}}}};
}

} // namespace

// Marshals a shortcut as a D-Bus structure of a string and a dictionary of variants, which is the
// shape used in the portal's shortcut lists.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

// Registers both types so that QVariant can carry the list into calls, and so that replies can be
// read back into it.
PortalHotKey::PortalHotKey() {
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
}

PortalHotKey::~PortalHotKey() {
    release();
}

// A readable version only shows that the interface exists; the desktop may still refuse the
// session.
bool PortalHotKey::offered() {
    return portalProperty(kGlobalShortcuts, QStringLiteral("version")).isValid();
}

QString PortalHotKey::triggerName(QKeyCombination combination) {
    return combinationName(combination, {"CTRL", "SHIFT", "ALT", "LOGO"});
}

bool PortalHotKey::grab(QKeyCombination combination) {
    // Releasing first means each object holds at most one session and one signal connection.
    release();
    const QString trigger = triggerName(combination);
    if (trigger.isEmpty())
        return false;
    const QVariant shortcuts = QVariant::fromValue(shortcutsFor(trigger));
    QVariantMap results;
    QString problem;
    // Some desktops read the shortcuts when the session is made, others when they are bound.
    // The session's name stays the same from run to run, so that a desktop can keep what the
    // operator changed.
    if (PortalRequest::call(kGlobalShortcuts, QStringLiteral("CreateSession"), {},
                            {{QStringLiteral("session_handle_token"), QStringLiteral("orvella")},
                             {QStringLiteral("shortcuts"), shortcuts}},
                            results, problem, kAnswerTimeoutMs) != 0)
        return false;
    m_session = results.value(QStringLiteral("session_handle")).toString();
    // Without a handle there is nothing to bind now or to close later.
    if (m_session.isEmpty())
        return false;
    // Passes the session's path, the same shortcut list and an empty parent window. On failure,
    // release closes the session just made.
    if (PortalRequest::call(kGlobalShortcuts, QStringLiteral("BindShortcuts"),
                            {QVariant::fromValue(QDBusObjectPath(m_session)), shortcuts, QString()},
                            {}, results, problem, kAnswerTimeoutMs) != 0) {
        release();
        return false;
    }
    // The desktop answers with the shortcuts it bound.
    QList<PortalShortcut> bound;
    // The list arrives as a raw QDBusArgument and is read with the operator>> above.
    results.value(QStringLiteral("shortcuts")).value<QDBusArgument>() >> bound;
    // A desktop may answer success yet leave the capture shortcut out; that counts as failure, and
    // the session is closed.
    if (std::none_of(bound.cbegin(), bound.cend(),
                     [](const PortalShortcut& s) { return s.id == kCapture; })) {
        release();
        return false;
    }
    // Connected only after binding succeeded, and undone by the disconnect in release, which names
    // the same arguments.
    QDBusConnection::sessionBus().connect(
        kPortalService, kPortalPath, kGlobalShortcuts, QStringLiteral("Activated"), this,
        SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    return true;
}

void PortalHotKey::release() {
    if (m_session.isEmpty())
        return;
    QDBusConnection::sessionBus().disconnect(
        kPortalService, kPortalPath, kGlobalShortcuts, QStringLiteral("Activated"), this,
        SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    closePortalSession(m_session);
    m_session.clear();
}

void PortalHotKey::onActivated(const QDBusObjectPath& session, const QString& shortcut, qulonglong,
                               const QVariantMap&) {
    // The connection takes the portal's Activated signal whatever session it comes from, so the
    // press must match both this object's session and the capture id.
    if (session.path() == m_session && shortcut == kCapture)
        Q_EMIT pressed();
}

} // namespace orvella::wayland
