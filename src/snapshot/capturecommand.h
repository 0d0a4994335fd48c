#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace orvella {

// `orvella --capture`, which a desktop shortcut may run where no hot key can be taken, reaches
// the running program through a local socket in the user's runtime folder; only a process of
// the same user is heard.
class CaptureCommandServer final : public QObject {
    Q_OBJECT
public:
    // What the running program does with a request; the text is the answer printed by the
    // sender, starting with "saved" when a frame was saved.
    using Handler = std::function<QString()>;

    explicit CaptureCommandServer(Handler handler, QObject* parent = nullptr);
    ~CaptureCommandServer() override;

    // Starts listening, unless another running program already does. False when it cannot.
    bool listen();
    bool listening() const;

    // The socket's path; empty when the user has no runtime folder.
    static QString socketPath();
    // Sends one request to the running program and returns its answer, or what went wrong.
    struct Reply {
        bool saved = false;
        QString text;
    };
    static Reply send();

private:
    void serve(QLocalSocket* client);

    Handler m_handler;
    QLocalServer* m_server;
};

} // namespace orvella
