/*
 * Speaks i3's IPC framing over a local socket: each message is the magic, a little-endian 32-bit
 * payload length, a little-endian 32-bit type, then the payload. send() frames a message and
 * writes it out. takeMessage() gathers the incoming bytes in m_received and cuts one whole message
 * off the front at a time. call() sends, then pumps takeMessage() until a message of the same type
 * arrives. connectTo() has to succeed before any of them can do anything.
 */
#include "platform/wayland/swayipc.h"

#include <QtEndian>

namespace orvella::wayland {
namespace {

const QByteArray kMagic = QByteArrayLiteral("i3-ipc");
// 6 magic bytes, then 4 of length and 4 of type, so the length is read at offset 6 and the type at
// offset 10.
constexpr int kHeaderSize = 14; // magic, payload length, type
constexpr int kTimeoutMs = 2000;
// A longer announced payload is taken as a broken stream, and the connection is aborted instead of
// being buffered.
constexpr quint32 kMaxPayload = 16 * 1024 * 1024;

} // namespace

QString SwayIpc::socketPath() {
    return qEnvironmentVariable("SWAYSOCK");
}

bool SwayIpc::connectTo(const QString& path) {
    if (path.isEmpty())
        return false;
    m_socket.connectToServer(path);
    return m_socket.waitForConnected(kTimeoutMs);
}

bool SwayIpc::send(Type type, const QByteArray& payload) {
    QByteArray message = kMagic;
    char numbers[8];
    qToLittleEndian<quint32>(quint32(payload.size()), numbers);
    qToLittleEndian<quint32>(type, numbers + 4);
    message.append(numbers, 8).append(payload);
    if (m_socket.write(message) != message.size())
        return false;
    return m_socket.waitForBytesWritten(kTimeoutMs);
}

std::optional<SwayIpc::Message> SwayIpc::takeMessage() {
    m_received += m_socket.readAll();
    if (m_received.size() < kHeaderSize)
        return std::nullopt;
    // Without the magic at the front the stream has lost its place, and the next message boundary
    // cannot be found, so the connection is dropped and the buffer emptied.
    if (!m_received.startsWith(kMagic)) {
        m_socket.abort();
        m_received.clear();
        return std::nullopt;
    }
    const quint32 length = qFromLittleEndian<quint32>(m_received.constData() + 6);
    if (length > kMaxPayload) {
        m_socket.abort();
        m_received.clear();
        return std::nullopt;
    }
    if (m_received.size() < kHeaderSize + qsizetype(length))
        return std::nullopt;
    Message message{qFromLittleEndian<quint32>(m_received.constData() + 10),
                    m_received.mid(kHeaderSize, length)};
    // With a 5-byte payload, 19 bytes are removed, which leaves any following message at the front
    // for the next call.
    m_received.remove(0, kHeaderSize + length);
    return message;
}

std::optional<QByteArray> SwayIpc::call(Type type, const QByteArray& payload) {
    if (!send(type, payload))
        return std::nullopt;
    for (;;) {
        // A message of another type, such as a subscription event, is consumed here and dropped.
        if (auto message = takeMessage())
            if (message->type == type)
                return message->payload;
        // A closed socket, or 2 seconds without new bytes, ends the call with nothing.
        if (m_socket.state() != QLocalSocket::ConnectedState ||
            !m_socket.waitForReadyRead(kTimeoutMs))
            return std::nullopt;
    }
}

} // namespace orvella::wayland
