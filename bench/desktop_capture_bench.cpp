// Desktop capture speed on the X server in $DISPLAY (the private two-monitor server): frames per
// second of a whole-primary-display grab (1920 x 1080) through our grabber, against a plain
// memory copy of a frame of that size (the bound) and ffmpeg's x11grab on the same server when
// ffmpeg is installed, and the display window's reduction of such a frame to 1280 x 720 against
// Qt's smooth painter; then the whole desktop tick (capture, shared frame, hand-off, the display
// window painting it into 1280 x 720) at rate 1000, and the CPU share at the default rate 5;
// last the CPU per tick in frame copies at rate 5, "automatically send" ticked and the preview
// expanded, for a still desktop and for one that another program changes between every two
// ticks (a 400 x 300 window, then a window over the whole display, recoloured), beside a timer
// at that rate that does nothing.
//
// Usage: desktop_capture_bench [seconds per measurement]   (default 3)

#include "app/application.h"
#include "app/mainunit.h"
#include "benchclock.h"
#include "capture/desktopsource.h"
#include "capture/ualldesktop.h"
#include "display/imageview.h"
#include "display/umonitor.h"
#include "displayviews.h"
#include "imaging/twothirds.h"
#include "platform/platform.h"
#include "platform/x11/x11screengrabber.h"
#include "ui/qtprompts.h"
#include "x11testclient.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <vector>

using namespace orvella;
using bench::perSecond;
using orvella::test::pictureView;

namespace {

const QRect kPrimary(0, 0, 1920, 1080);

double grabberFps(double seconds, x11::ShmImageReader::Transfer transfer) {
    X11ScreenGrabber grabber(transfer);
    QImage frame;
    bool ok = true;
    const double fps =
        perSecond(seconds, [&] { ok = grabber.grab(kPrimary, kPrimary, frame) && ok; });
    return ok ? fps : 0.0;
}

// Seconds ffmpeg needs to grab `frames` frames of the primary display, or a negative value.
double ffmpegSeconds(const QString& ffmpeg, int frames) {
    QProcess process;
    const QString display = qEnvironmentVariable("DISPLAY");
    QElapsedTimer clock;
    clock.start();
    process.start(ffmpeg,
                  {"-hide_banner", "-nostats", "-loglevel", "error", "-f", "x11grab", "-framerate",
                   "5000", "-video_size", "1920x1080", "-i", display + ".0+0,0", "-frames:v",
                   QString::number(frames), "-f", "null", "-"});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return -1;
    return static_cast<double>(clock.nsecsElapsed()) * 1e-9;
}

struct TickFigures {
    double msPerTick; // CPU per tick
    double ticksPerSecond;
    double coreShare;   // CPU of this process over wall time, one core = 1
    double msPerPeriod; // CPU per interval of the timer, ticked or rested
};

// The timer running for `seconds`: ticks, and CPU per tick, per interval and share.
template <typename Timer> TickFigures runTimer(Timer& timer, double seconds) {
    long ticks = 0;
    const auto counter = QObject::connect(&timer, &Timer::timeout, [&] { ++ticks; });
    const double cpuStart = bench::ownCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    timer.start();
    // The event loop sleeps between ticks as the program's does.
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    timer.stop();
    const double wall = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    const double cpu = bench::ownCpuSeconds() - cpuStart;
    QObject::disconnect(counter);
    return {ticks ? cpu * 1000.0 / static_cast<double>(ticks) : 0.0,
            static_cast<double>(ticks) / wall, cpu / wall, cpu * timer.interval() / wall};
}

// The desktop source's timer at `rate`.
TickFigures runTimer(TMainForm& main, int rate, double seconds) {
    main.applyUpdateRate(rate);
    return runTimer(main.desktopSource().timer(), seconds);
}

// Another program's window that changes colour when asked, once the server has done it.
class ChangingWindow {
public:
    explicit ChangingWindow(QRect place)
        : m_window(m_client.create(place, 0x808080u, {{}, {}, 0, true})), m_size(place.size()) {}
    void change() {
        m_colour ^= 0x5f3fa0u;
        m_client.fill(m_window, {QRect(QPoint(0, 0), m_size)}, m_colour);
    }

private:
    test::Client m_client;
    xcb_window_t m_window;
    QSize m_size;
    uint32_t m_colour = 0x808080u;
};

// One plain copy of a 1920 x 1080 x 32 frame in milliseconds of processor time, measured now.
double frameCopyMs() {
    static std::vector<unsigned char> from(size_t(1920) * 1080 * 4, 1), to(from.size());
    return 1000.0 / bench::perCpuSecond(0.3, [&] {
               std::memcpy(to.data(), from.data(), from.size());
               from[0] = to[1]; // keeps the copies from being optimised away
           });
}

// What `phase` gives in milliseconds of processor time, in frame copies measured just before and
// just after it: this machine's speed drifts within a run, and the unit drifts alike.
template <typename Phase> double inFrameCopies(Phase phase) {
    const double before = frameCopyMs();
    const double ms = phase();
    return ms / ((before + frameCopyMs()) / 2);
}

// CPU per interval at rate 5 (200 ms, one tick unless the source rested) in frame copies;
// `between` runs after each tick.
double copiesPerTick(TMainForm& main, double seconds, const std::function<void()>& between) {
    const auto changer =
        QObject::connect(&main.desktopSource().timer(), &SourceTimer::timeout, between);
    const double copies = inFrameCopies([&] { return runTimer(main, 5, seconds).msPerPeriod; });
    QObject::disconnect(changer);
    return copies;
}

} // namespace

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "desktop_capture_bench needs an X display\n");
        return 1;
    }
    const double seconds = argc > 1 ? std::max(0.5, std::atof(argv[1])) : 3.0;

    // The machine is shared: each figure is the best of a few rounds taken in turn, so that a
    // burst of other work does not weigh on one side alone.
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    double ours = 0, plain = 0, bound = 0, x11grab = 0;
    for (int round = 0; round < 3; ++round) {
        ours = std::max(ours, grabberFps(seconds, x11::ShmImageReader::Transfer::SharedMemory));
        plain = std::max(plain, grabberFps(seconds / 3, x11::ShmImageReader::Transfer::Request));
        bound = std::max(bound, bench::memcpyPerSecond(seconds, 1920 * 1080 * 4));
        if (ffmpeg.isEmpty())
            continue;
        // The difference of two runs leaves out ffmpeg's start and set-up.
        const double longRun = ffmpegSeconds(ffmpeg, 3000);
        const double shortRun = ffmpegSeconds(ffmpeg, 300);
        if (longRun > 0 && shortRun > 0 && longRun > shortRun)
            x11grab = std::max(x11grab, 2700.0 / (longRun - shortRun));
    }
    std::printf("whole primary display 1920x1080, frames per second (best of 3 rounds)\n");
    std::printf("  our grabber (MIT-SHM)        %8.0f\n", ours);
    std::printf("  our grabber (GetImage)       %8.0f\n", plain);
    std::printf("  memory copy of a frame       %8.0f\n", bound);
    if (ffmpeg.isEmpty())
        std::printf("  ffmpeg x11grab               not installed\n");
    else
        std::printf("  ffmpeg x11grab               %8.0f\n", x11grab);
    // The display window's reduction of a frame to 1280 x 720, against Qt's smooth painter (which
    // spreads its work over threads) and a memory copy, per second of processor time.
    QImage frame;
    X11ScreenGrabber(x11::ShmImageReader::Transfer::SharedMemory).grab(kPrimary, kPrimary, frame);
    frame = frame.copy();
    QImage reduced(1280, 720, QImage::Format_RGB32);
    QImage copied(frame.size(), frame.format());
    double ownReduction = 0, qtReduction = 0, copies = 0;
    for (int round = 0; round < 3; ++round) {
        ownReduction = std::max(ownReduction, bench::perCpuSecond(seconds / 3, [&] {
                                    reduceToTwoThirds(frame, reduced.rect(), reduced);
                                }));
        qtReduction = std::max(qtReduction, bench::perCpuSecond(seconds / 3, [&] {
                                   QPainter painter(&reduced);
                                   painter.setRenderHint(QPainter::SmoothPixmapTransform);
                                   painter.drawImage(QRectF(reduced.rect()), frame);
                               }));
        copies = std::max(copies, bench::perCpuSecond(seconds / 3, [&] {
                              std::memcpy(copied.bits(), frame.constBits(), frame.sizeInBytes());
                          }));
    }
    std::printf("per second of processor time\n");
    std::printf("  1920x1080 reduced to 1280x720 %7.0f\n", ownReduction);
    std::printf("  the same by Qt's smooth painter %5.0f\n", qtReduction);
    std::printf("  memory copy of a frame       %8.0f\n", copies);
    std::printf("ratios\n");
    std::printf("  ours / memory copy           %8.2f\n", ours / bound);
    std::printf("  reduction / Qt's painter     %8.2f   (processor time, higher is faster)\n",
                ownReduction / qtReduction);
    std::printf("  reduction / memory copy      %8.2f\n", ownReduction / copies);
    if (x11grab > 0) {
        std::printf("  ours / ffmpeg x11grab        %8.2f   (goal >= 1)\n", ours / x11grab);
        std::printf("  ffmpeg x11grab / memory copy %8.2f\n", x11grab / bound);
    }

    // The program itself: desktop source on "All Desktop", frames sent automatically.
    auto platform = createPlatform();
    QtPrompts prompts;
    Application app(*platform, prompts);
    TMainForm& main = app.mainForm();
    main.show();
    // Confirms the choice dialog once it is open.
    QTimer confirm;
    QObject::connect(&confirm, &QTimer::timeout, [&] {
        if (app.desktopChoice().isVisible())
            app.desktopChoice().BitBtn1Click();
    });
    confirm.start(10);
    main.SpeedButton1Click();
    confirm.stop();
    main.desktopSource().timer().stop();
    main.cbx1()->setChecked(true);
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);

    // One tick, then the display window's paint of it, timed together.
    std::vector<double> ms;
    std::vector<double> paintMs;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer clock;
        clock.start();
        main.desktopSource().tick();
        const qint64 painting = clock.nsecsElapsed();
        pictureView(app.monitor())->repaint();
        ms.push_back(static_cast<double>(clock.nsecsElapsed()) * 1e-6);
        paintMs.push_back(static_cast<double>(clock.nsecsElapsed() - painting) * 1e-6);
    }
    std::sort(ms.begin(), ms.end());
    std::sort(paintMs.begin(), paintMs.end());
    std::printf("one desktop tick with the display window's paint, 1920x1080 into %dx%d\n",
                pictureView(app.monitor())->width(), pictureView(app.monitor())->height());
    // Also in frame copies, a unit that the machine's load slows alike.
    std::printf("  median %.2f ms (%.1f frame copies), 90th percentile %.2f ms   (goal < 10 ms)\n",
                ms[ms.size() / 2], ms[ms.size() / 2] * bound / 1000.0, ms[ms.size() * 9 / 10]);
    std::printf("  of which the display window's paint: median %.2f ms\n",
                paintMs[paintMs.size() / 2]);

    const TickFigures fast = runTimer(main, 1000, seconds);
    const double copyMs = 1000.0 / bound;
    // The screen is still here: where the server tells of changes, the source rests.
    std::printf("rate 1000 (1 ms timer): %.0f ticks/s, %.2f ms CPU per tick (%.1f frame copies), "
                "%.0f %% of a core\n",
                fast.ticksPerSecond, fast.msPerTick, fast.msPerTick / copyMs, fast.coreShare * 100);
    const TickFigures slow = runTimer(main, 5, std::max(seconds, 5.0));
    std::printf("rate 5 (200 ms timer): %.1f ticks/s, %.2f ms CPU per tick (%.1f frame copies), "
                "%.2f %% of a core   (goal < 2 %%)\n",
                slow.ticksPerSecond, slow.msPerTick, slow.msPerTick / copyMs, slow.coreShare * 100);

    // The source's own figures, at the default rate with the preview shown.
    std::printf("rate 5, automatically send, preview %s: CPU per tick (200 ms, ticked or rested) "
                "in frame copies (processor time, copies measured beside each figure)\n",
                main.isExpanded() ? "expanded" : "collapsed");
    // The program's own work between ticks, timed the same way with the timer stopped.
    const double idle = inFrameCopies([&] {
        const double idleCpu = bench::ownCpuSeconds();
        QEventLoop loop;
        QTimer::singleShot(static_cast<int>(std::max(seconds, 5.0) * 1000), &loop,
                           &QEventLoop::quit);
        loop.exec();
        return (bench::ownCpuSeconds() - idleCpu) * 1000.0 / (std::max(seconds, 5.0) * 5);
    });
    // A timer at the same rate that does nothing: what waking the program five times a second
    // costs on this machine, the least any tick can cost.
    QTimer empty;
    empty.setInterval(main.desktopSource().timer().interval());
    const double floor =
        inFrameCopies([&] { return runTimer(empty, std::max(seconds, 5.0)).msPerTick; });
    // What each still tick found changed on the screen, in pixels of the frame.
    QImage held = main.desktopSource().capture().frame();
    qint64 changedPixels = 0;
    long stillTicks = 0;
    const double still = copiesPerTick(main, std::max(seconds, 5.0), [&] {
        for (const QRect& r : main.desktopSource().capture().changedSince(held))
            changedPixels += qint64(r.width()) * r.height();
        held = main.desktopSource().capture().frame();
        ++stillTicks;
    });
    held = QImage(); // an image kept would hold a buffer the source wants to reuse
    std::printf("  no tick (the timer stopped)         %6.2f\n", idle);
    std::printf("  a timer that does nothing           %6.2f\n", floor);
    std::printf(
        "  still desktop                       %6.2f   (goal <= 0.5; %ld ticks in %.0f, %lld "
        "pixels changed per tick)\n",
        still, stillTicks, std::max(seconds, 5.0) * 5, stillTicks ? changedPixels / stillTicks : 0);
    {
        ChangingWindow window({700, 300, 400, 300});
        const double small = copiesPerTick(main, std::max(seconds, 5.0), [&] { window.change(); });
        std::printf("  a 400x300 window changing           %6.2f   (goal <= 3)\n", small);
    }
    {
        ChangingWindow window(kPrimary);
        const double whole = copiesPerTick(main, std::max(seconds, 5.0), [&] { window.change(); });
        std::printf("  the whole display changing          %6.2f   (goal <= 3)\n", whole);
        // Where a tick of the whole display changing spends its time: the capture with the
        // hand-off, then the paints of the display window and of the preview.
        // The preview's painter spreads its work over Qt's threads: its time is also taken for
        // the whole process.
        std::vector<double> tickMs, displayMs, previewMs, previewAllMs;
        const auto threadMs = [] {
            timespec now{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
            return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
        };
        const double unitBefore = frameCopyMs();
        for (int i = 0; i < 40; ++i) {
            window.change();
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            double start = threadMs();
            main.desktopSource().tick();
            tickMs.push_back(threadMs() - start);
            start = threadMs();
            pictureView(app.monitor())->repaint();
            displayMs.push_back(threadMs() - start);
            start = threadMs();
            const double processStart = bench::ownCpuSeconds();
            main.slika()->repaint();
            previewMs.push_back(threadMs() - start);
            previewAllMs.push_back((bench::ownCpuSeconds() - processStart) * 1e3);
        }
        const double unit = (unitBefore + frameCopyMs()) / 2;
        const auto median = [unit](std::vector<double> values) {
            std::sort(values.begin(), values.end());
            return values[values.size() / 2] / unit;
        };
        std::printf("    of which, in frame copies of this thread's processor time: capture and "
                    "hand-off %.2f, display paint %.2f, preview paint %.2f (%.2f with all "
                    "threads)\n",
                    median(tickMs), median(displayMs), median(previewMs), median(previewAllMs));
    }
    main.sbSTOPClick();
    return 0;
}
