#pragma once

#include "capture/grabrect.h"
#include "frame/framechanges.h"

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QScreen;

namespace orvella {

class Platform;
class ScreenGrabber;
struct DisplayOptions;

// What the desktop shows, as the desktop choice asks for it.
enum class DesktopChoice { AllDesktop = 0, PartOfDesktop = 1 };

// Reads the primary display into frames for the desktop source, with the pointer drawn on
// when the display options ask for it. The screen reader is made at the first frame.
// Where the window system tells what changed on the screen, a frame is updated in place: only
// the changed parts are read again, and only those that differ from the frame are written (a
// repaint that left the pixels as they were is no change). The pointer marks move over the
// pixels kept from under them, so a screen that did not change costs no pixel work at all.
// Else each frame is read whole.
class DesktopCapture {
public:
    explicit DesktopCapture(Platform& platform);
    ~DesktopCapture();

    // Makes the screen readable before the source starts: where the desktop must agree to
    // share it first, it is asked now. Returns the refusal said for the operator; empty when
    // frames can be read.
    QString prepare();
    // What the desktop gave to share the same screen again without asking, kept between runs.
    const QString& shareToken() const { return m_shareToken; }
    void setShareToken(const QString& token) { m_shareToken = token; }

    // Waits up to `timeoutMs` until frames show a change made on the screen just now, where the
    // desktop hands the screen out some time after it changed.
    void waitForRepaint(int timeoutMs);
    // The whole primary display, without pointer marks. False when it could not be read.
    bool GrabScreen(QImage& frame);
    // Brings this source's frame up to date: the whole primary display, or the part `region`
    // of it, then the pointer marks. False when the screen could not be read.
    bool CaptureDesktop(DesktopChoice choice, const GrabRect& region,
                        const DisplayOptions& options);
    // The frame CaptureDesktop keeps up to date. It is shared, never written while another
    // image shares it.
    const QImage& frame() const { return m_frame; }
    // After a frame that changed nothing and has no pointer marks to follow: calls `wake` once,
    // from the event loop, when the screen may have changed, so that no frame needs reading
    // until then. False where the screen does not tell, or when the last frame changed.
    bool wakeOnChange(std::function<void()> wake);
    // The part of the frame that differs from an earlier version of it, `held` (what someone
    // keeps of frame()); the whole frame when that version is not a recent one.
    QRegion changedSince(const QImage& held) const;
    // Gives back the screen reader and the frames' memory; the next frame is read whole.
    void release();

    // What was taken from the pointer's position to place the marks of the last frame.
    QPoint cursorOffset() const { return m_cursorOffset; }

    // The mirrored display's rectangle in screen coordinates, in device pixels: the one the
    // desktop shares where it chooses, else the primary display.
    QRect primaryDisplay() const;
    // The screen primaryDisplay() lies on; null without screens.
    QScreen* mirroredScreen() const;

private:
    std::shared_ptr<ScreenGrabber> grabber();
    bool readWhole(const QRect& area, const QRect& shown);
    // Reads the parts, and writes into the frame those that differ from it, adding them to
    // `changed`.
    bool readParts(const std::vector<QRect>& parts, const QRect& area, const QRect& shown,
                   QRegion& changed);
    void takeUnsharedBuffer(const QRegion& toRead);
    // Makes what the grabber read the frame, as it is where it can.
    void takeRead();
    // The first row from the top or from the bottom (frame coordinates) where the pixels read at
    // `at` differ from those the frame shows, its marks taken off; none where they are the same.
    enum class From { Top, Bottom };
    std::optional<int> differingRow(const QImage& read, QPoint at, From from) const;
    // Puts back the pixels under the marks drawn on the frame; where they were, or nothing.
    QRect takeOffMarks();

    // Where the pointer marks were drawn, in frame pixels, and which ones.
    struct Marks {
        QPoint at;
        bool redPoint = false;
        bool cursor = false;
        bool operator==(const Marks&) const = default;
    };

    Platform& m_platform;
    // Shared with a call in progress: preparing may let events run, and a stop then releases.
    std::shared_ptr<ScreenGrabber> m_grabber;
    QPoint m_cursorOffset;
    QImage m_frame;
    QString m_shareToken;
    QImage m_read;  // what the grabber read, until it is taken into the frame
    QImage m_spare; // the buffer of an earlier frame, written when the frame is shared
    // What the frame shows: the screen's rectangle (empty when the frame must be read whole),
    // and the marks on it.
    QRect m_area;
    QRect m_shown;
    std::optional<Marks> m_marks;
    // Whether the last frame read changed nothing and followed no pointer.
    bool m_still = false;
    // Where the marks are drawn on the frame, and the pixels they were drawn over.
    std::optional<QRect> m_marksPlace;
    QImage m_underMarks;
    FrameChanges m_changes;
};

} // namespace orvella
