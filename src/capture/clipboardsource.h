#pragma once

#include <QImage>
#include <QObject>
#include <optional>

namespace orvella {

class Interruptions;
class Platform;
class SharedFrame;

// The clipboard source: each picture put on the system clipboard, in any image format its
// owner offers, becomes the shared frame while the source is watching and chosen.
class ClipboardSource final : public QObject {
    Q_OBJECT
public:
    ClipboardSource(Platform& platform, SharedFrame& frame, Interruptions& interruptions);

    // The clipboard's picture; nothing when it holds none (text, other formats, nothing at
    // all) or its owner does not answer in time.
    std::optional<QImage> picture();

    bool watching() const { return m_watching; }
    void setWatching(bool watching) { m_watching = watching; }
    // Whether the operator chose this source: only then does a picture become the shared one.
    void setChosen(bool chosen) { m_chosen = chosen; }
    // The source starts: until the clipboard changes, a frame sent is a black square.
    void begin();

    // The clipboard changed: its picture becomes the shared frame and is sent when frames go
    // to the audience at once; then pending events run.
    void clipboardChanged();

Q_SIGNALS:
    // A picture became the shared frame and nothing interrupted: the previews may show it.
    void pictureTaken(const QImage& picture);

private:
    Platform& m_platform;
    SharedFrame& m_frame;
    Interruptions& m_interruptions;
    bool m_watching = false;
    bool m_chosen = false;
};

} // namespace orvella
