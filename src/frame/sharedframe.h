#pragma once

#include <QImage>
#include <QObject>

namespace orvella {

// The latest frame of the running source and whether each new frame goes to the audience at
// once ("automatically send"). The sources write it; sending and blacking out are announced to
// the display window and the previews, which never reach into each other.
class SharedFrame final : public QObject {
    Q_OBJECT
public:
    const QImage& frame() const { return m_frame; }
    void setFrame(const QImage& frame) { m_frame = frame; }
    // Copies the pixels of `from` into the frame, reusing its buffer for frames of one size.
    void copyFrom(const QImage& from);

    bool autoSend() const { return m_autoSend; }
    void setAutoSend(bool on);

    // Whether no source runs; a frame sent then leaves the display black.
    void setIdle(bool idle) { m_idle = idle; }

    // Sends the frame to the audience. An empty frame is sent too: the display shows nothing.
    void ShareM();
    // Blacks out the display and the previews.
    void ClearImage();

Q_SIGNALS:
    void sent(const QImage& frame);
    void cleared();
    void autoSendChanged(bool on);

private:
    QImage m_frame;
    bool m_autoSend = false;
    bool m_idle = true;
};

} // namespace orvella
