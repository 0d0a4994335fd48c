#pragma once

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QTimer>

class QWidget;

namespace orvella {

class RtspServer;

// Feeds the network output with what a window shows: its content (picture, text, ticker) is
// rendered into a picture of the stream's size whenever the window repainted something, at most
// at the chosen rate and only while someone watches. An unchanged picture is sent again only
// as often as players need: steadily for a moment after a viewer starts, then once a second.
class AudienceFrames final : public QObject {
    Q_OBJECT
public:
    AudienceFrames(QWidget& window, RtspServer& server);

    void setMaxFps(int fps);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's content scaled to `size`.
    QImage render(QSize size);
    void tick();
    void watch(QObject* object);
    void encodingChanged(bool encoding);
    void viewerStarted();

    QWidget& m_window;
    RtspServer& m_server;
    QTimer m_timer;
    bool m_changed = true;
    bool m_rendering = false;
    QImage m_last;
    QElapsedTimer m_sincePush;
    QDeadlineTimer m_steadyUntil;
};

} // namespace orvella
