// The capture window in the headless Wayland session: the shortcut key as a sway binding
// pressed with wtype (a virtual keyboard, as from another program), and `orvella --capture`.
#include "capturewindowfixture.h"
#include "snapshot/tfishotkey.h"
#include "waylandsession.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace orvella::test {
namespace {

// Adds only press() to the shared capture-window fixture.
class WaylandCapture : public CaptureWindowTest {
protected:
    static void press() {
        // wtype holds Ctrl (-M), taps F11 (-k) and lets Ctrl go (-m), so the compositor gets
        // Ctrl+F11 from a virtual keyboard rather than from this program's own window.
        runTool(QStringLiteral("wtype"), {"-M", "ctrl", "-k", "F11", "-m", "ctrl"});
    }
};

TEST_F(WaylandCapture, TheSwayBindingSavesNumberedFilesUntilStopped) {
    EXPECT_TRUE(save().route()->text().contains(QLatin1String("sway")))
        << save().route()->text().toStdString();
    save().bbokClick();
    ASSERT_EQ(save().bbok()->text(), "Stop");
    ASSERT_TRUE(save().fish().registered());
    // Each round waits for at least n files before the next press, so two presses must give two
    // separate saves rather than one.
    for (int n = 1; n <= 2; ++n) {
        press();
        EXPECT_TRUE(settle([&] { return files().size() >= n; })) << files().join(' ').toStdString();
    }
    EXPECT_EQ(files(), (QStringList{"image1.jpg", "image2.jpg"}));
    expectFileHoldsFrame(dir.filePath("image2.jpg"), app.sharedFrame().frame(), true);

    // Stopped, the binding is gone from sway: a press saves nothing.
    save().bbokClick();
    ASSERT_EQ(save().bbok()->text(), "Start");
    press();
    // A condition that is never true just lets events run for 1000 ms, giving a late save time to
    // appear before the files are counted.
    settle([] { return false; }, 1000);
    EXPECT_EQ(files().size(), 2);
}

TEST_F(WaylandCapture, TheCaptureCommandSavesAFrameWhileCapturingIsStarted) {
    struct Case {
        bool listening;
        bool started;
        int exitCode;
        const char* said;
        qsizetype files;
    };
    const Case cases[] = {
        {false, false, 1, "not running", 0},
        {true, false, 1, "not started", 0},
        {true, true, 0, "saved", 1},
    };
    // The cases run in order and share state: once listening starts it stays on, and the file
    // count adds up, so only the third case adds a file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        if (c.listening) {
            ASSERT_TRUE(app.listenForCaptureCommands());
        }
        // The button toggles, so it is clicked only while it still reads "Start".
        if (c.started && save().bbok()->text() == "Start")
            save().bbokClick();
        QProcess sender;
        sender.start(QStringLiteral(ORVELLA_PROGRAM), {QStringLiteral("--capture")});
        ASSERT_TRUE(settle([&] { return sender.state() == QProcess::NotRunning; }, 10000));
        EXPECT_EQ(sender.exitCode(), c.exitCode);
        const QString said =
            QString::fromUtf8(sender.readAllStandardOutput() + sender.readAllStandardError());
        EXPECT_TRUE(said.contains(QLatin1String(c.said))) << said.toStdString();
        EXPECT_EQ(files().size(), c.files);
    }
    expectFileHoldsFrame(dir.filePath("image1.jpg"), app.sharedFrame().frame(), true);
}

} // namespace
} // namespace orvella::test
