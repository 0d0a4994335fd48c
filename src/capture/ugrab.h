#pragma once

#include "capture/grabrect.h"

#include <QDialog>
#include <QImage>
#include <QPointer>

class QLabel;
class QScreen;

namespace orvella {

// The region overlay: a frozen screenshot of the mirrored display over its work area, on which
// the operator drags the rectangle that the desktop source then mirrors. A mouse-up ends it.
class TFgrab final : public QDialog {
    Q_OBJECT
public:
    TFgrab();

    // The screenshot of `screen` (null: the primary display) to show 1:1 from the top-left
    // corner over that screen at the next showing.
    void setScreenshot(const QImage& shot, QScreen* screen = nullptr);
    const QImage& picture() const { return m_picture; }

    const GrabRect& grabRect() const { return m_grabRect; }
    bool dragging() const { return m_dragging; }
    QLabel* Label1() const { return m_label1; }

    // Region selection, in the overlay's device pixels, which are the screenshot's pixels.
    void ImageGrabMouseDown(QPoint at);
    void ImageGrabMouseMove(QPoint at);
    void ImageGrabMouseUp(QPoint at);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The rubber band, drawn by inverting the picture under a dashed line, so that drawing it
    // twice restores the picture.
    void DrawShape(QPoint origin, QPoint corner);

    QImage m_picture;
    QPointer<QScreen> m_screen;
    GrabRect m_grabRect;
    bool m_dragging = false;
    QPoint m_dragOrigin;
    QPoint m_dragCorner;
    QLabel* m_label1;
};

} // namespace orvella
