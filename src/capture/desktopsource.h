#pragma once

#include "capture/desktopcapture.h"
#include "capture/sourcetimer.h"

#include <QObject>
#include <optional>

namespace orvella {

class Interruptions;
class SharedFrame;

// The desktop source: reads the primary display, whole or the chosen part, at the update rate
// into the shared frame while it is the chosen source.
class DesktopSource final : public QObject {
    Q_OBJECT
public:
    // `options` says which pointer marks the frames get, read at each tick.
    DesktopSource(Platform& platform, SharedFrame& frame, Interruptions& interruptions,
                  const DisplayOptions& options);

    DesktopCapture& capture() { return m_capture; }
    // The ticks rest while the screen is still and no pointer marks follow the pointer; a change
    // of the screen or of the displays wakes them.
    SourceTimer& timer() { return m_timer; }

    // What the ticks read: all of the display or the part `region`; with no choice a tick
    // reads nothing and hands on the frame it holds.
    void setArea(std::optional<DesktopChoice> choice, const GrabRect& region);
    // Whether the operator chose this source: only then does a frame become the shared one.
    void setChosen(bool chosen) { m_chosen = chosen; }

    // Ends the ticks and gives back the screen reader and the frames' memory; the permission
    // the desktop gave to share the screen is kept for the next start.
    void release();

    // Reads a frame, lets pending events run, then (unless interrupted meanwhile) makes it the
    // shared frame and sends it when frames go to the audience at once.
    void tick();

Q_SIGNALS:
    // A tick begins.
    void tickStarting();
    // A tick read a frame and was not interrupted: the previews may show capture().frame().
    void frameRead();

private:
    SharedFrame& m_frame;
    Interruptions& m_interruptions;
    const DisplayOptions& m_options;
    DesktopCapture m_capture;
    SourceTimer m_timer;
    std::optional<DesktopChoice> m_choice;
    GrabRect m_region;
    bool m_chosen = false;
};

} // namespace orvella
