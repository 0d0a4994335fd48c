#pragma once

#include <QDBusConnection>
#include <QRect>
#include <QString>
#include <QVariantMap>
#include <memory>

namespace orvella::wayland {

class PipeWireStream;

// What the desktop's ScreenCast portal shares.
enum SourceType : quint32 { MonitorSource = 1, WindowSource = 2 };
// How the desktop's stream shows the pointer: not at all, drawn into the frames, or its
// position and picture beside each frame.
enum CursorMode : quint32 { HiddenCursor = 1, EmbeddedCursor = 2, MetadataCursor = 4 };

// One session of the desktop's ScreenCast portal (org.freedesktop.portal.ScreenCast): the
// desktop asks the operator what to share (or shares it again by a restore token) and gives a
// PipeWire stream of it. The session ends with the object.
class ScreenCastPortal final {
public:
    ScreenCastPortal();
    ~ScreenCastPortal();
    ScreenCastPortal(const ScreenCastPortal&) = delete;
    ScreenCastPortal& operator=(const ScreenCastPortal&) = delete;

    // The kinds of source the desktop can share (SourceType bits); 0 without a portal.
    static quint32 availableSourceTypes();

    // Asks for one source of `type` and starts it. With a `restoreToken`, the desktop may share
    // the same source again without asking where the token allows, and the token is replaced by
    // the one for the next start; without, the desktop asks and remembers nothing. Returns what
    // went wrong, said for the operator; empty on success.
    QString start(SourceType type, QString* restoreToken);
    // After a start: the stream of the shared source, or null with what went wrong said for the
    // operator in `problem`.
    std::unique_ptr<PipeWireStream> openStream(QString& problem);
    // How the stream shows the pointer. An output's: its position told where the desktop offers
    // that, else drawn in where it offers that, else hidden. A window's: hidden where the desktop
    // offers that, as windows are mirrored without the pointer.
    CursorMode cursorMode() const { return m_cursorMode; }
    // Where the shared output lies on the desktop and its size in pixels, as the desktop
    // tells it; empty when it does not.
    QRect streamArea() const { return m_streamArea; }

private:
    // Calls a portal method that answers through a request object, and waits for the answer:
    // 0 success, 1 cancelled, 2 (or a D-Bus error, said in `problem`) failure.
    uint request(const QString& method, QVariantList arguments, QVariantMap options,
                 QVariantMap& results, QString& problem);
    // A PipeWire remote for the started stream (the caller owns it; -1 on failure).
    int openPipeWireRemote();

    QDBusConnection m_bus;
    QString m_session;
    quint32 m_node = 0;
    CursorMode m_cursorMode = HiddenCursor;
    QRect m_streamArea;
};

} // namespace orvella::wayland
