// The sources in the headless GNOME session: GNOME Shell with Meta-0 (1920x1080, the primary)
// and Meta-1 (1280x720) to the right of it. Its portal asks in a chooser of its own what to share;
// the tests answer it with the pointer, as an operator would.
#include "gnomesession.h"
#include "mainformfixture.h"
#include "pointermarkcases.h"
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

    bool operator==(const Chooser&) const = default;
};

std::optional<Chooser> findChooser(const QImage& screen) {
    if (screen.size() != QSize(1920, 1080))
        return std::nullopt;
    // The Share button is blue, paler while no row is picked: the topmost blue band over the
    // middle of the monitor, where the rest of the dialog is grey and white.
    const auto blue = [&](int x, int y) {
        const QColor c = screen.pixelColor(x, y);
        return c.blue() > 200 && c.red() < 160 && c.blue() - c.red() > 60;
    };
    QRect share;
    for (int y = 300; y < 800; ++y) {
        QRect band;
        for (int x = 1000; x < 1400; ++x)
            if (blue(x, y))
                band |= QRect(x, y, 1, 1);
        if (band.isEmpty() && !share.isEmpty())
            break;
        share |= band;
    }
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
            // The dialog opens with an animation: its places are taken once they hold still.
            const std::optional<Chooser> chooser = findChooser(monitorPixels(kPrimary));
            if (!chooser || chooser != findChooser(monitorPixels(kPrimary))) {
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

// The desktop tells where the pointer is beside the frames and leaves it out of them: the marks
// are drawn where it is and go with it, and without marks the frame shows no pointer at all.
TEST_F(GnomeDesktop, ThePointerMarksGoWhereTheDesktopTellsThePointerIs) {
    answerChooser([](const Chooser& chooser) { return chooser.rows.front(); });
    startDesktop(0);
    EXPECT_TRUE(m_answered);
    const auto messages = prompts.askedOfKind(QStringLiteral("message"));
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    AnimatedClient client(
        kPrimary, [](QPainter& p, QSize size) { p.fillRect(QRect(QPoint(), size), Qt::green); });
    ASSERT_TRUE(tickUntil({100, 100}, Qt::green));
    ASSERT_EQ(app.sharedFrame().frame().size(), QSize(1920, 1080));
    const auto setMarks = [&](bool cursor, bool redPoint) {
        app.options().Showcursor1()->setChecked(cursor);
        app.options().redpoint()->setChecked(redPoint);
    };
    for (const QPoint at : {QPoint(600, 400), QPoint(1300, 700)}) {
        SCOPED_TRACE(at.x());
        ASSERT_TRUE(input.moveTo(at));
        for (const PointerMarkCase& c : pointerMarkCases(Qt::green)) {
            SCOPED_TRACE(c.name);
            setMarks(c.cursor, c.redPoint);
            EXPECT_TRUE(settle([&] {
                main().desktopSource().tick();
                return app.sharedFrame().frame().pixelColor(at + c.offset) == c.expected;
            })) << app.sharedFrame().frame().pixelColor(at + c.offset).name().toStdString();
        }
        setMarks(false, false);
        EXPECT_TRUE(settle([&] {
            main().desktopSource().tick();
            return shareOf(app.sharedFrame().frame().copy(cursorMarksRect(at)), Qt::green) == 1;
        }));
    }
}

// The desktop gives leave to share the same monitor again, kept in the settings file: the next
// start shares it without the chooser, which would cancel here.
TEST_F(GnomeDesktop, TheNextStartSharesTheSameMonitorWithoutTheChooser) {
    answerChooser([](const Chooser& chooser) { return chooser.rows.back(); });
    startDesktop(0);
    EXPECT_TRUE(m_answered);
    AnimatedClient client(
        kSecond, [](QPainter& p, QSize size) { p.fillRect(QRect(QPoint(), size), Qt::blue); });
    ASSERT_TRUE(tickUntil({100, 100}, Qt::blue));
    ASSERT_EQ(app.sharedFrame().frame().size(), QSize(1280, 720));
    main().close();

    answerChooser([](const Chooser&) { return std::nullopt; });
    EXPECT_TRUE(nextProgramMirrors(QSize(1280, 720), Qt::blue));
    EXPECT_FALSE(m_answered);
    m_look.stop();
}

// The operator cancels the desktop's chooser: the source stays stopped and says so.
TEST_F(GnomeDesktop, ACancelledChooserLeavesTheSourceStopped) {
    const std::function<void()> clicks[] = {[&] { main().SpeedButton1Click(); },
                                            [&] { main().SpeedButton6Click(); }};
    for (const auto& click : clicks) {
        prompts.clear();
        prompts.answer({true, false, QDialog::Accepted});
        answerChooser([](const Chooser&) { return std::nullopt; });
        click();
        EXPECT_TRUE(m_answered);
        const auto messages = prompts.askedOfKind(QStringLiteral("message"));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.contains(QLatin1String("cancelled")))
            << messages[0].text.toStdString();
        EXPECT_EQ(main().sourceMode(), SourceMode::None);
        EXPECT_FALSE(main().desktopSource().timer().isActive());
        EXPECT_FALSE(main().windowSource().timer().isActive());
    }
}

} // namespace
} // namespace orvella::test
