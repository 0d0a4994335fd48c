// Ticker cost and smoothness: CPU share of one core, repaint rate and the largest deviation of
// the painted position from the ideal line, for the ticker at its defaults (10 ms, 1 pixel) on a
// 1280-pixel-wide widget, against a reference measured in the same run: the plain way of
// driving a ticker, a 10 ms Qt timer on the interface thread that moves the text one pixel and
// repaints the whole widget, drawing the text each time.
//
// Usage: ticker_bench [seconds]   (default 10; runs under QT_QPA_PLATFORM=offscreen or on X)

#include "ticker/trealtimemarquee.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sys/resource.h>
#include <vector>

using orvella::TRealTimeMarquee;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 20;
constexpr double kPixelsPerSecond = 100.0; // 1 pixel every 10 ms
const char* const kText = "Orvella scrolling text: one line along the edge of the display window";

double seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Voluntary and forced context switches of all the process's threads so far.
long contextSwitches() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw + usage.ru_nivcsw;
}

// Records, at each paint of a widget, the monotonic time and the distance the paint shows.
class PaintRecorder final : public QObject {
public:
    explicit PaintRecorder(std::function<qint64()> drawnDistance)
        : drawnDistance_(std::move(drawnDistance)) {
        samples_.reserve(20000);
    }

    struct Sample {
        double time;
        qint64 distance;
    };
    const std::vector<Sample>& samples() const { return samples_; }
    void clear() { samples_.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            samples_.push_back({seconds(CLOCK_MONOTONIC), drawnDistance_()});
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<qint64()> drawnDistance_;
    std::vector<Sample> samples_;
};

// The reference: moved by a 10 ms Qt timer, whole widget repainted, text drawn at each paint.
class TimerTicker final : public QWidget {
public:
    TimerTicker() {
        setAttribute(Qt::WA_OpaquePaintEvent);
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            ++distance_;
            update();
        });
    }
    void start() { timer_.start(); }
    void stop() { timer_.stop(); }
    qint64 distance() const { return distance_; }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        painter.setPen(Qt::black);
        const int textWidth = fontMetrics().horizontalAdvance(QString::fromUtf8(kText));
        const int span = width() + textWidth;
        const int left = width() - static_cast<int>(distance_ % span);
        painter.drawText(QRect(left, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromUtf8(kText));
    }

private:
    QTimer timer_;
    qint64 distance_ = 0;
};

struct Figures {
    double cpuShare;
    double switchesPerSecond;
    double paintsPerSecond;
    double pixelsPerSecond;
    double maxDeviation;
};

void runEventLoopFor(double durationSeconds) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(durationSeconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

// The deviation from the ideal line of the nominal speed, with the line placed where it fits
// best (the phase of the motion is arbitrary), and the speed measured from first to last paint.
Figures measure(PaintRecorder& recorder, double durationSeconds) {
    recorder.clear();
    const double wallStart = seconds(CLOCK_MONOTONIC);
    const double cpuStart = seconds(CLOCK_PROCESS_CPUTIME_ID);
    const long switchesStart = contextSwitches();
    runEventLoopFor(durationSeconds);
    const double cpu = seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
    const double wall = seconds(CLOCK_MONOTONIC) - wallStart;
    const double switches = static_cast<double>(contextSwitches() - switchesStart);

    const auto& samples = recorder.samples();
    Figures figures{cpu / wall, switches / wall, static_cast<double>(samples.size()) / wall, 0.0,
                    0.0};
    if (samples.size() < 2) {
        return figures;
    }
    double lowest = 0.0;
    double highest = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double residual =
            static_cast<double>(samples[i].distance - samples.front().distance) -
            kPixelsPerSecond * (samples[i].time - samples.front().time);
        lowest = i == 0 ? residual : std::min(lowest, residual);
        highest = i == 0 ? residual : std::max(highest, residual);
    }
    figures.maxDeviation = (highest - lowest) / 2.0;
    figures.pixelsPerSecond =
        static_cast<double>(samples.back().distance - samples.front().distance) /
        (samples.back().time - samples.front().time);
    return figures;
}

void print(const char* name, const Figures& figures) {
    std::printf("%-36s cpu %5.2f %% of a core, %6.1f context switches/s, repaints %6.1f /s, "
                "speed %7.2f px/s, max deviation %5.2f px\n",
                name, figures.cpuShare * 100.0, figures.switchesPerSecond, figures.paintsPerSecond,
                figures.pixelsPerSecond, figures.maxDeviation);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const double duration = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 10.0;
    std::printf("ticker %d x %d, Interval 10 ms, Step 1 (ideal %.0f px/s), %.0f s each, "
                "platform %s\n",
                kWidth, kHeight, kPixelsPerSecond, duration,
                qPrintable(QGuiApplication::platformName()));

    TimerTicker reference;
    reference.resize(kWidth, kHeight);
    reference.show();
    PaintRecorder referenceRecorder([&] { return reference.distance(); });
    reference.installEventFilter(&referenceRecorder);
    reference.start();
    runEventLoopFor(0.5);
    const Figures timer = measure(referenceRecorder, duration);
    reference.stop();
    reference.hide();

    TRealTimeMarquee ticker;
    ticker.resize(kWidth, kHeight);
    ticker.setColor(Qt::white);
    ticker.setTextColor(Qt::black);
    ticker.setText(QString::fromUtf8(kText));
    ticker.show();
    PaintRecorder tickerRecorder([&] { return ticker.drawnDistance(); });
    ticker.installEventFilter(&tickerRecorder);
    const Figures idle = measure(tickerRecorder, std::min(duration, 3.0));
    ticker.setActive(true);
    runEventLoopFor(0.5);
    const Figures marquee = measure(tickerRecorder, duration);
    ticker.setActive(false);

    print("idle event loop (ticker inactive)", idle);
    print("reference: 10 ms QTimer, full paint", timer);
    print("TRealTimeMarquee", marquee);
    std::printf("ratios TRealTimeMarquee / reference: cpu %.2f, max deviation %.2f\n",
                marquee.cpuShare / timer.cpuShare,
                timer.maxDeviation > 0 ? marquee.maxDeviation / timer.maxDeviation : 0.0);
    std::printf("goals: cpu < 3 %% of a core: %s; max deviation <= 2 px: %s\n",
                marquee.cpuShare < 0.03 ? "met" : "NOT met",
                marquee.maxDeviation <= 2.0 ? "met" : "NOT met");
    return 0;
}
