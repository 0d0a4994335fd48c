/*
 * Carries a one-line capture request from a second process to the running program over a local
 * socket, and carries its one-line answer back. The running program builds a CaptureCommandServer
 * with a handler and calls listen(). Each accepted client must run as the same user, and its first
 * line must equal the request. The handler's text and a newline are then written back, and the
 * client is disconnected. send() is the other process's side: it connects to the same
 * socketPath(), writes the request and reads until a newline arrives or the wait times out.
 */
#include "snapshot/capturecommand.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <sys/socket.h>
#include <unistd.h>

namespace orvella {
namespace {

// The whole request, newline included; readLine() keeps the newline, so only exactly these bytes
// earn an answer.
const QByteArray kRequest = QByteArrayLiteral("capture\n");
// Used by send() both for connecting and for each wait on the answer; listen() probes with its own
// 500 ms.
constexpr int kTimeoutMs = 3000;

// Whether the process at the other end of the socket runs as this user.
bool sameUser(const QLocalSocket& socket) {
    // SO_PEERCRED fills in the peer's credentials; if the call fails, the peer is refused rather
    // than assumed to match.
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer,
                   &size) != 0)
        return false;
    return peer.uid == getuid();
}

} // namespace

CaptureCommandServer::CaptureCommandServer(Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)), m_server(new QLocalServer(this)) {
    // UserAccessOption restricts the socket file to this user; sameUser() checks again for each
    // connection.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        // Several clients can queue before the signal is handled, so every pending connection is
        // taken in one pass.
        while (QLocalSocket* client = m_server->nextPendingConnection())
            serve(client);
    });
}

CaptureCommandServer::~CaptureCommandServer() = default;

QString CaptureCommandServer::socketPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Empty when there is no runtime folder, which listen() and send() both treat as having no
    // socket.
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/orvella-capture");
}

bool CaptureCommandServer::listen() {
    const QString path = socketPath();
    if (path.isEmpty())
        return false;
    // A socket left by a program that ended is taken over; a live one is left to its program.
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(500))
        return false;
    // Nothing answered within 500 ms, so the path holds at most a leftover file that would make
    // listen() fail; it is removed first.
    QLocalServer::removeServer(path);
    return m_server->listen(path);
}

bool CaptureCommandServer::listening() const {
    return m_server->isListening();
}

void CaptureCommandServer::serve(QLocalSocket* client) {
    // Deletion is tied to disconnection, so each abort or disconnect below also frees the socket.
    connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    if (!sameUser(*client)) {
        client->abort();
        return;
    }
    connect(client, &QLocalSocket::readyRead, client, [this, client] {
        if (!client->canReadLine()) {
            // Without a full line, more than the request's 8 bytes can never match: "capture"
            // alone (7) waits, while 9 bytes with no newline abort.
            if (client->bytesAvailable() > kRequest.size())
                client->abort();
            return;
        }
        if (client->readLine() != kRequest) {
            client->abort();
            return;
        }
        // The newline marks the end of the answer, which send() waits for.
        client->write(m_handler().toUtf8() + '\n');
        client->disconnectFromServer();
    });
}

CaptureCommandServer::Reply CaptureCommandServer::send() {
    const QString path = socketPath();
    QLocalSocket socket;
    if (!path.isEmpty())
        socket.connectToServer(path);
    if (path.isEmpty() || !socket.waitForConnected(kTimeoutMs))
        return {false, QStringLiteral("Orvella is not running.")};
    socket.write(kRequest);
    QByteArray answer;
    // Each wait may last kTimeoutMs, so an answer that keeps arriving in pieces keeps the loop
    // going.
    while (!answer.endsWith('\n') && socket.waitForReadyRead(kTimeoutMs))
        answer += socket.readAll();
    if (!answer.endsWith('\n'))
        return {false, QStringLiteral("Orvella did not answer.")};
    const QString text = QString::fromUtf8(answer).trimmed();
    // The saved flag comes only from the text: an answer starting with "saved" counts as saved;
    // the sender gets any other answer as it is.
    return {text.startsWith(QLatin1String("saved")), text};
}

} // namespace orvella
