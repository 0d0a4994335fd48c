// The sources in the headless GNOME session: GNOME Shell with Meta-0 (1920x1080, the primary)
// and Meta-1 (1280x720) to the right of it. Its portal asks in a chooser of its own what to share;
// the tests answer it with the pointer, as an operator would.
#include "gnomesession.h"
#include "mainformfixture.h"
#include "waylandsession.h"

#include "capture/cursormarks.h"
#include "display/uoptions.h"

#include <QCheckBox>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

namespace orvella::test {
namespace {

const QString kPrimary = QStringLiteral("Meta-0");
const QString kSecond = QStringLiteral("Meta-1");

// The desktop's chooser, a dialog in the middle of the primary monitor whose size follows its
// rows: where its buttons and its rows are, read from the monitor's pixels.
struct Chooser {
    QPoint share;
    QPoint cancel;
    std::vector<QPoint> rows; // top to bottom
};

std::optional<Chooser> findChooser(const QImage& screen) {
    if (screen.size() != QSize(1920, 1080))
        return std::nullopt;
    // The Share button is blue, paler while no row is picked; the rest of the dialog is grey
    // and white, and it stands over the middle of the monitor, away from other blue things.
    QRect share;
    for (int y = 300; y < 800; ++y)
        for (int x = 1000; x < 1400; ++x) {
            const QColor c = screen.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 160 && c.blue() - c.red() > 60)
                share |= QRect(x, y, 1, 1);
        }
    if (share.width() < 30 || share.height() < 15)
        return std::nullopt;
    Chooser chooser{share.center(), QPoint(1920 - share.center().x(), share.center().y()), {}};
    // The rows are white on the dialog's pale grey, parted by lines one pixel high; the
    // middle of the dialog shows no text in them.
    int top = -1;
    for (int y = share.bottom() + 1; y < 1080; ++y) {
        const bool white = screen.pixel(960, y) == qRgb(255, 255, 255);
        if (white && top < 0)
            top = y;
        if (!white && top >= 0) {
            if (y - top > 20)
                chooser.rows.push_back({960, (top + y) / 2});
            top = -1;
        }
    }
    if (chooser.rows.empty())
        return std::nullopt;
    return chooser;
}

class GnomeDesktop : public MainFormTest {
protected:
    GnomeDesktop() {
        // The pointer moves once mutter has made the cast it is told in.
        EXPECT_TRUE(settle([&] { return input.moveTo({20, 1060}); }));
        // The shell starts in its overview, which covers the windows.
        static bool overviewLeft = false;
        if (!overviewLeft) {
            EXPECT_TRUE(input.key(0xff1b)); // Escape
        }
        overviewLeft = true;
    }

    // Answers the desktop's chooser when it opens by picking `row` and pressing Share, while
    // the program waits for the desktop.
    // Answers the desktop's chooser when it opens, while the program waits for the desktop:
    // `pick` gives the row to click, then Share, or nothing to cancel.
    void answerChooser(std::function<std::optional<QPoint>(const Chooser&)> pick) {
        m_answered = false;
        m_look.disconnect();
        m_look.setSingleShot(true);
        QObject::connect(&m_look, &QTimer::timeout, [this, pick] {
            const std::optional<Chooser> chooser = findChooser(monitorPixels(kPrimary));
            if (!chooser) {
                m_look.start(200);
                return;
            }
            const std::optional<QPoint> row = pick(*chooser);
            m_answered = row ? input.click(*row) && input.click(chooser->share)
                             : input.click(chooser->cancel);
        });
        m_look.start(200);
    }

    bool tickUntil(QPoint at, QColor colour) {
        return settle([&] {
            main().desktopSource().tick();
            const QImage& frame = app.sharedFrame().frame();
            return frame.rect().contains(at) && frame.pixelColor(at) == colour;
        });
    }

    MutterInput input{kPrimary};
    QTimer m_look;
    bool m_answered = false;
};

TEST_F(GnomeDesktop, TheSessionIsUp) {
    ASSERT_TRUE(input.started());
    const QImage screen = monitorPixels(kPrimary);
    EXPECT_EQ(screen.size(), QSize(1920, 1080));
    EXPECT_EQ(monitorPixels(kSecond).size(), QSize(1280, 720));
}

// Single Application is offered where the desktop shares windows: its own chooser replaces the
// list of windows, and the window picked there is mirrored, at its own size.
TEST_F(GnomeDesktop, SingleApplicationMirrorsTheWindowPickedInTheDesktopsChooser) {
    AnimatedClient client(
        kPrimary, [](QPainter& p, QSize size) { p.fillRect(QRect(QPoint(), size), Qt::green); },
        QSize(400, 300));
    ASSERT_TRUE(settle([&] { return client.isVisible(); }));
    runEventsFor(500);
    // The windows are listed in the order they were made: this program's two, then this one.
    answerChooser([](const Chooser& chooser) { return chooser.rows.back(); });
    prompts.answer({true, false, QDialog::Accepted});
    main().SpeedButton6Click();
    EXPECT_TRUE(m_answered);
    const auto messages = prompts.askedOfKind(QStringLiteral("message"));
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(main().sourceMode(), SourceMode::Window);
    main().windowSource().timer().stop();
    // The desktop shares the window with the frame Qt draws around it here.
    const QSize size = client.frameGeometry().size();
    const QPoint inside = client.geometry().topLeft() - client.frameGeometry().topLeft();
    EXPECT_TRUE(settle([&] {
        main().windowSource().tick();
        const QImage& frame = app.sharedFrame().frame();
        return frame.size() == size && frame.pixelColor(inside + QPoint(5, 5)) == Qt::green &&
               frame.pixelColor(inside + QPoint(390, 240)) == Qt::green;
    })) << app.sharedFrame().frame().width()
        << "x" << app.sharedFrame().frame().height() << " "
        << app.sharedFrame().frame().pixelColor(inside + QPoint(5, 5)).name().toStdString();
    // The audience output shows it in its middle.
    main().SpeedButton8Click();
    EXPECT_TRUE(settle([&] {
        const QImage shown = monitorPixels(kSecond);
        return !shown.isNull() && shown.pixelColor(640, 360) == Qt::green;
    }));
}

} // namespace
} // namespace orvella::test
