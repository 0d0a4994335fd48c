#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

namespace orvella {

// The size a frame is shrunk to for a preview box: the box's width when the frame is wider
// than high, else the box's height, the other side in proportion (integer division). Empty for
// an empty frame.
QSize previewSize(QSize frame, QSize box);

// The frame drawn scaled to its preview size; a null image for an empty frame.
QImage scaledPreview(const QImage& frame, QSize box);

// Where a window's chooser thumbnail lies in its row: at most 120 pixels a side, centred on
// (185, 80).
QRect thumbnailRect(QSize window);

} // namespace orvella
