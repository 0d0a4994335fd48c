// What the presenter's controls cost on the interface thread, against one scaled paint of the same
// frame into the audience window (a 1920 x 1080 photograph fitted into 1280 x 720, the paint each
// new frame costs anyway), measured in the same run:
//  - the audience view: the whole audience window (picture and ticker) rendered at 480 x 270,
//    a few times a second;
//  - one frame of a cross-fade over the whole 1280 x 720 window.
//
// Usage: audiencerender_bench [seconds]   (default 2 per figure; runs under
// QT_QPA_PLATFORM=offscreen)

#include "benchclock.h"
#include "display/audiencecover.h"
#include "display/audiencerender.h"
#include "display/displayoptions.h"
#include "display/imageview.h"
#include "display/umonitor.h"
#include "displayviews.h"
#include "frame/sharedframe.h"
#include "imagebench.h"
#include "ticker/trealtimemarquee.h"

#include <QApplication>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

using namespace orvella;
using orvella::test::pictureView;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;

    DisplayOptions options;
    SharedFrame frame;
    TFmonitor monitor(options, frame);
    monitor.setGeometry(0, 0, 1280, 720);
    monitor.yoom();
    monitor.rtmdis()->setText(QStringLiteral("The next talk starts at ten in the main hall"));
    monitor.rtmdis()->setColor(QColor(0, 0, 160));
    monitor.showTicker(20);
    QApplication::processEvents();
    frame.setIdle(false); // a source runs, so the frame sent stays on show
    frame.setFrame(bench::photoPicture(QSize(1920, 1080)));
    frame.ShareM();
    const QImage shown = renderAudience(monitor, QSize(480, 270));
    bench::require(shown.pixelColor(240, 120) != QColor(Qt::black) &&
                       shown.pixelColor(240, 267) != QColor(Qt::black),
                   QStringLiteral("the audience view shows the frame and the ticker"));

    // The reference: the image view painting its frame, fitted, into a window-sized picture.
    ImageView& view = *pictureView(monitor);
    QImage window(monitor.size(), QImage::Format_RGB32);
    const double scaledPaints = bench::perSecond(seconds, [&] {
        QPainter painter(&window);
        view.render(&painter);
    });

    const double audienceViews =
        bench::perSecond(seconds, [&] { renderAudience(monitor, QSize(480, 270)); });

    AudienceCover& cover = *monitor.cover();
    cover.setFadeMs(1000);
    cover.contentChanging();
    cover.fadeTimer().stop();
    double progress = 0;
    const double fadeFrames = bench::perSecond(seconds, [&] {
        progress = progress > 0.9 ? 0.1 : progress + 0.01;
        cover.showFadeFrame(progress);
        QPainter painter(&window);
        cover.render(&painter);
    });

    std::printf("scaled paint of the frame (reference): %8.2f ms\n", 1000 / scaledPaints);
    std::printf("audience view at 480 x 270:            %8.2f ms  %.2f of the reference\n",
                1000 / audienceViews, scaledPaints / audienceViews);
    std::printf("cross-fade frame over 1280 x 720:      %8.2f ms  %.2f of the reference\n",
                1000 / fadeFrames, scaledPaints / fadeFrames);
    std::printf("audience view at 5 pictures a second:  %.1f %% of one core\n",
                5 * 100.0 / audienceViews);
    return 0;
}
