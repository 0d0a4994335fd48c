#include "capture/ugrab.h"

#include "display/devicepixels.h"
#include "imaging/imagecopy.h"
#include "platform/windowplacement.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QScreen>
#include <QWindow>

namespace orvella {

TFgrab::TFgrab()
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_label1(new QLabel(
          QStringLiteral("   Hold down the left mouse button on the desktop and drag the mouse "
                         "to define the bounded area, and release the button   "),
          this)) {
    setObjectName(QStringLiteral("Fgrab"));
    setWindowTitle(QStringLiteral("Orvella"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_label1->setObjectName(QStringLiteral("Label1"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    font.setBold(true);
    m_label1->setFont(font);
    m_label1->setStyleSheet(QStringLiteral("QLabel { color: white; background: red; }"));
    m_label1->move(32, 40);
    m_label1->adjustSize();
    // The drag works over the whole overlay, the label included.
    m_label1->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TFgrab::setScreenshot(const QImage& shot, QScreen* screen) {
    copyPixels(shot, m_picture, QImage::Format_RGB32);
    m_screen = screen;
}

void TFgrab::showEvent(QShowEvent* event) {
    // The work area of the screenshot's display; without a window manager a full-screen request
    // would not resize the window, so the geometry is set directly.
    if (QScreen* primary = m_screen ? m_screen.data() : QGuiApplication::primaryScreen()) {
        setGeometry(primary->availableGeometry());
        // Where the compositor alone places windows, the overlay asks to fill the display.
        if (!windowsPlaceThemselves() && windowHandle()) {
            windowHandle()->setScreen(primary);
            setWindowState(windowState() | Qt::WindowFullScreen);
        }
    }
    m_dragging = false;
    QDialog::showEvent(event);
}

void TFgrab::paintEvent(QPaintEvent*) {
    // The screenshot's pixels on the display's pixels, whatever the display's scale.
    QPainter p(this);
    paintInDevicePixels(p, *this);
    p.fillRect(QRect(QPoint(), deviceSize(*this)), Qt::black);
    p.drawImage(0, 0, m_picture);
}

void TFgrab::ImageGrabMouseDown(QPoint at) {
    m_grabRect.Left = at.x();
    m_grabRect.Top = at.y();
    m_dragOrigin = at;
    m_dragCorner = at;
    m_dragging = true;
}

void TFgrab::ImageGrabMouseMove(QPoint at) {
    if (!m_dragging)
        return;
    DrawShape(m_dragOrigin, m_dragCorner);
    m_dragCorner = at;
    DrawShape(m_dragOrigin, m_dragCorner);
}

void TFgrab::ImageGrabMouseUp(QPoint at) {
    m_dragging = false;
    m_grabRect.Right = at.x();
    m_grabRect.Bottom = at.y();
    if (at.x() < m_grabRect.Left) {
        m_grabRect.Right = m_grabRect.Left;
        m_grabRect.Left = at.x();
    }
    if (at.y() < m_grabRect.Top) {
        m_grabRect.Bottom = m_grabRect.Top;
        m_grabRect.Top = at.y();
    }
    accept();
}

void TFgrab::DrawShape(QPoint origin, QPoint corner) {
    // A band of no size is the one a mouse-down leaves undrawn; drawing it would leave a spot.
    if (m_picture.isNull() || origin == corner)
        return;
    // The dashed outline as one area, so that no pixel is inverted twice where dashes meet.
    QPainterPath outline;
    outline.addRect(QRectF(QRect(origin, corner).normalized()));
    QPainterPathStroker pen;
    pen.setWidth(3);
    pen.setDashPattern(Qt::DashLine);
    pen.setJoinStyle(Qt::MiterJoin);
    QPainter p(&m_picture);
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    p.fillPath(pen.createStroke(outline), Qt::red);
    p.end();
    update();
}

void TFgrab::mousePressEvent(QMouseEvent* event) {
    ImageGrabMouseDown(devicePoint(*this, event->position()));
}

void TFgrab::mouseMoveEvent(QMouseEvent* event) {
    ImageGrabMouseMove(devicePoint(*this, event->position()));
}

void TFgrab::mouseReleaseEvent(QMouseEvent* event) {
    ImageGrabMouseUp(devicePoint(*this, event->position()));
}

} // namespace orvella
