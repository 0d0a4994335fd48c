// Monitors that come and go while the program runs, on an X server of the test's own: left
// 1920x1080 primary, right 1280x720, changed with xrandr as a cable, a dock or a resolution
// change changes them.
#include "mainformfixture.h"

#include "capture/ualldesktop.h"
#include "display/audiencescreen.h"
#include "display/uoptions.h"
#include "serverview.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <optional>

namespace orvella::test {
namespace {

const QString kRightMonitor = QStringLiteral("1280/339x720/190+1920+0");
const QString kLeftMonitor = QStringLiteral("1920/508x1080/286+0+0");

void xrandr(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral("xrandr"), args);
    ASSERT_TRUE(process.waitForFinished(5000));
    ASSERT_EQ(process.exitCode(), 0)
        << args.join(' ').toStdString() << ": " << process.readAllStandardError().toStdString();
}
void setMonitor(const QString& name, const QString& geometry, const QString& output = "none") {
    xrandr({QStringLiteral("--setmonitor"), name, geometry, output});
}
void delMonitor(const QString& name) {
    xrandr({QStringLiteral("--delmonitor"), name});
}

// The display window of another running copy of the program, as the X server has it.
ServerView displayWindowOfProgram() {
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"),
                                             QStringLiteral("^Orvella - Display$")});
    search.waitForFinished(5000);
    const QStringList ids =
        QString::fromLatin1(search.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& id : ids)
        if (const ServerView v = serverView(id); v.viewable)
            return v;
    return {};
}

// Screen changes take Qt a moment more than a window's mapping.
template <typename Condition> bool waitFor(Condition condition) {
    return settle(condition, 4000);
}

std::string describe(const ServerView& v) {
    return QStringLiteral("%1,%2 %3x%4 %5")
        .arg(v.geometry.x())
        .arg(v.geometry.y())
        .arg(v.geometry.width())
        .arg(v.geometry.height())
        .arg(v.viewable ? "viewable" : "unmapped")
        .toStdString();
}

// The two monitors every test starts with, whatever the one before left behind.
void resetMonitors() {
    for (const char* name : {"THIRD", "RIGHT", "LEFT"}) {
        QProcess process;
        process.start(QStringLiteral("xrandr"),
                      {QStringLiteral("--delmonitor"), QString::fromLatin1(name)});
        process.waitForFinished(5000);
    }
    setMonitor(QStringLiteral("*LEFT"), kLeftMonitor, QStringLiteral("screen"));
    setMonitor(QStringLiteral("RIGHT"), kRightMonitor);
    waitFor([] {
        const QList<QScreen*> screens = QGuiApplication::screens();
        return screens.size() == 2 &&
               QGuiApplication::primaryScreen()->name() == QStringLiteral("LEFT");
    });
}

// The program's windows, which can be closed and started again on the same settings.
class X11Screens : public ::testing::Test {
protected:
    X11Screens() : platform(createPlatform()) {
        resetMonitors();
        start();
    }
    ~X11Screens() override {
        if (app)
            stop();
    }

    void start() {
        app.emplace(*platform, prompts);
        main().show();
        QApplication::processEvents();
    }
    void stop() {
        main().close();
        app.reset();
    }

    TMainForm& main() { return app->mainForm(); }
    TFmonitor& monitor() { return app->monitor(); }

    // The display window covers `place` and is mapped, as the X server has it.
    bool covers(const QRect& place) {
        return waitFor([&] {
            const ServerView v = serverView(monitor());
            return v.viewable && v.geometry == place;
        });
    }
    bool unmapped() {
        return waitFor([&] { return !serverView(monitor()).viewable; });
    }
    QLabel& notice() { return *main().disconnectedNotice(); }

    ScratchPlace scratch;
    ScriptedPrompts prompts;
    std::unique_ptr<Platform> platform;
    std::optional<Application> app;
};

const QRect kRight(1920, 0, 1280, 720);

TEST_F(X11Screens, UnpluggedPluggedBackAndResized) {
    ASSERT_TRUE(covers(kRight)) << describe(serverView(monitor()));
    main().SpeedButton2Click();
    QImage frame(64, 48, QImage::Format_RGB888);
    frame.fill(QColor(10, 200, 30));
    app->sharedFrame().setFrame(frame);
    main().SpeedButton8Click();

    // Unplugged: hidden, never on the operator's screen; the menu and the notice follow.
    delMonitor(QStringLiteral("RIGHT"));
    EXPECT_TRUE(unmapped()) << describe(serverView(monitor()));
    EXPECT_FALSE(main().sbseconddisplay()->isChecked());
    EXPECT_TRUE(waitFor([&] { return notice().isVisible(); }));
    EXPECT_EQ(notice().text(), QStringLiteral("Second display disconnected"));

    // Plugged back: there again, whole, showing what it showed, with no click.
    setMonitor(QStringLiteral("RIGHT"), kRightMonitor);
    EXPECT_TRUE(covers(kRight)) << describe(serverView(monitor()));
    EXPECT_TRUE(main().sbseconddisplay()->isChecked());
    EXPECT_FALSE(notice().isVisible());
    EXPECT_EQ(pictureView(app->monitor())->bitmap().pixelColor(5, 5), QColor(10, 200, 30));

    // Another resolution, which the server gives as a remove and an add: the window covers the
    // screen at its new size.
    delMonitor(QStringLiteral("RIGHT"));
    runEventsFor(100);
    setMonitor(QStringLiteral("RIGHT"), QStringLiteral("1024/271x768/203+1920+0"));
    EXPECT_TRUE(covers(QRect(1920, 0, 1024, 768))) << describe(serverView(monitor()));

    // A burst, as when a dock connects: handled once it settles, without hiding on the way.
    QSignalSpy closings(&monitor(), &TFmonitor::closing);
    for (int i = 0; i < 3; ++i) {
        delMonitor(QStringLiteral("RIGHT"));
        runEventsFor(40);
        setMonitor(QStringLiteral("RIGHT"), kRightMonitor);
        runEventsFor(40);
    }
    EXPECT_TRUE(covers(kRight)) << describe(serverView(monitor()));
    EXPECT_EQ(closings.count(), 0);
    EXPECT_FALSE(notice().isVisible());
}

TEST_F(X11Screens, AWindowHiddenByTheOperatorStaysHiddenAndTheOneShownByHandStaysOnThePrimary) {
    ASSERT_TRUE(covers(kRight));
    main().sbseconddisplayClick();
    ASSERT_TRUE(unmapped());
    delMonitor(QStringLiteral("RIGHT"));
    EXPECT_TRUE(waitFor([&] { return notice().isVisible(); }));
    setMonitor(QStringLiteral("RIGHT"), kRightMonitor);
    EXPECT_TRUE(waitFor([&] { return !notice().isVisible(); }));
    runEventsFor(500);
    EXPECT_FALSE(serverView(monitor()).viewable) << "it was hidden before the cable was pulled";

    // Shown by hand while the display is away: on the primary, the notice gone; back on the
    // audience display when that returns.
    main().sbseconddisplayClick();
    ASSERT_TRUE(covers(kRight));
    delMonitor(QStringLiteral("RIGHT"));
    ASSERT_TRUE(unmapped());
    main().sbseconddisplayClick();
    const ServerView byHand =
        (waitFor([&] { return serverView(monitor()).viewable; }), serverView(monitor()));
    EXPECT_TRUE(QRect(0, 0, 1920, 1080).contains(byHand.geometry)) << describe(byHand);
    EXPECT_FALSE(notice().isVisible());
    setMonitor(QStringLiteral("RIGHT"), kRightMonitor);
    EXPECT_TRUE(covers(kRight)) << describe(serverView(monitor()));
}

TEST_F(X11Screens, TheChosenDisplayIsKeptByIdentityAcrossARestart) {
    const QRect third(1920, 720, 800, 360);
    setMonitor(QStringLiteral("THIRD"), QStringLiteral("800/212x360/95+1920+720"));
    ASSERT_TRUE(waitFor([] { return QGuiApplication::screens().size() == 3; }));
    EXPECT_TRUE(covers(kRight)) << "a new screen does not take the window from its display";

    // The operator chooses the third display in the options, then the right one again.
    Tfoptions& options = app->options();
    options.show();
    auto choose = [&](const QString& name) {
        QComboBox& choice = *app->options().audienceDisplay();
        const int index = choice.findText(name, Qt::MatchStartsWith);
        ASSERT_GE(index, 1) << name.toStdString();
        choice.setCurrentIndex(index);
        Q_EMIT choice.activated(index);
    };
    choose(QStringLiteral("THIRD"));
    EXPECT_TRUE(covers(third)) << describe(serverView(monitor()));
    choose(QStringLiteral("RIGHT"));
    EXPECT_TRUE(covers(kRight)) << describe(serverView(monitor()));
    options.close();

    // The program restarted with the screens listed in another order, the third one now the
    // first that is not the primary: still the right display.
    stop();
    delMonitor(QStringLiteral("RIGHT"));
    setMonitor(QStringLiteral("RIGHT"), kRightMonitor);
    QProcess list;
    list.start(QStringLiteral("xrandr"), {QStringLiteral("--listmonitors")});
    list.waitForFinished(5000);
    const QString order = QString::fromLatin1(list.readAllStandardOutput());
    ASSERT_LT(order.indexOf(QStringLiteral("THIRD")), order.indexOf(QStringLiteral("RIGHT")))
        << order.toStdString();
    QProcess program;
    program.setWorkingDirectory(scratch.path());
    program.start(QStringLiteral(ORVELLA_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(5000));
    EXPECT_TRUE(waitFor([] { return displayWindowOfProgram().geometry == kRight; }))
        << describe(displayWindowOfProgram());
    program.terminate();
    program.waitForFinished(5000);

    start();
    EXPECT_TRUE(covers(kRight)) << describe(serverView(monitor()));

    // The chosen display unplugged: the window does not go to the other projector.
    delMonitor(QStringLiteral("RIGHT"));
    EXPECT_TRUE(unmapped()) << describe(serverView(monitor()));
    EXPECT_TRUE(waitFor([&] { return notice().isVisible(); }));
    setMonitor(QStringLiteral("RIGHT"), kRightMonitor);
    EXPECT_TRUE(covers(kRight)) << describe(serverView(monitor()));

    // Back to automatic: a display that is not the primary, so the window stays where it is.
    app->options().show();
    QComboBox& choice = *app->options().audienceDisplay();
    choice.setCurrentIndex(0);
    Q_EMIT choice.activated(0);
    EXPECT_TRUE(covers(kRight)) << describe(serverView(monitor()));
    EXPECT_TRUE(app->options().options().audienceScreen.isEmpty());
    app->options().close();
}

TEST_F(X11Screens, StartedWithOneScreenTheNewProjectorTakesTheWindow) {
    stop();
    delMonitor(QStringLiteral("RIGHT"));
    ASSERT_TRUE(waitFor([] { return QGuiApplication::screens().size() == 1; }));
    start();
    EXPECT_TRUE(waitFor([&] { return serverView(monitor()).viewable; }));
    EXPECT_TRUE(QRect(0, 0, 1920, 1080).contains(serverView(monitor()).geometry));
    setMonitor(QStringLiteral("RIGHT"), kRightMonitor);
    EXPECT_TRUE(covers(kRight)) << describe(serverView(monitor()));
}

TEST_F(X11Screens, ANewPrimaryIsMirroredAndTheWindowLeavesIt) {
    ASSERT_TRUE(covers(kRight));
    app->desktopChoice().setChoice(0);
    prompts.answer({true, false, QDialog::Accepted});
    main().SpeedButton1Click();
    main().desktopSource().timer().stop(); // the test runs the ticks itself
    main().desktopSource().tick();
    EXPECT_EQ(app->sharedFrame().frame().size(), QSize(1920, 1080));

    // The right monitor becomes the primary.
    delMonitor(QStringLiteral("RIGHT"));
    setMonitor(QStringLiteral("*RIGHT"), kRightMonitor);
    ASSERT_TRUE(waitFor(
        [] { return QGuiApplication::primaryScreen()->name() == QStringLiteral("RIGHT"); }));
    EXPECT_TRUE(covers(QRect(0, 0, 1920, 1080))) << describe(serverView(monitor()));
    main().desktopSource().tick();
    EXPECT_EQ(app->sharedFrame().frame().size(), QSize(1280, 720));
    main().sbSTOPClick();
}

} // namespace
} // namespace orvella::test
