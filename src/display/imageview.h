#pragma once

#include "imaging/scalegeometry.h"

#include <QImage>
#include <QWidget>

namespace orvella {

// Shows one bitmap fitted to the view by a scale mode, bilinear resampling, the uncovered
// parts in the background colour. A 32-bit frame is shared, not copied; only the drawn area is
// repainted, and of a frame that follows the one shown only the part its changes reach.
// The view works in device pixels: on a scaled display the bitmap's pixels are fitted to the
// view's device pixels and drawn with one resampling at most, none when the sizes agree.
class ImageView final : public QWidget {
    Q_OBJECT
public:
    explicit ImageView(QColor background, QWidget* parent = nullptr);

    // Shows the frame: a 32-bit RGB frame as it is, another converted into the view's bitmap.
    void setBitmap(const QImage& frame);
    // Shows the next frame of the stream whose frame the view shows; it differs from that one
    // only in `changed`, in frame pixels.
    void updateBitmap(const QImage& frame, const QRegion& changed);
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
    // The bitmap reduced to two thirds, its most common reduction, by a faster path than the
    // general one: `exposed` is reduced into m_reduced, a band of rows at a time, and drawn from
    // there.
    void paintTwoThirds(QPainter& painter, const QRect& area, const QRect& exposed);

    QImage m_bitmap;
    QImage m_reduced;
    ScaleParams m_params;
    QColor m_background;
};

} // namespace orvella
