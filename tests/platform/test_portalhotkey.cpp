// The hot key through the GlobalShortcuts portal, against a stand-in for the portal on a private
// session bus (dbus-run-session): what is asked of the desktop and how its answers are taken. No
// desktop at hand here has the portal, so this checks this program's side only.
#include "platform/wayland/portalhotkey.h"

#include "settle.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

namespace orvella::test {
namespace {

using wayland::PortalShortcut;

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSession = QStringLiteral("/org/freedesktop/portal/desktop/session/1/orvella");

// The portal, answering each request as told and keeping what it was asked. It runs on a thread
// of its own, since the program waits for the portal's replies without running events.
class FakeShortcutsPortal final : public QDBusVirtualObject {
public:
    void start() {
        m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake portal");
        m_bus.registerVirtualObject(kPath, this, QDBusConnection::SubPath);
        m_bus.registerService(kService);
    }
    void activate(const QString& session, const QString& shortcut) {
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, "Activated");
        signal << QVariant::fromValue(QDBusObjectPath(session)) << shortcut << qulonglong(1)
               << QVariantMap();
        m_bus.send(signal);
    }

    // Set before the calls.
    std::atomic<uint> createAnswer = 0;
    std::atomic<bool> bindsAll = true;
    // Kept from the calls.
    QList<PortalShortcut> created;
    QList<PortalShortcut> bound;
    std::atomic<int> closed = 0;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& call, const QDBusConnection&) override {
        const QString method = call.member();
        const QVariantList in = call.arguments();
        if (method == "Get" && in.value(0) == kInterface && in.value(1) == "version") {
            m_bus.send(call.createReply(QVariant::fromValue(QDBusVariant(uint(1)))));
        } else if (method == "CreateSession") {
            const QVariantMap options = qdbus_cast<QVariantMap>(in.value(0));
            options.value("shortcuts").value<QDBusArgument>() >> created;
            answer(call, options, createAnswer, {{QStringLiteral("session_handle"), kSession}});
        } else if (method == "BindShortcuts") {
            in.value(1).value<QDBusArgument>() >> bound;
            QList<PortalShortcut> given;
            if (bindsAll)
                for (PortalShortcut s : bound) {
                    s.properties.insert("trigger_description", "Ctrl+Shift+F11");
                    given << s;
                }
            answer(call, qdbus_cast<QVariantMap>(in.value(3)), 0,
                   {{"shortcuts", QVariant::fromValue(given)}});
        } else if (method == "Close" && call.path() == kSession) {
            ++closed;
            m_bus.send(call.createReply());
        } else {
            return false;
        }
        return true;
    }

private:
    // The call's reply, the request object, and the request's answer as its signal.
    void answer(const QDBusMessage& call, const QVariantMap& options, uint response,
                const QVariantMap& results) {
        QString sender = call.service().mid(1);
        sender.replace('.', '_');
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                 .arg(sender, options.value("handle_token").toString());
        m_bus.send(call.createReply(QVariant::fromValue(QDBusObjectPath(path))));
        QDBusMessage signal =
            QDBusMessage::createSignal(path, "org.freedesktop.portal.Request", "Response");
        signal << response << results;
        m_bus.send(signal);
    }

    const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
    QDBusConnection m_bus{QString()};
};

class PortalHotKeyTest : public ::testing::Test {
protected:
    PortalHotKeyTest() {
        qDBusRegisterMetaType<PortalShortcut>();
        qDBusRegisterMetaType<QList<PortalShortcut>>();
        portal.moveToThread(&thread);
        thread.start();
        QMetaObject::invokeMethod(
            &portal, [this] { portal.start(); }, Qt::BlockingQueuedConnection);
    }
    ~PortalHotKeyTest() override {
        thread.quit();
        thread.wait();
    }

    FakeShortcutsPortal portal;
    QThread thread;
};

TEST_F(PortalHotKeyTest, BindsTheShortcutAndTakesItsPresses) {
    ASSERT_TRUE(wayland::PortalHotKey::offered());
    wayland::PortalHotKey key;
    QSignalSpy pressed(&key, &GlobalHotKey::pressed);
    ASSERT_TRUE(key.grab(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F11)));
    // The shortcut goes both into the session and into the binding, with the wished key.
    for (const QList<PortalShortcut>& list : {portal.created, portal.bound}) {
        ASSERT_EQ(list.size(), 1);
        EXPECT_EQ(list[0].properties.value("preferred_trigger").toString(), "CTRL+SHIFT+F11");
        EXPECT_FALSE(list[0].properties.value("description").toString().isEmpty());
    }
    const QString id = portal.bound[0].id;

    // Only this session's shortcut is a press.
    portal.activate(kSession, "another");
    portal.activate(QStringLiteral("/org/freedesktop/portal/desktop/session/1/other"), id);
    portal.activate(kSession, id);
    EXPECT_TRUE(waitUntil([&] { return pressed.count() >= 1; }, 5000));
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(pressed.count(), 1);

    // Given back, the session is closed and a press is none.
    key.release();
    EXPECT_EQ(portal.closed, 1);
    portal.activate(kSession, id);
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(pressed.count(), 1);
}

TEST_F(PortalHotKeyTest, ARefusingDesktopHoldsNothing) {
    struct Case {
        const char* name;
        uint createAnswer;
        bool bindsAll;
        int closed;
    };
    const Case cases[] = {{"session refused", 2, true, 0},
                          {"session cancelled", 1, true, 0},
                          {"shortcut not bound", 0, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        portal.createAnswer = c.createAnswer;
        portal.bindsAll = c.bindsAll;
        portal.closed = 0;
        wayland::PortalHotKey key;
        EXPECT_FALSE(key.grab(QKeyCombination(Qt::ControlModifier, Qt::Key_F11)));
        key.release();
        EXPECT_EQ(portal.closed, c.closed);
    }
}

} // namespace
} // namespace orvella::test
