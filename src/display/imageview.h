#pragma once

#include "imaging/scalegeometry.h"

#include <QImage>
#include <QWidget>

namespace orvella {

// Shows one bitmap fitted to the view by a scale mode, bilinear resampling, the uncovered
// parts in the background colour. Frames are copied into a bitmap the view keeps, so a stream
// of frames of one size allocates nothing, and only the drawn area is repainted.
// The view works in device pixels: on a scaled display the bitmap's pixels are fitted to the
// view's device pixels and drawn with one resampling at most, none when the sizes agree.
class ImageView final : public QWidget {
    Q_OBJECT
public:
    explicit ImageView(QColor background, QWidget* parent = nullptr);

    // Copies the frame into the view's 32-bit bitmap.
    void setBitmap(const QImage& frame);
    // Makes the bitmap a black one of that size.
    void fillBlack(QSize size);
    const QImage& bitmap() const { return m_bitmap; }

    void setScaleParams(const ScaleParams& params);
    void setScaleMode(ScaleMode mode);
    void setZoom(double zoom);
    ScaleParams scaleParams() const { return m_params; }

    // Where the bitmap is drawn in the view, in device pixels.
    QRect drawnArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void changed(const QRect& before);

    QImage m_bitmap;
    ScaleParams m_params;
    QColor m_background;
};

} // namespace orvella
