#pragma once

#include "capture/sourcetimer.h"
#include "frame/framechanges.h"
#include "platform/windowcapture.h"

#include <QImage>
#include <QObject>
#include <memory>

namespace orvella {

class Interruptions;
class Platform;
class SharedFrame;

// The application-window source: the capture mode, the chosen window and the capture that runs
// on it at the update rate, into the shared frame while it is the chosen source.
class WindowSource final : public QObject {
    Q_OBJECT
public:
    // Choosing the source anew interrupts what runs for an earlier choice.
    WindowSource(Platform& platform, SharedFrame& frame, Interruptions& interruptions);

    WindowCaptureMode mode() const { return m_mode; }
    WindowHandle selectedWindow() const { return m_selected; }
    // The ticks rest while the window is still; a change of the window wakes them.
    SourceTimer& timer() { return m_timer; }
    // Whether the operator chose this source: only then does a frame become the shared one.
    void setChosen(bool chosen) { m_chosen = chosen; }

    // The source is chosen again: the capture ends, no window is selected.
    void begin(WindowCaptureMode mode);
    void select(WindowHandle window);
    // Captures with `capture`, started on a window the desktop's own chooser gave, in place of
    // a selected window.
    void adopt(std::unique_ptr<WindowCapture> capture);
    // One frame of the selected window; a null image when there is none to capture. The frame
    // is updated in place where the window system tells what changed.
    QImage capture();
    // The part of the latest frame that differs from an earlier one, `held`; all of it when
    // `held` is not a recent frame of this capture.
    QRegion changedSince(const QImage& held) const;
    // Ends the capture and what it holds on the window system.
    void release();

    // Captures a frame, makes it the shared frame and sends it when frames go to the audience
    // at once, then lets pending events run; unless interrupted meanwhile, it starts the
    // timer for the next one, which rests while the window stays as it is.
    void tick();

Q_SIGNALS:
    // A tick captured `frame` and was not interrupted: the previews may show it. A receiver
    // that lets events run checks for an interruption itself; the tick checks after it.
    void frameCaptured(const QImage& frame);

private:
    Platform& m_platform;
    SharedFrame& m_frame;
    Interruptions& m_interruptions;
    SourceTimer m_timer;
    WindowCaptureMode m_mode = WindowCaptureMode::Area;
    WindowHandle m_selected = 0;
    std::unique_ptr<WindowCapture> m_capture;
    FrameChanges m_changes;
    QRect m_frameRect;
    bool m_chosen = false;
};

} // namespace orvella
