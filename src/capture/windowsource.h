#pragma once

#include "capture/windowchooser.h"
#include "frame/framechanges.h"
#include "platform/windowcapture.h"

#include <QImage>
#include <memory>

namespace orvella {

class Platform;

// The application-window source: the capture mode, the chooser, the chosen window and the
// capture that runs on it.
class WindowSource final {
public:
    WindowSource(Platform& platform, QWidget& chooserHost);

    WindowCaptureMode mode() const { return m_mode; }
    WindowHandle selectedWindow() const { return m_selected; }
    WindowChooser& chooser() { return m_chooser; }
    // Counts the times the source was chosen anew, so that a tick that let pending events run
    // can tell that it belongs to an earlier choice.
    quint64 choiceCount() const { return m_choiceCount; }

    // The source is chosen again: the capture ends, no window is selected.
    void begin(WindowCaptureMode mode);
    // Lists the windows and builds the chooser's rows (see WindowChooser::build).
    bool buildChooser(const std::function<bool()>& carryOn);
    void select(WindowHandle window);
    // One frame of the selected window; a null image when there is none to capture. The frame
    // is updated in place where the window system tells what changed.
    QImage capture();
    // The part of the latest frame that differs from an earlier one, `held`; all of it when
    // `held` is not a recent frame of this capture.
    QRegion changedSince(const QImage& held) const;
    // Ends the capture and what it holds on the window system.
    void release();

private:
    Platform& m_platform;
    WindowChooser m_chooser;
    WindowCaptureMode m_mode = WindowCaptureMode::Area;
    WindowHandle m_selected = 0;
    std::unique_ptr<WindowCapture> m_capture;
    FrameChanges m_changes;
    QRect m_frameRect;
    quint64 m_choiceCount = 0;
};

} // namespace orvella
