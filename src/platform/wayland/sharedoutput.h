#pragma once

#include <QPointer>
#include <QRect>
#include <QScreen>

namespace orvella::wayland {

// The output the desktop shares, as its stream tells it, and the screen it is to Qt. A desktop
// tells where the output lies only when the share starts (some not even that), and the stream
// tells its size in pixels whenever the output's mode changes.
class SharedOutput {
public:
    // A share started of the output at `area` (device pixels); an empty area when it stopped.
    void started(const QRect& area);
    // The stream's pixels have `size` now.
    void resized(QSize size);

    // The screen with the stream's size in device pixels, at the told position where more than
    // one has that size, matched once for a share: it keeps the output through changes of mode.
    // Matched again by the stream's size now when it went away. Null before a share, and while
    // no screen matches.
    QScreen* screen();

private:
    QRect m_area;
    QPointer<QScreen> m_screen;
};

} // namespace orvella::wayland
