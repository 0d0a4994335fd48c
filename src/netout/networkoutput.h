#pragma once

#include "netout/audienceframes.h"
#include "netout/netoutsettings.h"
#include "netout/rtspserver.h"

#include <QObject>
#include <QTimer>

class QWidget;

namespace orvella {

// The network output of the audience window: runs the server as the settings say, feeds it the
// window's content and says how it goes (the viewers, or why it does not run).
class NetworkOutput final : public QObject {
    Q_OBJECT
public:
    // Nothing runs before windowPlaced(): the stream takes the window's size at its start.
    NetworkOutput(QWidget& audienceWindow, const NetworkOutputSettings& settings);

    // The audience window has its place and size: the output starts as the settings say. A
    // stream started before would start again at once at the new size, and a viewer who came
    // in between would lose it.
    void windowPlaced();

    const NetworkOutputSettings& settings() const { return m_settings; }
    // Takes new settings; the server starts, stops or starts again as they need.
    void apply(const NetworkOutputSettings& settings);

    RtspServer& server() { return m_server; }
    // Why the output is not running although it is on; empty otherwise.
    const QString& problem() const { return m_problem; }
    // The address viewers open, by the port that is listening (or the chosen one).
    QString address() const;
    // A line for the control window; empty while the output is off.
    QString statusText() const;

Q_SIGNALS:
    void statusChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restart();
    QSize wantedSize() const;

    QWidget& m_window;
    NetworkOutputSettings m_settings;
    RtspServer m_server;
    AudienceFrames m_frames;
    QString m_problem;
    bool m_placed = false;
    // The window's size settles before a stream of its size starts again.
    QTimer m_resized;
};

} // namespace orvella
