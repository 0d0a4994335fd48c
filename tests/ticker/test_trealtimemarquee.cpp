/*
 * Tests TRealTimeMarquee as a widget driven by the Qt event loop. The tests measure its speed with
 * the default settings, tie its running state to being active and having a window, and compare a
 * grabbed paint with a reference image built from a separate TickerMotion. They also create,
 * start, stop and destroy many tickers while other threads load the CPU. Events are pumped through
 * helpers from settle.h, so the ticker's posted repaints and timer work are delivered between
 * checks.
 */
#include "ticker/trealtimemarquee.h"

#include "settle.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace orvella {
namespace {

using Clock = std::chrono::steady_clock; // CLOCK_MONOTONIC
using test::runEventsFor;

// Pumps events until the condition holds and reports false if the 5000 limit passes first.
template <typename Condition> bool runEventsUntil(Condition condition) {
    return test::waitUntil(condition, 5000);
}

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Defaults of a 10 ms interval and a step of 1 give 100 ticks per second, each moving 1 pixel,
// which is 100 px/s. The first 300 ms are excluded so that start-up does not skew the rate.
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
    // drawnDistance must stay within 10 of the motion, showing that painting is not falling behind
    // the ticks.
    EXPECT_NEAR(ticker.drawnDistance(), endDistance, 10) << "the painted positions keep up";
}

// The timer needs a native window: active alone is not enough until show() creates one, and hide()
// keeps it.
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

// Paints the ticker after it has moved some way and compares it with the text drawn directly
// where the copies should be: half an average character in, centred vertically, on the ticker's
// colour.
TEST(TRealTimeMarqueeTest, PaintsTheStripAtItsPosition) {
    // Each case varies the text, font size, widget size and gap between repeated copies.
    struct Case {
        const char* name;
        QString text;
        int pixelSize;
        QSize size;
        int loopSpacing;
    };
    // The tab checks TextExpandTabs, spacing 0 puts copies edge to edge, and a height of 8 makes
    // the vertical offset negative and odd.
    const Case cases[] = {
        {"short text with a tab", QStringLiteral("Ticker\ttext"), 16, {400, 30}, 100},
        {"copies back to back", QStringLiteral("Ticker"), 16, {400, 30}, 0},
        {"ticker lower than the text, odd difference", QStringLiteral("Ticker"), 16, {400, 8}, 100},
        // Too large to render ahead: drawn from the glyphs.
        {"huge text", QString(2000, QLatin1Char('W')), 150, {400, 200}, 100},
    };
    constexpr int kStep = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRealTimeMarquee ticker;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(c.pixelSize);
        ticker.setFont(font);
        ticker.setColor(Qt::blue);
        ticker.setTextColor(Qt::yellow);
        ticker.resize(c.size);
        ticker.setText(c.text);
        ticker.setInterval(1);
        ticker.setStep(kStep);
        ticker.setLoopSpacing(c.loopSpacing);
        ticker.show();
        ticker.setActive(true);
        // Stops after at least 150 pixels, so drawnDistance no longer changes before the grab.
        ASSERT_TRUE(runEventsUntil([&] { return ticker.distance() >= 150; }));
        ticker.setActive(false);

        const QFontMetrics metrics(font);
        const int averageCharWidth = metrics.averageCharWidth();
        const int textWidth = metrics.size(Qt::TextSingleLine | Qt::TextExpandTabs, c.text).width();
        // Integer division truncates toward zero: if the font were 19 pixels high in an 8-pixel
        // ticker, (8 - 19) / 2 gives -5, not -6.
        const int top = (c.size.height() - metrics.height()) / 2;
        // Where the copies are for the distance painted (the motion itself is tested apart).
        TickerMotion copies;
        copies.setClientSize(c.size.width(), c.size.height());
        copies.setStrip(textWidth + averageCharWidth, metrics.height());
        copies.setLoopSpacing(c.loopSpacing);
        copies.setStep(kStep);
        copies.setActive(true);
        // One tick per kStep reproduces the painted distance, on the assumption that each tick
        // moves by the step: a drawn distance of 150 takes 30 ticks.
        for (qint64 travelled = 0; travelled < ticker.drawnDistance(); travelled += kStep) {
            copies.tick();
        }
        std::vector<int> lefts;
        // Collects the left edges of every copy that reaches into the visible area, and one text
        // copy is drawn per edge.
        copies.visibleLefts(lefts);

        QImage expected(c.size, QImage::Format_RGB32);
        expected.fill(Qt::blue);
        {
            QPainter painter(&expected);
            painter.setFont(font);
            painter.setPen(Qt::yellow);
            for (int left : lefts) {
                painter.drawText(
                    QRect(left + averageCharWidth / 2, top, textWidth, metrics.height()),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs, c.text);
            }
        }
        // Both images are RGB32, so operator== compares the pixels directly instead of failing on
        // a format mismatch.
        const QImage painted = ticker.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(painted, expected);
    }
}

// Two spinning threads take CPU time so that the ticker's thread is preempted at awkward points.
// Over 200 rounds the interval cycles through 1 to 3, the step through 1 to 20 and the event time
// through 0 to 3 ms. By round % 3 each ticker ends stopped, restarted, or still running when
// deleted.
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
        // Summed over all rounds so that the final check proves at least some tickers moved.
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
    // The spinning loops only end when this flag is cleared, so join would block forever without
    // it.
    loaded = false;
    for (std::thread& thread : load) {
        thread.join();
    }
    EXPECT_EQ(finished, kRounds);
    EXPECT_GT(moved, 0) << "the tickers really ran";
}

} // namespace
} // namespace orvella
