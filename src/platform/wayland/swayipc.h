#pragma once

#include <QByteArray>
#include <QLocalSocket>
#include <QString>
#include <optional>

namespace orvella::wayland {

// A connection to sway's IPC socket ($SWAYSOCK), which speaks i3's message protocol.
class SwayIpc {
public:
    enum Type : quint32 { RunCommand = 0, Subscribe = 2 };
    struct Message {
        quint32 type = 0;
        QByteArray payload;
    };

    // The socket sway names in the environment; empty when sway does not run.
    static QString socketPath();

    bool connectTo(const QString& path);
    QLocalSocket& socket() { return m_socket; }

    // Sends a message and waits for the reply to it; nothing when the connection fails.
    std::optional<QByteArray> call(Type type, const QByteArray& payload);
    // Sends a message without waiting.
    bool send(Type type, const QByteArray& payload);
    // The next whole message in what arrived; nothing until one is complete.
    std::optional<Message> takeMessage();

private:
    QLocalSocket m_socket;
    QByteArray m_received;
};

} // namespace orvella::wayland
