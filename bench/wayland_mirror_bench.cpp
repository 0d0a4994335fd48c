// CPU per mirrored frame on Wayland, against the compositor's own cost of producing it: a child
// process animates a full-screen window on the shared output, the portal grabber receives the
// output's frames over PipeWire and the desktop tick takes each; the compositor's processor
// time is read before and during the share, so that its share of producing the frames shows.
// Run it inside a Wayland session with the ScreenCast portal, e.g. the tests' headless one:
//   tests/support/wayland/up.sh
//   tests/support/wayland/in-session.sh build/test/bench/wayland_mirror_bench
//   tests/support/wayland/down.sh
//
// Usage: wayland_mirror_bench [seconds per measurement]   (default 5)

#include "benchclock.h"
#include "platform/wayland/portalscreengrabber.h"
#include "platform/wayland/sharedoutput.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <unistd.h>

using namespace orvella;

namespace {

// The compositor: the sway process serving this session's IPC socket.
qint64 compositorPid() {
    const QByteArray wanted = "SWAYSOCK=" + qgetenv("SWAYSOCK");
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(entry));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "sway")
            continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(entry));
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(wanted))
            return entry.toLongLong();
    }
    return 0;
}

double processCpuSeconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // The fields after the command name, which ends with the last ')'.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / sysconf(_SC_CLK_TCK);
}

// Runs the event loop for `seconds`, waiting for events in between.
void runFor(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

// The child: a full-screen window on the first output whose square moves at 60 frames a second.
int animate() {
    QWidget window;
    int step = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &window, [&] {
        step = (step + 1) % 32;
        window.update();
    });
    struct Painter : QObject {
        QWidget* w;
        int* step;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() != QEvent::Paint)
                return false;
            QPainter p(w);
            p.fillRect(w->rect(), Qt::green);
            p.fillRect(QRect(*step * 60, 500, 64, 64), Qt::white);
            return true;
        }
    } painter;
    painter.w = &window;
    painter.step = &step;
    window.installEventFilter(&painter);
    window.winId();
    window.windowHandle()->setScreen(QGuiApplication::primaryScreen());
    window.showFullScreen();
    timer.start(16);
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.contains(QStringLiteral("--animate")))
        return animate();
    const double seconds = args.size() > 1 ? args[1].toDouble() : 5.0;
    const qint64 sway = compositorPid();
    if (sway == 0) {
        std::fprintf(stderr, "wayland_mirror_bench: no sway serving $SWAYSOCK\n");
        return 1;
    }

    QProcess child;
    child.start(QApplication::applicationFilePath(), {QStringLiteral("--animate")});
    child.waitForStarted();
    runFor(1.0);

    // The compositor with the animation alone.
    double swayBefore = processCpuSeconds(sway);
    runFor(seconds);
    const double swayIdlePerSecond = (processCpuSeconds(sway) - swayBefore) / seconds;

    wayland::SharedOutput shared;
    wayland::PortalScreenGrabber grabber(shared);
    QString token;
    const QString problem = grabber.prepare(token);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "wayland_mirror_bench: %s\n", qPrintable(problem));
        child.kill();
        child.waitForFinished();
        return 1;
    }
    runFor(1.0);
    const QRect output = QGuiApplication::primaryScreen()->geometry();
    QImage frame;
    quint64 ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        grabber.grab(output, output, frame);
        ++ticks;
    });
    const quint64 receivedBefore = grabber.framesReceived();
    swayBefore = processCpuSeconds(sway);
    const double ownBefore = bench::ownCpuSeconds();
    tick.start(33); // the desktop source at an update rate of about 30
    runFor(seconds);
    tick.stop();
    const double ownCpu = bench::ownCpuSeconds() - ownBefore;
    const double swayCpu = processCpuSeconds(sway) - swayBefore - swayIdlePerSecond * seconds;
    child.kill();
    child.waitForFinished();

    const double received = double(grabber.framesReceived() - receivedBefore);
    std::printf("wayland_mirror_bench: %dx%d, %.1f s, %.0f frames received (%.1f/s), %llu ticks "
                "of the desktop source\n",
                output.width(), output.height(), seconds, received, received / seconds,
                static_cast<unsigned long long>(ticks));
    if (received <= 0)
        return 1;
    const double ownMs = ownCpu * 1000 / received;
    const double swayMs = swayCpu * 1000 / received;
    std::printf("  this program: %.2f ms CPU per frame (receive, copy, tick)\n", ownMs);
    std::printf("  compositor:   %.2f ms CPU per frame produced for the share\n", swayMs);
    std::printf("  ratio program / compositor: %.2f\n", swayMs > 0 ? ownMs / swayMs : 0.0);
    return 0;
}
