/*
 * Draws the display window's content without reading the screen: paintViews paints each shown
 * child view at its place over black, and renderAudience scales the monitor's coordinates into a
 * picture and draws the cover when it is shown, else the views beneath it.
 */
#include "display/audiencerender.h"

#include "display/audiencecover.h"
#include "display/umonitor.h"

#include <QPainter>
#include <QWidget>

namespace orvella {

void paintViews(QPainter& painter, QWidget& window, const QWidget* except) {
    painter.fillRect(window.rect(), Qt::black);
    for (QObject* child : window.children()) {
        auto* view = qobject_cast<QWidget*>(child);
        // Hidden views, the cover passed as `except` and children that are windows of their own
        // are left out.
        if (!view || view == except || view->isHidden() || view->isWindow())
            continue;
        view->render(&painter, view->pos(), QRegion(), QWidget::DrawChildren);
    }
}

QImage renderAudience(TFmonitor& monitor, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    // An empty size or a monitor of no size returns the picture as it is, with no division by zero
    // in the scale.
    if (picture.isNull() || monitor.width() <= 0 || monitor.height() <= 0)
        return picture;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 1920 x 1080 monitor into 480 x 270 scales both axes by 0.25.
    painter.scale(double(size.width()) / monitor.width(), double(size.height()) / monitor.height());
    AudienceCover* cover = monitor.cover();
    // A shown cover lies over all the views, so it alone gives the audience's picture.
    if (!cover->isHidden())
        cover->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    else
        paintViews(painter, monitor, cover);
    return picture;
}

} // namespace orvella
