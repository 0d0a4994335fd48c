#include "capture/desktopcapture.h"

#include "capture/cursormarks.h"
#include "display/displayoptions.h"
#include "platform/platform.h"
#include "platform/screengrabber.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace orvella {

DesktopCapture::DesktopCapture(Platform& platform) : m_platform(platform) {}

DesktopCapture::~DesktopCapture() = default;

QRect DesktopCapture::primaryDisplay() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return {};
    const QRect logical = primary->geometry();
    const qreal ratio = primary->devicePixelRatio();
    return QRect(logical.topLeft(), logical.size() * ratio);
}

ScreenGrabber& DesktopCapture::grabber() {
    if (!m_grabber)
        m_grabber = m_platform.createScreenGrabber();
    return *m_grabber;
}

QString DesktopCapture::prepare() {
    return grabber().prepare(m_shareToken);
}

bool DesktopCapture::GrabScreen(QImage& frame) {
    const QRect primary = primaryDisplay();
    return grabber().grab(primary, primary, frame);
}

bool DesktopCapture::CaptureDesktop(QImage& frame, DesktopChoice choice, const GrabRect& region,
                                    const DisplayOptions& options) {
    const QRect primary = primaryDisplay();
    const QRect area =
        choice == DesktopChoice::AllDesktop ? primary : region.rect().translated(primary.topLeft());
    if (!grabber().grab(area, primary, frame))
        return false;
    if ((options.showCursor || options.showRedPoint) && !frame.isNull()) {
        m_cursorOffset = area.topLeft();
        QPainter canvas(&frame);
        DrawCursorMarks(canvas, m_platform.pointerPosition() - m_cursorOffset, options.showRedPoint,
                        options.showCursor);
    }
    return true;
}

} // namespace orvella
