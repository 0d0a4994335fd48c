// The network output of the whole program on a real X server with two monitors (left 1920x1080
// primary, right 1280x720 for the audience), watched by ffmpeg on loopback.
#include "display/uoptions.h"
#include "mainformfixture.h"
#include "netout/networkoutput.h"
#include "netout/networkoutputgroup.h"
#include "rtspviewer.h"
#include "serverview.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace orvella::test {
namespace {

class X11NetworkOutput : public MainFormTest {
protected:
    const QRect right{1920, 0, 1280, 720}; // the audience monitor
    const QImage blocks = blockPicture(right.size());

    // The audience window on its monitor shows the blocks, and the output is on at any free port.
    void streamBlocks(int maxFps) {
        ASSERT_TRUE(
            RtspViewer::waitFor([&] { return serverView(monitor()).geometry == right; }, 5000));
        monitor().showPictures();
        monitor().showPicture(blocks, blocks.rect());
        NetworkOutputSettings settings;
        settings.enabled = true;
        settings.port = 0; // any free port
        settings.maxFps = maxFps;
        app.networkOutput().apply(settings);
        ASSERT_EQ(app.networkOutput().problem(), QString());
        ASSERT_EQ(app.networkOutput().server().size(), right.size());
    }
};

// What the audience monitor shows on the X server.
QImage audienceMonitor() {
    return QGuiApplication::screens().at(1)->grabWindow(0).toImage();
}

bool looksBlack(const QImage& image) {
    for (int y = 0; y < image.height(); y += 8)
        for (int x = 0; x < image.width(); x += 8)
            if (qGray(image.pixel(x, y)) > 24)
                return false;
    return true;
}

// A port nothing listens on now.
int freePort() {
    RtspServer probe;
    RtspConfig config;
    config.port = 0;
    EXPECT_EQ(probe.start(config), QString());
    return probe.boundPort();
}

NetworkOutputGroup& group(Application& app) {
    return *app.options().findChild<NetworkOutputGroup*>();
}

// The settings file the program reads at its start in the current folder.
bool writeSettingsFile(const QByteArray& text) {
    QFile settings(QStringLiteral("Orvella.cfg"));
    return settings.open(QIODevice::WriteOnly) && settings.write(text) == text.size();
}

// The stream carries the audience window's content at its size: a picture, black, the next
// picture; what the viewer decodes matches what the audience monitor shows.
TEST_F(X11NetworkOutput, ViewersSeeWhatTheAudienceMonitorShows) {
    ASSERT_NO_FATAL_FAILURE(streamBlocks(15));
    const QString url = app.networkOutput().address();
    EXPECT_TRUE(url.startsWith(QStringLiteral("rtsp://127.0.0.1:")));
    const QStringList stream = probeStream(url);
    EXPECT_TRUE(stream.contains(QStringLiteral("width=1280"))) << stream.join(u' ').toStdString();
    EXPECT_TRUE(stream.contains(QStringLiteral("height=720")));

    RtspViewer viewer(url, {320, 180});
    ASSERT_TRUE(viewer.waitForFrames(3, 20000)) << viewer.errors().toStdString();
    QImage shown = audienceMonitor();
    EXPECT_LE(blockDifference(shown, blockPicture(right.size())), 8) << "the picture is shown";
    EXPECT_TRUE(viewer.waitForPicture(
        [&](const QImage& frame) { return blockDifference(frame, shown) <= kCodecTolerance; },
        5000));
    EXPECT_EQ(main().networkStatus()->text(), QStringLiteral("Network: 1 viewer"));
    EXPECT_TRUE(main().networkStatus()->isVisible());

    monitor().blackOut();
    EXPECT_TRUE(viewer.waitForPicture(looksBlack, 5000)) << "black arrives";
    EXPECT_TRUE(RtspViewer::waitFor([] { return looksBlack(audienceMonitor()); }, 3000));

    const QImage next = blockPicture(right.size(), true);
    monitor().showPicture(next, next.rect());
    EXPECT_TRUE(viewer.waitForPicture(
        [&](const QImage& frame) {
            return blockDifference(frame, blockPicture(right.size(), true)) <= kCodecTolerance;
        },
        5000))
        << "the next picture arrives";
    shown = audienceMonitor();
    EXPECT_LE(blockDifference(viewer.last(), shown), kCodecTolerance);

    // A still picture is sent again only now and then.
    const qint64 pushed = app.networkOutput().server().framesPushed();
    RtspViewer::waitFor([] { return false; }, 3000);
    EXPECT_LE(app.networkOutput().server().framesPushed() - pushed, 4);

    viewer.leave();
    EXPECT_TRUE(RtspViewer::waitFor(
        [&] { return main().networkStatus()->text() == QStringLiteral("Network: 0 viewers"); },
        10000));
    EXPECT_TRUE(
        RtspViewer::waitFor([&] { return !app.networkOutput().server().encoding(); }, 10000));
}

// The audience window takes another size: once it settles, the stream starts again at that size.
// Its viewer is disconnected, and the next one gets pictures of that size.
TEST_F(X11NetworkOutput, TheStreamFollowsTheAudienceWindowsSize) {
    ASSERT_NO_FATAL_FAILURE(streamBlocks(30));
    const QString url = app.networkOutput().address();
    RtspViewer watching(url, {320, 180});
    ASSERT_TRUE(watching.waitForFrames(3, 20000)) << watching.errors().toStdString();

    monitor().N251Click(); // a quarter of the primary display
    const QSize smaller = monitor().size();
    ASSERT_LT(smaller.width(), right.width());
    EXPECT_TRUE(RtspViewer::waitFor(
        [&] { return app.networkOutput().server().size() == outputSize(0, smaller); }, 5000));
    EXPECT_TRUE(RtspViewer::waitFor([&] { return watching.ended(); }, 5000))
        << "the viewer of the old size is disconnected";

    const QSize streamed = app.networkOutput().server().size();
    // The test's output asks for any free port, which a new start may choose anew.
    RtspViewer next(app.networkOutput().address(), streamed,
                    QStringLiteral("crop=%1:%2:0:0").arg(streamed.width()).arg(streamed.height()));
    EXPECT_TRUE(next.waitForPicture(
        [&](const QImage& frame) { return blockDifference(frame, blocks) <= kCodecTolerance; },
        20000))
        << next.errors().toStdString();
}

// The options page runs the output: the address to copy, the state, a port another program
// holds, and off hides the control window's line.
TEST_F(X11NetworkOutput, TheOptionsPageTurnsItOnAndSaysWhatIsWrong) {
    NetworkOutputGroup& options = group(app);
    EXPECT_FALSE(options.enabled()->isChecked()) << "off by default";
    EXPECT_FALSE(main().networkStatus()->isVisible());
    const int port = freePort();
    options.port()->setValue(port);
    options.enabled()->setChecked(true);
    EXPECT_TRUE(app.networkOutput().server().running());
    EXPECT_EQ(options.address()->text(), QStringLiteral("rtsp://127.0.0.1:%1/audience").arg(port));
    options.copy()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), options.address()->text());
    EXPECT_EQ(main().networkStatus()->text(), QStringLiteral("Network: 0 viewers"));

    RtspServer holder;
    RtspConfig held;
    held.port = 0;
    ASSERT_EQ(holder.start(held), QString());
    options.port()->setValue(holder.boundPort());
    Q_EMIT options.port()->editingFinished();
    EXPECT_TRUE(options.status()->text().contains(
        QStringLiteral("Port %1 is in use").arg(holder.boundPort())))
        << options.status()->text().toStdString();
    EXPECT_EQ(main().networkStatus()->text(), QStringLiteral("Network output stopped"));
    EXPECT_EQ(app.networkOutput().settings().port, holder.boundPort());

    options.enabled()->setChecked(false);
    EXPECT_FALSE(app.networkOutput().server().running());
    EXPECT_FALSE(main().networkStatus()->isVisible());
    EXPECT_EQ(options.status()->text(), QStringLiteral("The output is off."));
}

// An arrow click in the port box moves the output once the clicks pause; a typed number only
// when it is finished, never its first digits.
TEST_F(X11NetworkOutput, ThePortBoxTakesArrowClicksAndFinishedNumbers) {
    NetworkOutputGroup& options = group(app);
    const int port = freePort();
    options.port()->setValue(port);
    options.enabled()->setChecked(true);
    ASSERT_EQ(app.networkOutput().settings().port, port);
    QList<int> applied;
    QObject::connect(&app.networkOutput(), &NetworkOutput::statusChanged,
                     [&] { applied << app.networkOutput().settings().port; });

    QTest::keyClick(options.port(), Qt::Key_Up);
    QTest::keyClick(options.port(), Qt::Key_Up);
    EXPECT_EQ(app.networkOutput().settings().port, port) << "the clicks settle first";
    EXPECT_TRUE(
        RtspViewer::waitFor([&] { return app.networkOutput().settings().port == port + 2; }, 3000));
    EXPECT_EQ(options.address()->text(),
              QStringLiteral("rtsp://127.0.0.1:%1/audience").arg(port + 2));

    options.port()->selectAll();
    QTest::keyClicks(options.port(), QString::number(port));
    RtspViewer::waitFor([] { return false; }, 1000);
    EXPECT_EQ(app.networkOutput().settings().port, port + 2) << "typing is not finished";
    QTest::keyClick(options.port(), Qt::Key_Return);
    EXPECT_EQ(app.networkOutput().settings().port, port);
    EXPECT_TRUE(app.networkOutput().server().running()) << options.status()->text().toStdString();
    RtspViewer::waitFor([] { return false; }, 1000);
    EXPECT_EQ(applied, QList<int>({port + 2, port}));
}

// The program starts with the output on and a viewer asks for the stream at once, as the
// audience window reaches its display: the stream has that window's size from its start, and the
// viewer gets the window's pictures. A stream started before the window had its size started
// again at the new size a moment later, and the viewer who came in between got nothing.
TEST(X11NetworkOutputAtStart, AViewerAtOnceGetsTheAudienceWindowsPictures) {
    ScratchPlace scratch;
    const int port = freePort();
    ASSERT_TRUE(writeSettingsFile(
        QStringLiteral("[NetworkOutput]\r\nEnabled=1\r\nPort=%1\r\n").arg(port).toLatin1()));
    ScriptedPrompts prompts;
    const std::unique_ptr<Platform> platform = createPlatform();
    Application app(*platform, prompts);
    app.mainForm().show();
    // Cropped to the window's size, which fails on a smaller stream: every picture has that size.
    const QRect right(1920, 0, 1280, 720);
    RtspViewer viewer(viewerAddress(QStringLiteral("127.0.0.1"), port), right.size(),
                      QStringLiteral("crop=1280:720:0:0"));
    // The viewer's connection waits for the program when it first turns to its events.
    waitForAConnectionWithoutEvents(port, 10000);
    EXPECT_EQ(app.networkOutput().server().size(), right.size());
    const QImage blocks = blockPicture(right.size());
    app.monitor().showPictures();
    app.monitor().showPicture(blocks, blocks.rect());

    EXPECT_TRUE(viewer.waitForPicture(
        [&](const QImage& frame) { return blockDifference(frame, blocks) <= kCodecTolerance; },
        8000))
        << viewer.frames() << " pictures; " << viewer.errors().toStdString();
    EXPECT_EQ(serverView(app.monitor()).geometry, right);
    EXPECT_EQ(app.networkOutput().server().size(), right.size());
    EXPECT_EQ(app.mainForm().networkStatus()->text(), QStringLiteral("Network: 1 viewer"));
}

// Run by the test below only, where libgstreamer cannot be loaded: the program starts with the
// output on, the options say why it is unavailable, and the audience window works as ever.
TEST(X11WithoutGStreamer, DISABLED_TheProgramRunsAndTheOptionsSayWhy) {
    ScratchPlace scratch;
    ASSERT_TRUE(writeSettingsFile("[NetworkOutput]\r\nEnabled=1\r\n"));
    ScriptedPrompts prompts;
    const std::unique_ptr<Platform> platform = createPlatform();
    Application app(*platform, prompts);
    app.mainForm().show();

    const QString said = group(app).status()->text();
    EXPECT_TRUE(said.startsWith(QStringLiteral("The network output is unavailable: GStreamer")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("libgstreamer-1.0.so.0"))) << said.toStdString();
    EXPECT_TRUE(group(app).enabled()->isChecked());
    EXPECT_FALSE(app.networkOutput().server().running());
    EXPECT_TRUE(
        RtspViewer::waitFor([&] { return app.mainForm().networkStatus()->isVisible(); }, 5000));
    EXPECT_EQ(app.mainForm().networkStatus()->text(), QStringLiteral("Network output stopped"));

    const QRect right(1920, 0, 1280, 720);
    ASSERT_TRUE(
        RtspViewer::waitFor([&] { return serverView(app.monitor()).geometry == right; }, 5000));
    app.monitor().showPictures();
    const QImage blocks = blockPicture(right.size());
    app.monitor().showPicture(blocks, blocks.rect());
    EXPECT_TRUE(
        RtspViewer::waitFor([&] { return blockDifference(audienceMonitor(), blocks) <= 8; }, 5000));
}

// A machine without GStreamer: a broken file of libgstreamer's name comes first on the library
// path, so that nothing can load it. A copy of this test program, which links what the program
// links, starts there and runs the case above.
TEST(X11WithoutGStreamer, TheProgramRunsAndTheOptionsSayWhy) {
    QTemporaryDir libraries;
    QFile broken(libraries.filePath(QStringLiteral("libgstreamer-1.0.so.0")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library\n");
    broken.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"), libraries.path());
    QProcess copy;
    copy.setProcessEnvironment(environment);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    copy.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_also_run_disabled_tests"),
                QStringLiteral("--gtest_filter=X11WithoutGStreamer.DISABLED_*")});
    ASSERT_TRUE(copy.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(copy.readAll());
    EXPECT_EQ(copy.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(copy.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test."))) << output.toStdString();
}

} // namespace
} // namespace orvella::test
