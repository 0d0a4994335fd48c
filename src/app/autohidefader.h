#pragma once

#include <QPoint>

namespace orvella {

// The fading of the control window while auto hide is on: the window stays opaque for a while
// after the cursor leaves it, then fades in steps to almost transparent. One tick per 200 ms.
class AutoHideFader {
public:
    struct Cursor {
        QPoint screen; // cursor position on the screen
        QPoint client; // the same position in the window's client coordinates
    };

    // Advances one tick and returns the window's alpha, 0..255 (255 opaque).
    int tick(const Cursor& cursor, int clientWidth, int clientHeight, int windowWidth);

    int fadeLevel() const { return m_fadeLevel; }
    int alpha() const { return m_alpha; }
    void reset() { m_fadeLevel = m_alpha = 255; }

private:
    int m_fadeLevel = 255;
    int m_alpha = 255;
};

} // namespace orvella
