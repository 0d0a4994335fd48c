#pragma once

#include <QImage>
#include <QObject>
#include <QRegion>

namespace orvella {

// The latest frame of the running source and whether each new frame goes to the audience at
// once ("automatically send"). The sources write it; sending and blacking out are announced to
// the display window and the previews, which never reach into each other.
class SharedFrame final : public QObject {
    Q_OBJECT
public:
    // The frame is handed over, not copied: sources never write into an image that another one
    // shares, so the frame keeps what it shows.
    const QImage& frame() const { return m_frame; }
    // A new frame, unlike the one before.
    void setFrame(const QImage& frame);
    // The next frame of the same source: it differs from the frame held only in `changed`.
    void updateFrame(const QImage& frame, const QRegion& changed);

    bool autoSend() const { return m_autoSend; }
    void setAutoSend(bool on);

    // Whether no source runs; a frame sent then leaves the display black.
    void setIdle(bool idle) { m_idle = idle; }

    // Sends the frame to the audience, with the part that differs from the frame sent before
    // (all of it after a black-out or another source's frame). An empty frame is sent too: the
    // display shows nothing.
    void ShareM();
    // Blacks out the display and the previews.
    void ClearImage();

Q_SIGNALS:
    void sent(const QImage& frame, const QRegion& changed);
    void cleared();
    void autoSendChanged(bool on);

private:
    QImage m_frame;
    // What differs from the frame sent last; all when that is unknown.
    QRegion m_unsent;
    bool m_allUnsent = true;
    bool m_autoSend = false;
    bool m_idle = true;
};

} // namespace orvella
