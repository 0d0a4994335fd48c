#include "app/autohidefader.h"

namespace orvella {

int AutoHideFader::tick(const Cursor& cursor, int clientWidth, int clientHeight, int windowWidth) {
    const int x = cursor.client.x();
    const int y = cursor.client.y();
    // The upper-left corner of the screen, and the inside of the window, bring it back.
    if (cursor.screen.x() < 2 && cursor.screen.y() < 2)
        reset();
    if (0 < y && y < clientHeight && 0 < x && x < clientWidth)
        reset();
    if (0 <= y && y <= clientHeight && 0 <= x && x <= windowWidth)
        return m_alpha;

    if (m_fadeLevel > 200) {
        --m_fadeLevel;
        if (m_fadeLevel > 200)
            m_alpha = 255;
    }
    if (m_fadeLevel > 100 && m_fadeLevel <= 200)
        m_fadeLevel -= 2;
    if (m_fadeLevel > 6 && m_fadeLevel <= 110)
        m_fadeLevel -= 5;
    m_alpha = m_fadeLevel < 200 ? m_fadeLevel : 255;
    return m_alpha;
}

} // namespace orvella
