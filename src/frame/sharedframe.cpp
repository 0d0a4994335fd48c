/*
 * Holds the latest frame and the region not yet sent; ShareM sends the frame with that region, or
 * with its whole rectangle after setFrame, a size change or ClearImage, and then clears itself
 * when idle.
 */
#include "frame/sharedframe.h"

namespace orvella {

void SharedFrame::setAutoSend(bool on) {
    if (on == m_autoSend)
        return;
    m_autoSend = on;
    Q_EMIT autoSendChanged(on);
}

void SharedFrame::setFrame(const QImage& frame) {
    m_frame = frame;
    m_allUnsent = true;
}

void SharedFrame::updateFrame(const QImage& frame, const QRegion& changed) {
    if (frame.size() != m_frame.size())
        m_allUnsent = true;
    else if (!m_allUnsent)
        m_unsent += changed;
    m_frame = frame;
}

void SharedFrame::ShareM() {
    const QRegion changed = m_allUnsent ? QRegion(m_frame.rect()) : m_unsent;
    m_unsent = QRegion();
    m_allUnsent = false;
    Q_EMIT sent(m_frame, changed);
    if (m_idle)
        ClearImage();
}

void SharedFrame::ClearImage() {
    m_allUnsent = true;
    Q_EMIT cleared();
}

} // namespace orvella
