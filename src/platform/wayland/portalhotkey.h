#pragma once

#include "platform/globalhotkey.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QList>
#include <QVariantMap>

namespace orvella::wayland {

// One shortcut as the GlobalShortcuts portal lists it: a name of the program's own and its
// properties ("description", "preferred_trigger"; "trigger_description" in answers).
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut);
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut);

// The hot key through the desktop's GlobalShortcuts portal
// (org.freedesktop.portal.GlobalShortcuts): the program names its shortcut and the combination it
// would like, the desktop binds it (it may ask the operator first, and its settings may change the
// combination later) and tells each press. A desktop may offer the interface and still refuse every
// session.
class PortalHotKey final : public GlobalHotKey {
    Q_OBJECT
public:
    PortalHotKey();
    ~PortalHotKey() override;

    // Whether the desktop's portal has the interface.
    static bool offered();

    bool grab(QKeyCombination combination) override;
    void release() override;
    QString route() const override {
        return QStringLiteral("The shortcut key is one of the desktop's own shortcuts: the "
                              "desktop may ask to confirm it, and its keyboard settings can "
                              "change it.");
    }

    // The combination in the portal's own words ("CTRL+SHIFT+F9"); empty when it has no key.
    static QString triggerName(QKeyCombination combination);

private Q_SLOTS:
    void onActivated(const QDBusObjectPath& session, const QString& shortcut, qulonglong timestamp,
                     const QVariantMap& options);

private:
    QString m_session;
};

} // namespace orvella::wayland

Q_DECLARE_METATYPE(orvella::wayland::PortalShortcut)
