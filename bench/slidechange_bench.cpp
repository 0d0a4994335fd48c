// Slide changes with 6000 x 4000 photographs shown 2 s each: the time from Next to the picture
// painted on the display window, with the slides decoded ahead while each one is shown and with
// each slide decoded when it is reached, against a full decode of the same photograph measured
// in the same run.
//
// Usage: slidechange_bench [slide changes per side]   (default 5; any Qt platform, for example
// QT_QPA_PLATFORM=offscreen, or the private X server)

#include "app/application.h"
#include "app/mainunit.h"
#include "display/imageview.h"
#include "display/umonitor.h"
#include "displayviews.h"
#include "frame/sharedframe.h"
#include "imagebench.h"
#include "imaging/imagecodec.h"
#include "platform/platform.h"
#include "slides/slidepanel.h"
#include "slides/slideplayer.h"
#include "slides/uss.h"
#include "ui/qtprompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

using namespace orvella;
using orvella::test::pictureView;

namespace {

constexpr QSize kPhotoSize(6000, 4000);
constexpr qint64 kShownMs = 2000;

// Lets the program run as it does while a slide is on show.
void showFor(qint64 ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
}

// Processor time of this thread, in milliseconds: the machines are shared, so the wall clock
// includes waiting for a core.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Wall-clock and processor milliseconds of one piece of work on the interface thread.
struct Span {
    double wall = 0;
    double cpu = 0;
};

class Stopwatch {
public:
    Stopwatch() : m_cpu(threadCpuMs()) { m_clock.start(); }
    qint64 elapsedMs() const { return m_clock.elapsed(); }
    Span span() const { return {double(m_clock.nsecsElapsed()) / 1e6, threadCpuMs() - m_cpu}; }

private:
    QElapsedTimer m_clock;
    double m_cpu;
};

Span median(std::vector<Span> spans) {
    const auto middle = [&](auto member) {
        std::vector<double> values;
        for (const Span& span : spans)
            values.push_back(span.*member);
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    return {middle(&Span::wall), middle(&Span::cpu)};
}

// From Next to the new picture painted on the display window, for each change.
std::vector<Span> slideChanges(Application& app, SlidePlayer& player, int changes) {
    player.SpeedButtonFirstOneClick();
    showFor(kShownMs);
    std::vector<Span> spans;
    for (int change = 0; change < changes; ++change) {
        const qint64 before = app.sharedFrame().frame().cacheKey();
        const Stopwatch clock;
        player.SpeedButton11Click();
        // A slide still decoding comes with a later event.
        while (app.sharedFrame().frame().cacheKey() == before && clock.elapsedMs() < 10'000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
        bench::require(app.sharedFrame().frame().size() == kPhotoSize,
                       QStringLiteral("the slide came"));
        pictureView(app.monitor())->repaint();
        spans.push_back(clock.span());
        showFor(kShownMs);
    }
    return spans;
}

} // namespace

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    const int changes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("slide00.jpg"));
    bench::require(saveImageFile(bench::photoPicture(kPhotoSize), first, ImageFormat::Jpeg).ok(),
                   QStringLiteral("write the photograph"));

    auto platform = createPlatform();
    QtPrompts prompts;
    Application app(*platform, prompts);
    TMainForm& main = app.mainForm();
    main.show();
    Tfss& setup = app.slideSetup();
    setup.AddSlideFile(first, Tfss::AddMode::ListFile);
    for (int i = 1; i <= changes; ++i) {
        const QString slide =
            dir.filePath(QStringLiteral("slide%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
        bench::require(QFile::copy(first, slide), QStringLiteral("copy the photograph"));
        setup.AddSlideFile(slide, Tfss::AddMode::ListFile);
    }
    main.SpeedButton3Click();
    SlidePlayer& player = main.slidePanel().player();
    // Show sends each slide to the display; Stop ends the timed show, so that Next steps.
    player.SpeedButtonPlayForwardClick();
    player.SpeedButtonPauseClick();

    std::vector<Span> decodes;
    const auto fullDecode = [&] {
        const Stopwatch clock;
        bench::require(decodeImageFile(first).ok(), QStringLiteral("decode"));
        decodes.push_back(clock.span());
    };
    fullDecode();
    player.setDecodeAhead(false);
    const Span whenReached = median(slideChanges(app, player, changes));
    fullDecode();
    player.setDecodeAhead(true);
    const Span ahead = median(slideChanges(app, player, changes));
    fullDecode();
    const Span decode = median(decodes);
    // What the display window does with each slide, whether decoded ahead or not: it blacks out
    // at Next, then takes the frame it is sent (a 32-bit frame is shared, another converted).
    std::vector<Span> copies;
    for (int i = 0; i < changes; ++i) {
        const Stopwatch clock;
        app.sharedFrame().ClearImage();
        pictureView(app.monitor())->setBitmap(app.sharedFrame().frame());
        copies.push_back(clock.span());
    }

    std::printf("6000x4000 JPEG slides shown %lld s each, Next to the picture painted on the "
                "display window (%dx%d), median of %d changes\n",
                kShownMs / 1000, pictureView(app.monitor())->width(),
                pictureView(app.monitor())->height(), changes);
    std::printf("  (wall clock, and processor time of the interface thread)\n");
    std::printf("  full decode of the photograph          %8.1f ms (cpu %6.1f ms)\n", decode.wall,
                decode.cpu);
    const auto ratioLine = [&](const char* what, Span span, const char* goal) {
        std::printf("  %-38s %8.1f ms (cpu %6.1f ms)   %.2f of a full decode (cpu %.2f)%s\n", what,
                    span.wall, span.cpu, span.wall / decode.wall, span.cpu / decode.cpu, goal);
    };
    ratioLine("each slide decoded when it is reached", whenReached, "");
    ratioLine("slides decoded ahead", ahead, "   (goal <= 0.2)");
    ratioLine("of which the display's blackout and take", median(copies), "");
    return 0;
}
