/*
 * Runs the same TRealTimeMarquee widget tests as the settle.h-based file, but with local
 * event-pumping helpers built on QElapsedTimer. The paint test differs: rather than build a
 * reference image, it requires every pixel that is not background to lie inside the strip
 * rectangle given by StripGeometry and stripTop. It also checks that the inked extent starts and
 * ends within a couple of pixels of the measured text. The speed, running-state and load tests
 * match the other file step for step.
 */
#include "ticker/trealtimemarquee.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace orvella {
namespace {

using Clock = std::chrono::steady_clock; // CLOCK_MONOTONIC

// Each call processes events for at most 5 ms, so the loop rechecks the elapsed time often and
// overshoots ms by little.
void runEventsFor(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// Tests the condition before pumping, so it returns true at once if it already holds; after 5000
// ms without success it returns false.
template <typename Condition> bool runEventsUntil(Condition condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 5000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// A 10 ms interval with a step of 1 should give 100 px/s; measuring starts after 300 ms of
// warm-up.
TEST(TRealTimeMarqueeTest, DefaultsMoveOneHundredPixelsPerSecond) {
    TRealTimeMarquee ticker;
    ticker.resize(1280, 20);
    ticker.setText(QStringLiteral("Orvella ticker speed"));
    EXPECT_EQ(ticker.interval(), 10U);
    EXPECT_EQ(ticker.step(), 1);
    EXPECT_EQ(ticker.loopSpacing(), 100);
    ticker.show();
    ticker.setActive(true);
    runEventsFor(300);

    const qint64 startDistance = ticker.distance();
    const auto start = Clock::now();
    runEventsFor(3000);
    const qint64 endDistance = ticker.distance();
    const auto end = Clock::now();

    const double pixelsPerSecond = (endDistance - startDistance) / secondsBetween(start, end);
    EXPECT_NEAR(pixelsPerSecond, 100.0, 1.0);
    EXPECT_NEAR(ticker.drawnDistance(), endDistance, 10) << "the painted positions keep up";
}

// isRunning stays false until show() creates a window and remains true after hide(), since hiding
// keeps the window.
TEST(TRealTimeMarqueeTest, TimerRunsWhileActiveOnceShown) {
    TRealTimeMarquee ticker;
    ticker.resize(200, 20);
    ticker.setText(QStringLiteral("x"));
    ticker.setActive(true);
    EXPECT_FALSE(ticker.isRunning()) << "no window yet";
    ticker.show();
    EXPECT_TRUE(ticker.isRunning());
    ASSERT_TRUE(runEventsUntil([&] { return ticker.distance() >= 5; }));

    ticker.setActive(false);
    EXPECT_FALSE(ticker.isRunning());
    const qint64 stoppedAt = ticker.distance();
    runEventsFor(50);
    EXPECT_EQ(ticker.distance(), stoppedAt);

    ticker.hide();
    ticker.setActive(true);
    EXPECT_TRUE(ticker.isRunning()) << "hiding does not destroy the window";
    ASSERT_TRUE(runEventsUntil([&] { return ticker.distance() > stoppedAt; }));
}

// Paints the ticker after it has moved some way and checks that the text lies where the copy
// is, centred vertically, on the ticker's colour everywhere else.
TEST(TRealTimeMarqueeTest, PaintsTheStripAtItsPosition) {
    struct Case {
        const char* name;
        QString text;
        int pixelSize;
        QSize size;
    };
    const Case cases[] = {
        {"short text", QStringLiteral("Ticker\ttext"), 16, {400, 30}},
        {"ticker lower than the text", QStringLiteral("Ticker"), 16, {400, 8}},
        // Too large to render ahead: drawn from the glyphs.
        {"huge text", QString(2000, QLatin1Char('W')), 150, {400, 200}},
    };
    // Kept as a QRgb so the background test below is an exact comparison against image.pixel().
    const QRgb background = qRgb(0, 0, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRealTimeMarquee ticker;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(c.pixelSize);
        ticker.setFont(font);
        ticker.setColor(QColor::fromRgb(background));
        ticker.setTextColor(Qt::yellow);
        ticker.resize(c.size);
        ticker.setText(c.text);
        ticker.setInterval(1);
        ticker.setStep(5);
        ticker.show();
        ticker.setActive(true);
        // Stopping after at least 150 pixels freezes drawnDistance before the grab.
        ASSERT_TRUE(runEventsUntil([&] { return ticker.distance() >= 150; }));
        ticker.setActive(false);

        const QFontMetrics metrics(font);
        const StripGeometry strip = StripGeometry::measure(metrics, c.text);
        // The strip's left edge sits drawnDistance in from the right edge: a 400-wide ticker that
        // has drawn 150 puts it at 250.
        const int left = c.size.width() - static_cast<int>(ticker.drawnDistance());
        const int top = stripTop(c.size.height(), strip.height);
        const QRect stripRect(left, top, strip.width, strip.height);
        const QImage image = ticker.grab().toImage();
        ASSERT_EQ(image.size(), c.size);

        int textPixels = 0;
        int textLeft = image.width();
        int textRight = -1;
        // Any non-background pixel outside the strip rectangle fails at once; the others widen the
        // observed text extent.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == background) {
                    continue;
                }
                ASSERT_TRUE(stripRect.contains(x, y)) << x << "," << y;
                ++textPixels;
                textLeft = std::min(textLeft, x);
                textRight = std::max(textRight, x);
            }
        }
        ASSERT_GT(textPixels, 0);
        // Glyphs may overhang their advance by a pixel or two.
        EXPECT_GE(textLeft, left + strip.textLeft - 2);
        // The right edge of the text is only checked when the whole strip ends inside the widget;
        // otherwise clipping cuts off the last glyphs.
        if (left + strip.width < c.size.width()) {
            EXPECT_LE(textRight, left + strip.textLeft + strip.textWidth + 2);
        }
    }
}

// Two spinning threads load the CPU while 200 tickers cycle their interval, step and event time,
// and each ends stopped, restarted, or running when deleted.
TEST(TRealTimeMarqueeTest, StartStopAndDestroyUnderLoadNeverDeadlock) {
    std::atomic<bool> loaded{true};
    std::vector<std::thread> load;
    for (int i = 0; i < 2; ++i) {
        load.emplace_back([&] {
            while (loaded.load(std::memory_order_relaxed)) {
            }
        });
    }
    QWidget parent;
    parent.resize(1280, 40);
    parent.show();
    constexpr int kRounds = 200;
    int finished = 0;
    qint64 moved = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto* ticker = new TRealTimeMarquee(&parent);
        ticker->setGeometry(0, 0, 1280, 20);
        ticker->setText(QStringLiteral("round %1").arg(round));
        ticker->setInterval(1 + round % 3);
        ticker->setStep(1 + round % 20);
        ticker->show();
        ticker->setActive(true);
        runEventsFor(round % 4);
        ticker->setText(QStringLiteral("changed while running"));
        moved += ticker->distance();
        switch (round % 3) {
        case 0:
            ticker->setActive(false);
            break;
        case 1:
            ticker->setActive(false);
            ticker->setActive(true);
            break;
        default:
            break; // destroyed while running
        }
        delete ticker;
        // Posts queued for the destroyed ticker must be dropped, not delivered.
        QCoreApplication::processEvents();
        ++finished;
    }
    // Clearing the flag ends the spinning loops; without it the joins below would never return.
    loaded = false;
    for (std::thread& thread : load) {
        thread.join();
    }
    EXPECT_EQ(finished, kRounds);
    EXPECT_GT(moved, 0) << "the tickers really ran";
}

} // namespace
} // namespace orvella
