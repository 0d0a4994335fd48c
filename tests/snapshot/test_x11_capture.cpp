// The capture window with the whole program on the real X server; the hot key is pressed from
// outside with xdotool, as from another program.
#include "capturewindowfixture.h"
#include "xinput.h"
#include "xkeygrab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace orvella::test {
namespace {

class X11Capture : public CaptureWindowTest {
protected:
    int count(const char* kind) const {
        int n = 0;
        for (const auto& asked : prompts.asked())
            n += asked.kind == QLatin1String(kind);
        return n;
    }
    // Presses the hot key as from another program and waits for the file count to reach n.
    void pressFor(int fileCount) {
        xdotool({"key", "ctrl+F11"});
        EXPECT_TRUE(settle([&] { return files().size() >= fileCount; }))
            << files().join(' ').toStdString();
    }
};

// Armed, then closed with "OK": the presses still arrive, as when presenting.
TEST_F(X11Capture, PressesWriteNumberedFilesWhileTheWindowIsClosed) {
    save().bbokClick();
    EXPECT_EQ(save().bbok()->text(), "Stop");
    save().BitBtn2()->click();
    EXPECT_FALSE(save().isVisible());

    for (int n = 1; n <= 3; ++n)
        pressFor(n);
    EXPECT_EQ(files(), (QStringList{"image1.jpg", "image2.jpg", "image3.jpg"}));
    EXPECT_EQ(save().Label6()->text(), "[ image4 ]");
    for (const char* name : {"image1.jpg", "image2.jpg", "image3.jpg"}) {
        EXPECT_EQ(encodingOf(file(name)), "jpeg baseline");
        expectFileHoldsFrame(file(name), app.sharedFrame().frame(), true);
    }

    // What a press saves is the shared frame at that moment.
    app.sharedFrame().setFrame(testFrame(199, 101));
    save().cbformat()->setCurrentIndex(1);
    pressFor(4);
    expectFileHoldsFrame(file("image4.png"), app.sharedFrame().frame(), false);
    save().cbformat()->setCurrentIndex(2);
    pressFor(5);
    expectFileHoldsFrame(file("image5.bmp"), app.sharedFrame().frame(), false);
    EXPECT_TRUE(prompts.asked().size() == 1u) << "only the folder chooser was shown";
}

TEST_F(X11Capture, HeldKeySavesOneFile) {
    save().cbBeep()->click();
    save().bbokClick();
    // The choices are kept for the settings written at close.
    EXPECT_EQ(save().remembered().hotKey, "Ctrl+F11");
    EXPECT_TRUE(save().remembered().beep);
    xdotool({"keydown", "ctrl+F11"});
    runEventsFor(1500);
    xdotool({"keyup", "ctrl+F11"});
    runEventsFor(300);
    EXPECT_EQ(files(), QStringList{"image1.jpg"});
    EXPECT_EQ(save().counter(), 2);
    EXPECT_EQ(count("beep"), 1);
}

// Arming is silent when another program holds the combination, and leaves no grab behind.
TEST_F(X11Capture, CombinationHeldElsewhereMakesArmingSilent) {
    {
        OtherClient other;
        ASSERT_TRUE(other.grabCtrlF11(0));
        save().bbokClick();
        EXPECT_EQ(save().bbok()->text(), "Stop");
        xdotool({"key", "ctrl+F11"});
        runEventsFor(300);
    }
    EXPECT_TRUE(combinationIsFree());
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(save().counter(), 1);
    EXPECT_EQ(prompts.asked().size(), 1u) << "only the folder chooser was shown";
}

TEST_F(X11Capture, StopWithAnEmptyFieldReleasesTheKeyAndStaysArmed) {
    save().bbokClick();
    EXPECT_FALSE(combinationIsFree());
    save().HotKey()->setHotKey(std::nullopt);
    save().bbokClick();
    EXPECT_EQ(save().bbok()->text(), "Stop");
    EXPECT_TRUE(combinationIsFree());
    xdotool({"key", "ctrl+F11"});
    runEventsFor(300);
    EXPECT_TRUE(files().isEmpty());

    // A new combination and "Stop" take it for a moment and disarm.
    save().HotKey()->setHotKey(QKeyCombination(Qt::ControlModifier, Qt::Key_F11));
    save().bbokClick();
    EXPECT_EQ(save().bbok()->text(), "Start");
    EXPECT_TRUE(combinationIsFree());
}

TEST_F(X11Capture, UnwritableFolderIsReportedThenTheNextPressWrites) {
    save().cbBeep()->click();
    save().Edit2()->setText(dir.filePath("missing") + '/');
    save().bbokClick();
    xdotool({"key", "ctrl+F11"});
    ASSERT_TRUE(settle([&] { return count("message") == 1; }));
    EXPECT_TRUE(prompts.asked().back().text.startsWith(
        "Cannot create file \"" + dir.filePath("missing/image1.jpg") + "\". "));
    EXPECT_EQ(count("beep"), 0);
    EXPECT_EQ(save().counter(), 1);

    ASSERT_TRUE(QDir(dir.path()).mkdir("missing"));
    xdotool({"key", "ctrl+F11"});
    EXPECT_TRUE(settle([&] { return QFile::exists(dir.filePath("missing/image1.jpg")); }));
    EXPECT_EQ(count("beep"), 1);
    EXPECT_EQ(save().counter(), 2);
}

} // namespace
} // namespace orvella::test
