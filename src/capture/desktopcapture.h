#pragma once

#include "capture/grabrect.h"

#include <QImage>
#include <QPoint>
#include <memory>

namespace orvella {

class Platform;
class ScreenGrabber;
struct DisplayOptions;

// What the desktop shows, as the desktop choice asks for it.
enum class DesktopChoice { AllDesktop = 0, PartOfDesktop = 1 };

// Reads the primary display into frames for the desktop source, with the pointer drawn on
// when the display options ask for it. The screen reader is made at the first frame.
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

    // The whole primary display, without pointer marks. False when it could not be read.
    bool GrabScreen(QImage& frame);
    // One frame: the whole primary display, or the part `region` of it, then the pointer
    // marks. False when the screen could not be read.
    bool CaptureDesktop(QImage& frame, DesktopChoice choice, const GrabRect& region,
                        const DisplayOptions& options);
    // One frame as CaptureDesktop takes it, into this source's own frame.
    bool captureFrame(DesktopChoice choice, const GrabRect& region, const DisplayOptions& options) {
        return CaptureDesktop(m_frame, choice, region, options);
    }
    // The last frame captureFrame took.
    const QImage& frame() const { return m_frame; }

    // What was taken from the pointer's position to place the marks of the last frame.
    QPoint cursorOffset() const { return m_cursorOffset; }

    // The primary display's rectangle in screen coordinates, in device pixels.
    static QRect primaryDisplay();

private:
    ScreenGrabber& grabber();

    Platform& m_platform;
    std::unique_ptr<ScreenGrabber> m_grabber;
    QPoint m_cursorOffset;
    QImage m_frame;
    QString m_shareToken;
};

} // namespace orvella
