/*
 * Makes a sway key binding that runs only a nop command, and turns sway's binding events for that
 * command into pressed signals. Commands go over one IPC connection, and the binding subscription
 * over another whose readyRead drives readEvents. grab replaces any earlier binding, and release,
 * which the destructor also runs, removes it.
 */
#include "platform/wayland/swayhotkey.h"

#include "platform/wayland/combinationname.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace orvella::wayland {
namespace {

// What the binding runs: nothing, only the event that names it.
const QString kCommand = QStringLiteral("nop orvella-capture");

} // namespace

SwayHotKey::SwayHotKey() = default;

SwayHotKey::~SwayHotKey() {
    release();
}

QString SwayHotKey::bindingName(QKeyCombination combination) {
    return combinationName(combination, {"Ctrl", "Shift", "Mod1", "Mod4"});
}

// Any earlier binding is removed first, so this object keeps at most one combination bound.
bool SwayHotKey::grab(QKeyCombination combination) {
    release();
    const QString name = bindingName(combination);
    if (name.isEmpty())
        return false;
    const QString path = SwayIpc::socketPath();
    if (m_commands.socket().state() != QLocalSocket::ConnectedState && !m_commands.connectTo(path))
        return false;
    if (m_events.socket().state() != QLocalSocket::ConnectedState) {
        if (!m_events.connectTo(path))
            return false;
        const auto subscribed = m_events.call(SwayIpc::Subscribe, R"(["binding"])");
        if (!subscribed || !QJsonDocument::fromJson(*subscribed).object().value("success").toBool())
            return false;
        // Only now: waiting for the reply above emits the same signal.
        connect(&m_events.socket(), &QLocalSocket::readyRead, this, &SwayHotKey::readEvents);
    }
    // With --no-repeat, holding the key down reports one press rather than one per key repeat.
    const auto reply =
        m_commands.call(SwayIpc::RunCommand,
                        QStringLiteral("bindsym --no-repeat %1 %2").arg(name, kCommand).toUtf8());
    if (!reply)
        return false;
    // sway answers with one result object per command, so the single bindsym's result is the
    // first.
    const QJsonArray results = QJsonDocument::fromJson(*reply).array();
    if (results.isEmpty() || !results.first().toObject().value("success").toBool())
        return false;
    m_bound = name;
    return true;
}

void SwayHotKey::release() {
    if (m_bound.isEmpty())
        return;
    m_commands.call(SwayIpc::RunCommand, QStringLiteral("unbindsym %1").arg(m_bound).toUtf8());
    m_bound.clear();
}

void SwayHotKey::readEvents() {
    constexpr quint32 kBindingEvent = 0x80000005;
    while (auto message = m_events.takeMessage()) {
        // Events after a release, or of other types, are skipped, and the command check below
        // skips runs of other bindings.
        if (message->type != kBindingEvent || m_bound.isEmpty())
            continue;
        const QJsonObject event = QJsonDocument::fromJson(message->payload).object();
        if (event.value("change").toString() == QLatin1String("run") &&
            event.value("binding").toObject().value("command").toString() == kCommand)
            Q_EMIT pressed();
    }
}

} // namespace orvella::wayland
