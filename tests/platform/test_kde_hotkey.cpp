// The hot key through KDE's GlobalShortcuts portal, in the headless KDE session: KWin binds the
// shortcut in its kglobalaccel, which presses it here (KWin takes no virtual keyboard).
#include "platform/wayland/portalhotkey.h"

#include "settle.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace orvella::test {
namespace {

// Presses the program's shortcut as kglobalaccel knows it; false when it knows no such shortcut.
// A program without an app id gets a component named by its session's token alone.
bool pressThroughKGlobalAccel() {
    QDBusMessage invoke = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.kglobalaccel"), QStringLiteral("/component/orvella"),
        QStringLiteral("org.kde.kglobalaccel.Component"), QStringLiteral("invokeShortcut"));
    invoke << QStringLiteral("capture");
    return QDBusConnection::sessionBus().call(invoke).type() == QDBusMessage::ReplyMessage;
}

// The keys kglobalaccel holds for the program's shortcut.
QList<int> boundKeys() {
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.kglobalaccel"), QStringLiteral("/kglobalaccel"),
        QStringLiteral("org.kde.KGlobalAccel"), QStringLiteral("shortcut"));
    ask << QStringList{QStringLiteral("orvella"), QStringLiteral("capture"), QString(), QString()};
    const QDBusReply<QList<int>> keys = QDBusConnection::sessionBus().call(ask);
    return keys.isValid() ? keys.value() : QList<int>();
}

TEST(KdeHotKey, TheDesktopBindsTheShortcutAndTellsEachPress) {
    ASSERT_TRUE(wayland::PortalHotKey::offered());
    wayland::PortalHotKey key;
    const QKeyCombination combination(Qt::CTRL | Qt::SHIFT, Qt::Key_F9);
    ASSERT_TRUE(key.grab(combination));
    EXPECT_EQ(boundKeys(), QList<int>{combination.toCombined()});
    QSignalSpy pressed(&key, &GlobalHotKey::pressed);
    for (int press = 1; press <= 2; ++press) {
        ASSERT_TRUE(pressThroughKGlobalAccel());
        EXPECT_TRUE(waitUntil([&] { return pressed.count() == press; }, 5000)) << press;
    }
    // Released, the key tells no more presses.
    key.release();
    pressThroughKGlobalAccel();
    runEventsFor(500);
    EXPECT_EQ(pressed.count(), 2);
}

} // namespace
} // namespace orvella::test
