#include "frame/sharedframe.h"

#include "imaging/imagecopy.h"

namespace orvella {

void SharedFrame::setAutoSend(bool on) {
    if (on == m_autoSend)
        return;
    m_autoSend = on;
    Q_EMIT autoSendChanged(on);
}

void SharedFrame::copyFrom(const QImage& from) {
    copyPixels(from, m_frame, from.format());
}

void SharedFrame::ShareM() {
    Q_EMIT sent(m_frame);
    if (m_idle)
        ClearImage();
}

void SharedFrame::ClearImage() {
    Q_EMIT cleared();
}

} // namespace orvella
