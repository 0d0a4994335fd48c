// Window capture speed on the X server in $DISPLAY (the private two-monitor server): frames per
// second capturing a 1280 x 720 window that another window covers in part, in each capture mode
// ("Single Window": the window's own picture through X Composite; "Single Window Area": the
// screen over the window), still and repainted whole before each grab, against a plain memory
// copy of a frame of that size (the bound);
// then the whole window tick (capture, shared frame, hand-off, preview) in each mode, with the
// window chosen as the operator chooses it, for a window that does not change and for one that
// another program repaints whole before each tick, and the still window under the source's own
// timer at the default rate, where the ticks rest.
//
// Usage: window_capture_bench [seconds per measurement]   (default 3)

#include "app/application.h"
#include "app/mainunit.h"
#include "benchclock.h"
#include "capture/choicedialog.h"
#include "capture/windowsource.h"
#include "platform/platform.h"
#include "ui/qtprompts.h"

#include "x11testclient.h"
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace orvella;
using bench::perSecond;

namespace {

const QSize kWindow(1280, 720);

// Another client's windows: the one captured and one that covers a quarter of it.
class Windows {
public:
    Windows() : target(client.create({QPoint(100, 100), kWindow}, 0xc03030, {})) {
        client.create({100, 100, kWindow.width() / 2, kWindow.height() / 2}, 0x3030c0,
                      {{}, {}, 0, true});
    }

    // Another program paints the whole target window in a new colour.
    void repaintTarget() {
        m_colour ^= 0x3f5fa0u;
        client.fill(target, {QRect(QPoint(0, 0), kWindow)}, m_colour);
    }

    test::Client client;
    const xcb_window_t target;

private:
    uint32_t m_colour = 0xc03030u;
};

// How many times a second `step` runs after the other program repainted the window whole, with
// the repaint's time left out, and this process's processor time per step in seconds.
struct ChangingRate {
    double perSecond;
    double cpuSecondsPerStep;
};
template <typename Step> ChangingRate changingRate(Windows& windows, double seconds, Step step) {
    double repaintSeconds = 0;
    long steps = 0;
    const double cpuBefore = bench::ownCpuSeconds();
    const double rate = perSecond(seconds, [&] {
        ++steps;
        QElapsedTimer clock;
        clock.start();
        windows.repaintTarget();
        repaintSeconds += static_cast<double>(clock.nsecsElapsed()) * 1e-9;
        step();
    });
    return {rate / (1.0 - std::min(0.99, repaintSeconds / seconds)),
            (bench::ownCpuSeconds() - cpuBefore) / static_cast<double>(steps)};
}

const char* modeName(WindowCaptureMode mode) {
    return mode == WindowCaptureMode::Self ? "Single Window     " : "Single Window Area";
}

// As the operator does: "Single Application", the mode in the choice dialog, the window's
// thumbnail, "automatically send". The ticks are then run by hand.
void chooseWindow(TMainForm& main, xcb_window_t window, WindowCaptureMode mode) {
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [mode] {
        if (auto* dialog = qobject_cast<ChoiceDialog*>(QApplication::activeModalWidget()))
            (mode == WindowCaptureMode::Self ? dialog->yesButton() : dialog->noButton())->click();
    });
    answer.start(10);
    main.SpeedButton6Click();
    answer.stop();
    QObject thumbnail;
    thumbnail.setProperty("Tag", QVariant::fromValue<qulonglong>(window));
    main.ImageClick(&thumbnail);
    main.windowSource().timer().stop();
    main.cbx1()->setChecked(true);
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

struct RestFigures {
    long ticks = 0;
    long intervals = 0;
    double cpuSecondsPerInterval = 0;
    double idleCpuSecondsPerInterval = 0; // the same time with the timer stopped
};

// Processor time of this process while its event loop runs for `seconds`.
double cpuWhileEventsRun(double seconds) {
    const double cpuBefore = bench::ownCpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    return bench::ownCpuSeconds() - cpuBefore;
}

// The window source's own timer at the default rate for `seconds`, the window left as it is.
RestFigures stillUnderTheTimer(TMainForm& main, double seconds) {
    main.applyUpdateRate(5);
    SourceTimer& timer = main.windowSource().timer();
    RestFigures figures;
    figures.intervals = std::lround(seconds * 1000 / timer.interval());
    const auto perInterval = [&](double cpu) {
        return cpu / static_cast<double>(figures.intervals);
    };
    figures.idleCpuSecondsPerInterval = perInterval(cpuWhileEventsRun(seconds));
    const auto counter = QObject::connect(&timer, &SourceTimer::timeout, [&] { ++figures.ticks; });
    timer.start();
    figures.cpuSecondsPerInterval = perInterval(cpuWhileEventsRun(seconds));
    timer.stop();
    QObject::disconnect(counter);
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "window_capture_bench needs an X display\n");
        return 1;
    }
    const double seconds = argc > 1 ? std::max(0.5, std::atof(argv[1])) : 3.0;
    auto platform = createPlatform();
    Windows windows;

    const double bound = bench::memcpyPerSecond(seconds, static_cast<size_t>(kWindow.width()) *
                                                             kWindow.height() * 4);

    std::printf("covered window 1280x720, frames per second\n");
    std::printf("  memory copy of a frame          %8.0f\n", bound);
    const WindowCaptureMode modes[] = {WindowCaptureMode::Self, WindowCaptureMode::Area};
    for (WindowCaptureMode mode : modes) {
        const auto capture = platform->captureWindow(windows.target, mode);
        bool whole = true;
        const auto grab = [&] { whole = capture->grab().size() == kWindow && whole; };
        const double still = perSecond(seconds, grab);
        const ChangingRate changing = changingRate(windows, seconds, grab);
        std::printf("  %s capture, still     %8.0f   ratio to memory copy %.2f%s\n", modeName(mode),
                    still, still / bound, whole ? "" : "   (frames of the wrong size!)");
        std::printf("  %s capture, changing  %8.0f   ratio to memory copy %.2f   (processor "
                    "time per grab %.2f frame copies)\n",
                    modeName(mode), changing.perSecond, changing.perSecond / bound,
                    changing.cpuSecondsPerStep * bound);
    }

    // The program itself: the window tick with frames sent automatically, preview shown.
    QtPrompts prompts;
    Application app(*platform, prompts);
    TMainForm& main = app.mainForm();
    main.show();
    for (WindowCaptureMode mode : modes) {
        chooseWindow(main, windows.target, mode);
        const double cpuBefore = bench::ownCpuSeconds();
        const double still = perSecond(seconds, [&] { main.windowSource().tick(); });
        const double stillCpuPerTick = (bench::ownCpuSeconds() - cpuBefore) / (still * seconds);
        main.windowSource().timer().stop();
        const RestFigures rest = stillUnderTheTimer(main, std::max(seconds, 5.0));
        // The repaint is the other program's work, timed apart and left out.
        const ChangingRate changing =
            changingRate(windows, seconds, [&] { main.windowSource().tick(); });
        main.windowSource().timer().stop();
        std::printf("  %s window tick, still     %8.0f   ratio to memory copy %.2f   (work per "
                    "tick %.3f frame copies; this process's processor time %.3f)\n",
                    modeName(mode), still, still / bound, bound / still, stillCpuPerTick * bound);
        std::printf("  %s window still at rate 5: %ld ticks in %ld intervals of 200 ms, processor "
                    "time per interval %.3f frame copies (goal: near zero; %.3f with the timer "
                    "stopped)\n",
                    modeName(mode), rest.ticks, rest.intervals, rest.cpuSecondsPerInterval * bound,
                    rest.idleCpuSecondsPerInterval * bound);
        std::printf("  %s window tick, changing  %8.0f   ratio to memory copy %.2f   (goal >= "
                    "0.3)\n",
                    modeName(mode), changing.perSecond, changing.perSecond / bound);
        // The rest of the wall-clock time is the X server's work and waiting for a processor.
        std::printf("  %s window tick, changing: this process's processor time per tick %.2f "
                    "frame copies (the other program's repaint included)\n",
                    modeName(mode), changing.cpuSecondsPerStep * bound);
    }
    main.sbSTOPClick();
    return 0;
}
