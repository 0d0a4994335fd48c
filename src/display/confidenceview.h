#pragma once

#include "display/presenteroptions.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

namespace orvella {

class TFmonitor;

// The operator's view of what the audience sees: the display window's content, all of it,
// rendered a few times a second and scaled into this resizable window, never read from the
// screen. It opens on the primary display, or where the operator left it in an earlier run.
class ConfidenceView final : public QWidget {
    Q_OBJECT
public:
    explicit ConfidenceView(TFmonitor& monitor);

    // Renders the audience's picture at the size that fits the window.
    void RefreshTimerTimer();
    QTimer& refreshTimer() { return m_refresh; }
    // The picture shown last, in device pixels.
    const QImage& picture() const { return m_picture; }
    // Where the picture is drawn in the window.
    QRect pictureArea() const;

    // The place the operator gave the window, kept between runs; none while it was neither
    // shown nor placed. A place on no screen now leaves the window's size and centres it on the
    // primary display; a size larger than the desktop is cut to it.
    WindowPlace place() const;
    void setPlace(const WindowPlace& place);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void centreOnPrimary();

    TFmonitor& m_monitor;
    QTimer m_refresh;
    QImage m_picture;
    bool m_placed = false;
};

} // namespace orvella
