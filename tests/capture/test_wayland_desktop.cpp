// The desktop source in the headless Wayland session: sway with HEADLESS-1 (1920x1080, shared by
// the desktop's portal) and HEADLESS-2 (1280x720) to the right of it.
#include "mainformfixture.h"
#include "testfiles.h"
#include "waylandsession.h"

#include "capture/cursormarks.h"
#include "capture/ualldesktop.h"
#include "capture/ugrab.h"
#include "display/uoptions.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace orvella::test {
namespace {

const QString kShared = QStringLiteral("HEADLESS-1");
const QString kAudience = QStringLiteral("HEADLESS-2");

// The output the desktop's chooser picks: the session's chooser reads it from this file, and
// an empty file is an operator who cancelled.
void chooseOutput(const QByteArray& name) {
    QFile file(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/xdpw-output"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(name);
}

class WaylandDesktop : public MainFormTest {
protected:
    WaylandDesktop() { chooseOutput("HEADLESS-1\n"); }
    ~WaylandDesktop() override { chooseOutput("HEADLESS-1\n"); }

    // Ticks until the frame has the colour at the point.
    bool tickUntil(QPoint at, QColor colour) {
        return settle([&] {
            main().desktopSource().tick();
            const QImage& frame = app.sharedFrame().frame();
            return frame.rect().contains(at) && frame.pixelColor(at) == colour;
        });
    }

    SwayWindow audienceWindow() { return swayWindow(monitor().windowTitle()); }

    // Shares `output`, which an animated client fills with `colour`, in the desktop source.
    std::unique_ptr<AnimatedClient> startSharing(const QString& output, QColor colour) {
        chooseOutput(output.toUtf8() + '\n');
        auto client = std::make_unique<AnimatedClient>(output, [colour](QPainter& p, QSize size) {
            p.fillRect(QRect(QPoint(), size), colour);
        });
        startDesktop(0);
        const auto messages = prompts.askedOfKind(QStringLiteral("message"));
        EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
        return client;
    }
};

TEST_F(WaylandDesktop, MirrorsTheSharedOutputOntoTheAudienceOutput) {
    const auto client = startSharing(kShared, Qt::green);
    ASSERT_TRUE(tickUntil({100, 100}, Qt::green));
    EXPECT_EQ(app.sharedFrame().frame().size(), QSize(1920, 1080));

    // The audience window fills the other output and shows the frame on it.
    EXPECT_TRUE(settle([&] {
        const SwayWindow w = audienceWindow();
        return w.output == kAudience && w.fullScreen && w.rect == QRect(1920, 0, 1280, 720);
    })) << audienceWindow().output.toStdString();
    QImage shown;
    EXPECT_TRUE(settle([&] {
        main().desktopSource().tick();
        shown = outputPixels(kAudience);
        return shareOf(shown, Qt::green) > 0.9;
    })) << "green share on the audience output: "
        << shareOf(shown, Qt::green);
    EXPECT_GT(shareOf(outputPixels(kShared), Qt::green), 0.9);
}

// The desktop keeps sending frames of a still output here: those that show what the frame
// shows change nothing, so nothing is sent to the display again; the next change comes through.
TEST_F(WaylandDesktop, FramesThatShowWhatWasShownChangeNothing) {
    QColor colour = Qt::green;
    chooseOutput(kShared.toUtf8() + '\n');
    AnimatedClient client(
        kShared, [&colour](QPainter& p, QSize size) { p.fillRect(QRect(QPoint(), size), colour); });
    startDesktop(0);
    main().applyUpdateRate(50);
    SourceTimer& timer = main().desktopSource().timer();
    timer.start();
    ASSERT_TRUE(frameShows({100, 100}, Qt::green));
    client.hold();
    // Once the control window's preview has shown the still output.
    EXPECT_TRUE(settle([&] {
        const qint64 before = app.sharedFrame().frame().cacheKey();
        const int ticks = ticksWhileEventsRun(timer, 300);
        return ticks > 0 && app.sharedFrame().frame().cacheKey() == before;
    })) << "a still output kept changing the frame";
    colour = Qt::blue;
    client.update();
    EXPECT_TRUE(frameShows({100, 100}, Qt::blue));
    EXPECT_TRUE(settle([&] { return image().bitmap() == app.sharedFrame().frame(); }));
}

// The output the desktop shares is the mirrored one, whichever Qt takes as the primary: the
// audience window leaves it for the other output.
TEST_F(WaylandDesktop, TheOutputTheDesktopSharesIsTheMirroredOne) {
    const auto client = startSharing(kAudience, Qt::blue);
    ASSERT_TRUE(tickUntil({100, 100}, Qt::blue))
        << app.sharedFrame().frame().width() << " "
        << app.sharedFrame().frame().pixelColor(100, 100).name().toStdString();
    EXPECT_EQ(app.sharedFrame().frame().size(), QSize(1280, 720));

    EXPECT_TRUE(settle([&] {
        const SwayWindow w = audienceWindow();
        return w.output == kShared && w.fullScreen && w.rect == QRect(0, 0, 1920, 1080);
    })) << audienceWindow().output.toStdString();
    // The display options show the frame at its own size in the middle of the window.
    const QRect picture(QPoint(320, 180), QSize(1280, 720));
    QImage shown;
    EXPECT_TRUE(settle([&] {
        main().desktopSource().tick();
        shown = outputPixels(kShared).copy(picture);
        return shareOf(shown, Qt::blue) > 0.9;
    })) << "blue share of the picture on the first output: "
        << shareOf(shown, Qt::blue);
    EXPECT_GT(shareOf(outputPixels(kAudience), Qt::blue), 0.9);

    // The region overlay freezes the shared output, over that output.
    main().sbSTOPClick();
    app.desktopChoice().setChoice(1);
    ScriptedPrompts::Answer closedBySystem(true, false, QDialog::Rejected);
    SwayWindow covered;
    closedBySystem.whileShown = [&](QDialog& overlay) {
        overlay.show();
        settle([&] {
            covered = swayWindow(overlay.windowTitle());
            return covered.output == kAudience && covered.fullScreen;
        });
        overlay.hide();
    };
    prompts.answer(closedBySystem);
    app.desktopChoice().BitBtn1Click();
    EXPECT_EQ(covered.output, kAudience);
    EXPECT_EQ(covered.rect, QRect(1920, 0, 1280, 720));
    ASSERT_EQ(app.regionOverlay().picture().size(), QSize(1280, 720));
    EXPECT_GT(shareOf(app.regionOverlay().picture(), Qt::blue), 0.9);
}

// The stream tells the shared output's new size when its mode changes: the source goes on
// mirroring that output at its new size, also when it takes the other output's size.
TEST_F(WaylandDesktop, TheSourceFollowsTheSharedOutputThroughChangesOfMode) {
    const auto setMode = [](QSize mode) {
        return swaymsg({QStringLiteral("output"), kAudience, QStringLiteral("mode"),
                        QStringLiteral("%1x%2").arg(mode.width()).arg(mode.height())});
    };
    const auto restore = qScopeGuard([&] { setMode({1280, 720}); });
    const auto client = startSharing(kAudience, Qt::blue);
    ASSERT_TRUE(tickUntil({100, 100}, Qt::blue));
    for (const QSize mode : {QSize(1024, 768), QSize(1920, 1080), QSize(1280, 720)}) {
        SCOPED_TRACE(mode.width());
        ASSERT_TRUE(setMode(mode));
        EXPECT_TRUE(settle([&] {
            main().desktopSource().tick();
            const QImage& frame = app.sharedFrame().frame();
            return frame.size() == mode && frame.pixelColor(100, 100) == Qt::blue &&
                   main().desktopSource().capture().primaryDisplay() ==
                       QRect(QPoint(1920, 0), mode);
        })) << app.sharedFrame().frame().width()
            << " " << main().desktopSource().capture().primaryDisplay().x();
        EXPECT_TRUE(settle([&] {
            const SwayWindow w = audienceWindow();
            return w.output == kShared && w.fullScreen;
        })) << audienceWindow().output.toStdString();
    }
}

// The desktop gives leave to share the same output again. Kept in the settings file, it spares
// the operator the desktop's chooser at the next start: here a chooser would cancel.
TEST_F(WaylandDesktop, TheNextStartSharesTheSameOutputWithoutTheChooser) {
    const auto client = startSharing(kAudience, Qt::blue);
    ASSERT_TRUE(tickUntil({100, 100}, Qt::blue));
    const QString token = main().desktopSource().capture().shareToken();
    ASSERT_FALSE(token.isEmpty());
    main().close();
    EXPECT_NE(
        readAll(QStringLiteral("Orvella.cfg")).find("ScreenShareToken=" + token.toStdString()),
        std::string::npos);

    chooseOutput("");
    EXPECT_TRUE(nextProgramMirrors(QSize(1280, 720), Qt::blue));
}

// The desktop here draws the pointer into the frames it shares and offers no position of it
// beside them: the arrow is not drawn over them a second time, the red point still is.
TEST_F(WaylandDesktop, OverTheDesktopsOwnPointerOnlyTheRedPointIsDrawn) {
    const auto client = startSharing(kShared, Qt::green);
    ASSERT_TRUE(tickUntil({100, 100}, Qt::green));
    const QPoint at =
        platform->pointerPosition() - main().desktopSource().capture().primaryDisplay().topLeft();
    const QRect marks = cursorMarksRect(at) & app.sharedFrame().frame().rect();
    ASSERT_FALSE(marks.isEmpty()) << at.x() << "," << at.y();
    struct Case {
        bool cursor;
        bool redPoint;
        bool marked;
    };
    const Case cases[] = {{true, false, false}, {true, true, true}, {false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor * 10 + c.redPoint);
        app.options().Showcursor1()->setChecked(c.cursor);
        app.options().redpoint()->setChecked(c.redPoint);
        main().desktopSource().tick();
        const QImage under = app.sharedFrame().frame().copy(marks);
        EXPECT_EQ(shareOf(under, Qt::green) < 1, c.marked) << shareOf(under, Qt::green);
    }
}

TEST_F(WaylandDesktop, PartOfDesktopGivesExactlyTheDraggedRectangle) {
    // Green on the left half, blue on the right: the region straddles the edge at x = 960.
    AnimatedClient client(kShared, [](QPainter& p, QSize size) {
        p.fillRect(QRect(0, 0, size.width() / 2, size.height()), Qt::green);
        p.fillRect(QRect(size.width() / 2, 0, size.width() / 2, size.height()), Qt::blue);
    });
    const QRect region(900, 500, 110, 80);
    TFgrab& overlay = app.regionOverlay();
    overlay.ImageGrabMouseDown(region.topLeft());
    overlay.ImageGrabMouseUp(region.bottomRight() + QPoint(1, 1));
    ASSERT_EQ(overlay.grabRect().rect(), region);

    startDesktop(1);
    ASSERT_TRUE(tickUntil({0, 0}, Qt::green));
    const QImage frame = app.sharedFrame().frame();
    ASSERT_EQ(frame.size(), region.size());
    for (int y : {0, 79})
        for (int x = 0; x < 110; ++x)
            EXPECT_EQ(frame.pixelColor(x, y), x < 60 ? QColor(Qt::green) : QColor(Qt::blue))
                << x << "," << y;
}

// The region overlay shows the shared output's frame, frozen, over the whole output.
TEST_F(WaylandDesktop, ThePartOverlayFillsTheSharedOutputWithItsFrame) {
    AnimatedClient client(
        kShared, [](QPainter& p, QSize size) { p.fillRect(QRect(QPoint(), size), Qt::green); });
    ASSERT_TRUE(main().desktopSource().capture().prepare().isEmpty());
    ASSERT_TRUE(settle([&] {
        QImage shot;
        return main().desktopSource().capture().GrabScreen(shot) &&
               shot.pixelColor(100, 100) == Qt::green;
    }));
    app.desktopChoice().setChoice(1);
    ScriptedPrompts::Answer closedBySystem(true, false, QDialog::Rejected);
    bool covered = false;
    closedBySystem.whileShown = [&](QDialog& overlay) {
        overlay.show();
        covered = settle([&] {
            const SwayWindow w = swayWindow(overlay.windowTitle());
            return w.output == kShared && w.fullScreen && w.rect == QRect(0, 0, 1920, 1080);
        });
        overlay.hide();
    };
    prompts.answer(closedBySystem);
    app.desktopChoice().BitBtn1Click();
    EXPECT_TRUE(covered);
    ASSERT_EQ(app.regionOverlay().picture().size(), QSize(1920, 1080));
    EXPECT_GT(shareOf(app.regionOverlay().picture(), Qt::green), 0.9);
}

// The frozen frame under the region overlay is one taken after the control window left the
// shared output: the frames come some time after the screen changes.
TEST_F(WaylandDesktop, ThePartOverlaysFrameLeavesOutTheControlWindow) {
    ASSERT_TRUE(main().desktopSource().capture().prepare().isEmpty());
    SwayWindow control;
    QImage shot;
    ASSERT_TRUE(settle([&] {
        control = swayWindow(main().windowTitle());
        return control.output == kShared && main().desktopSource().capture().GrabScreen(shot) &&
               shareOf(shot.copy(control.rect), Qt::red) < 0.5;
    })) << control.output.toStdString()
        << " " << shareOf(shot.copy(control.rect), Qt::red);
    app.desktopChoice().setChoice(1);
    prompts.answer({true, false, QDialog::Rejected});
    app.desktopChoice().BitBtn1Click();
    EXPECT_GT(shareOf(app.regionOverlay().picture(), Qt::red), 0.99);
}

// sway 1.7 cannot disable a headless output ("Failed to commit output"), so the output that
// changes here changes its size.
TEST_F(WaylandDesktop, TheAudienceWindowCoversItsOutputThroughAChangeOfSize) {
    monitor().show();
    const auto covers = [&](QRect place) {
        return [&, place] {
            const SwayWindow w = audienceWindow();
            return w.output == kAudience && w.fullScreen && w.rect == place &&
                   monitor().geometry() == place;
        };
    };
    EXPECT_TRUE(settle(covers({1920, 0, 1280, 720}))) << audienceWindow().output.toStdString();
    ASSERT_TRUE(swaymsg(
        {QStringLiteral("output"), kAudience, QStringLiteral("mode"), QStringLiteral("1024x768")}));
    EXPECT_TRUE(settle(covers({1920, 0, 1024, 768}))) << audienceWindow().output.toStdString();
    ASSERT_TRUE(swaymsg(
        {QStringLiteral("output"), kAudience, QStringLiteral("mode"), QStringLiteral("1280x720")}));
    EXPECT_TRUE(settle(covers({1920, 0, 1280, 720}))) << audienceWindow().output.toStdString();
}

// A desktop without the portal is a session bus where nobody offers it: this test runs once
// more on a private bus of its own (ORVELLA_TEST_BUS_WITHOUT_PORTAL=1).
TEST_F(WaylandDesktop, APortalThatCancelsOrIsMissingLeavesTheSourceStopped) {
    const bool noPortal = qEnvironmentVariableIntValue("ORVELLA_TEST_BUS_WITHOUT_PORTAL") == 1;
    struct Case {
        QByteArray chosen; // what the desktop's chooser answers
        const char* said;
    };
    const Case cases[] = {
        {"", noPortal ? "offers no screen sharing" : "cancelled"},
        {"NO-SUCH-OUTPUT\n", noPortal ? "offers no screen sharing" : "cancelled"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        chooseOutput(c.chosen);
        prompts.clear();
        main().SpeedButton1Click();
        const auto messages = prompts.askedOfKind(QStringLiteral("message"));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.contains(QLatin1String(c.said)))
            << messages[0].text.toStdString();
        EXPECT_EQ(messages[0].icon, PromptIcon::Warning);
        EXPECT_EQ(main().sourceMode(), SourceMode::None);
        EXPECT_FALSE(main().desktopSource().timer().isActive());
    }
}

// The portal here offers outputs only and would answer a request for a window with an output.
TEST_F(WaylandDesktop, SingleApplicationSaysItIsUnavailable) {
    main().SpeedButton6Click();
    const auto messages = prompts.askedOfKind(QStringLiteral("message"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(QLatin1String("whole screens only")))
        << messages[0].text.toStdString();
    EXPECT_EQ(main().sourceMode(), SourceMode::None);
}

// The clipboard as another Wayland client fills it: wl-copy serves it until it is ended.
TEST_F(WaylandDesktop, ThePictureAnotherClientCopiesReachesTheDisplay) {
    main().SpeedButton2Click();
    main().cbx1()->setChecked(true);
    main().activateWindow();
    QTemporaryDir dir;
    QImage picture(QSize(800, 600), QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    const QString path = dir.filePath(QStringLiteral("a.png"));
    ASSERT_TRUE(picture.save(path));
    QProcess owner;
    owner.setStandardInputFile(path);
    owner.start(QStringLiteral("wl-copy"), {QStringLiteral("--foreground"),
                                            QStringLiteral("--type"), QStringLiteral("image/png")});
    ASSERT_TRUE(owner.waitForStarted());
    EXPECT_TRUE(settle([&] { return app.sharedFrame().frame().size() == picture.size(); }))
        << app.sharedFrame().frame().width();
    EXPECT_EQ(app.sharedFrame().frame().pixelColor(400, 300), QColor(10, 200, 30));
    EXPECT_EQ(image().bitmap().size(), picture.size());
    owner.kill();
    owner.waitForFinished(2000);
}

} // namespace
} // namespace orvella::test
