// The capture window's handlers with scripted prompts and real files; the hot key itself is
// pressed on the real X server in test_x11_capture.
#include "snapshot/usaveimage.h"

#include "../support/testfiles.h"
#include "base/shortcuttext.h"
#include "frame/sharedframe.h"
#include "platform/null/nullplatform.h"
#include "savedframes.h"
#include "scriptedprompts.h"
#include "settings/settingsfile.h"
#include "snapshot/hotkeyedit.h"
#include "snapshot/tfishotkey.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace orvella::test {
namespace {

// An empty folder leaves fileNames unset, which the scripted prompt gives back as a cancelled
// folder dialog.
ScriptedPrompts::Answer folderAnswer(const QString& folder) {
    ScriptedPrompts::Answer answer;
    if (!folder.isEmpty())
        answer.fileNames = QStringList{folder};
    return answer;
}

// window is declared last, so the platform, prompts, shared frame and temporary folder it uses all
// exist before it is built; the frame is stored into the shared frame before any press reads it.
class CaptureWindowTest : public ::testing::Test {
protected:
    CaptureWindowTest() : window(platform, prompts, shared) { shared.setFrame(frame); }

    // The destination field as the operator would type it.
    void setFolder(const QString& text) { window.Edit2()->setText(text); }
    // The trailing '/' is needed because the window joins folder and name with nothing between
    // them.
    QString folder() const { return dir.path() + QLatin1Char('/'); }
    // Typing into the spin box's own line edit sends raw text such as "-" to the window, which
    // setValue could not.
    void setCounterText(const QString& text) {
        window.SpinEdit1()->findChild<QLineEdit*>()->setText(text);
    }
    // Adds one for each recorded question of the given kind; the bool of the comparison counts as
    // 0 or 1.
    int count(const char* kind) const {
        int n = 0;
        for (const auto& asked : prompts.asked())
            n += asked.kind == QLatin1String(kind);
        return n;
    }
    // Hidden files are listed too, so a leftover temporary file from a failed write would show in
    // the comparison.
    QStringList filesInFolder() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    NullPlatform platform;
    ScriptedPrompts prompts;
    QImage frame = testFrame();
    SharedFrame shared;
    QTemporaryDir dir;
    TFsave window;
};

TEST_F(CaptureWindowTest, StartsWithItsDefaults) {
    EXPECT_EQ(window.windowTitle(), "Orvella - Capture Image");
    EXPECT_EQ(window.size(), QSize(556, 383));
    EXPECT_EQ(window.edit1()->text(), "image");
    EXPECT_EQ(window.counter(), 1);
    // The default folder is the documents location in native separators with one separator added,
    // and the tooltip repeats the field.
    const QString documents = QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_EQ(window.Edit2()->text(), documents + QDir::separator());
    EXPECT_EQ(window.Edit2()->toolTip(), window.Edit2()->text());
    ASSERT_EQ(window.cbformat()->count(), 3);
    EXPECT_EQ(window.cbformat()->currentIndex(), 0);
    EXPECT_EQ(window.cbformat()->itemText(0), "JPG - JPG/JPEG Format");
    EXPECT_EQ(window.cbformat()->itemText(1), "PNG - Portable Network Graphics");
    EXPECT_EQ(window.cbformat()->itemText(2), "BMP - Windows Bitmap");
    EXPECT_EQ(window.cbBeep()->text(), "Play default beep when save");
    EXPECT_FALSE(window.cbBeep()->isChecked());
    EXPECT_EQ(window.Label6()->text(), "[ image1 ]");
    EXPECT_TRUE(window.Label6()->font().bold());
    EXPECT_EQ(window.bbok()->text(), "Start");
    EXPECT_EQ(window.BitBtn1()->text(), "Browse");
    EXPECT_EQ(window.BitBtn2()->text(), "OK");
    EXPECT_EQ(window.BitBtn3()->text(), "Cancel");

    // The field and the hot key start at Ctrl+F11, disarmed ...
    EXPECT_EQ(window.HotKey()->text(), "Ctrl+F11");
    EXPECT_EQ(window.fish().Key(), QKeyCombination(Qt::ControlModifier, Qt::Key_F11));
    EXPECT_FALSE(window.fish().Enabled());
    // ... until the window opens with the remembered text, "None" on the first run.
    window.FormActivate();
    EXPECT_EQ(window.HotKey()->text(), "None");
    EXPECT_FALSE(window.HotKey()->hotKey());
    EXPECT_FALSE(window.cbBeep()->isChecked());

    // The preview follows the name and the counter.
    window.edit1()->setText("shot");
    // Name and counter are joined as they are, so a negative counter shows as "shot-3".
    window.SpinEdit1()->setValue(-3);
    EXPECT_EQ(window.Label6()->text(), "[ shot-3 ]");
}

TEST_F(CaptureWindowTest, PressWritesTheNumberedFileOfTheChosenType) {
    struct Case {
        QString folder; // typed after the temporary folder's path
        QString name;
        QString counter; // as typed
        int type;
        QString file; // expected, after the temporary folder's path
        QString encoding;
        int nextCounter;
    };
    const QString jpeg = "jpeg baseline", png = "png", bmp = "bmp";
    // Each press writes folder + name + counter + extension and then adds one. "0" gives image0
    // and next 1, "-5" gives image-5 and next -4, the trailing space of "frame " stays, the text
    // "-" is read as 0, and 2147483647 writes that number and stays there rather than wrapping.
    const Case cases[] = {
        {"/", "image", "1", 0, "/image1.jpg", jpeg, 2},
        {"/shots", "image", "1", 0, "/shotsimage1.jpg", jpeg, 2}, // no separator added
        {"/", "image", "0", 1, "/image0.png", png, 1},
        {"/", "image", "-5", 1, "/image-5.png", png, -4},
        {"/", "frame ", "12", 2, "/frame 12.bmp", bmp, 13},
        {"/", "image", "-", 0, "/image0.jpg", jpeg, 1}, // not a number: 0
        {"/", "", "2147483647", 1, "/2147483647.png", png, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        setFolder(dir.path() + c.folder);
        window.edit1()->setText(c.name);
        setCounterText(c.counter);
        window.cbformat()->setCurrentIndex(c.type);
        // The handler is called directly; the real key press is exercised elsewhere.
        window.fishHotKey();
        const QString path = dir.path() + c.file;
        EXPECT_EQ(encodingOf(path), c.encoding);
        // Only type 0 (JPEG) is lossy; it must be within 2 of what Qt's writer gives at quality
        // 90, while PNG and BMP must match exactly.
        expectFileHoldsFrame(path, frame, c.type == 0);
        EXPECT_EQ(window.counter(), c.nextCounter);
        EXPECT_EQ(window.Label6()->text(),
                  QStringLiteral("[ %1%2 ]").arg(c.name).arg(c.nextCounter));
    }
    // Successful presses ask nothing, and the beep box is off, so no beep is recorded either.
    EXPECT_TRUE(prompts.asked().empty());
}

// An existing file of the same name is replaced without asking; after the counter is set back to
// 1, the second press overwrites the first capture with the blue frame.
TEST_F(CaptureWindowTest, SameCounterAgainReplacesTheFile) {
    setFolder(folder());
    window.cbformat()->setCurrentIndex(1);
    writeAll(folder() + "image1.png", "earlier content");
    window.fishHotKey();
    expectFileHoldsFrame(folder() + "image1.png", frame, false);
    frame.fill(Qt::blue);
    shared.setFrame(frame);
    window.SpinEdit1()->setValue(1);
    window.fishHotKey();
    expectFileHoldsFrame(folder() + "image1.png", frame, false);
    EXPECT_EQ(filesInFolder(), QStringList{"image1.png"});
}

// Clicking the beep box updates remembered() at once. A press with no file type selected still
// beeps and advances the counter, so image2 is never written and the next JPEG press writes
// image3.
TEST_F(CaptureWindowTest, BeepAndCounterWithoutAFileType) {
    setFolder(folder());
    window.cbBeep()->click();
    EXPECT_TRUE(window.remembered().beep);
    window.fishHotKey();
    EXPECT_EQ(count("beep"), 1);
    EXPECT_EQ(filesInFolder(), QStringList{"image1.jpg"});

    window.cbformat()->setCurrentIndex(-1);
    window.fishHotKey();
    EXPECT_EQ(count("beep"), 2);
    EXPECT_EQ(window.counter(), 3);
    EXPECT_EQ(filesInFolder(), QStringList{"image1.jpg"});

    window.cbBeep()->click();
    EXPECT_FALSE(window.remembered().beep);
    window.cbformat()->setCurrentIndex(0);
    window.fishHotKey();
    EXPECT_EQ(count("beep"), 2);
    EXPECT_EQ(filesInFolder(), (QStringList{"image1.jpg", "image3.jpg"}));
}

// A press that arrives while the handler lets events run writes nothing but beeps and counts.
TEST_F(CaptureWindowTest, PressDuringAPressOnlyBeepsAndCounts) {
    setFolder(folder());
    window.cbBeep()->click();
    // The queued call runs while the direct call lets events run, so it is a press during a press:
    // it beeps and counts but writes nothing, leaving only image1.jpg and counter 3.
    QMetaObject::invokeMethod(&window, &TFsave::fishHotKey, Qt::QueuedConnection);
    window.fishHotKey();
    EXPECT_EQ(filesInFolder(), QStringList{"image1.jpg"});
    EXPECT_EQ(count("beep"), 2);
    EXPECT_EQ(window.counter(), 3);

    // Once the first press has finished, presses write again, using counter 3.
    window.fishHotKey();
    EXPECT_EQ(filesInFolder(), (QStringList{"image1.jpg", "image3.jpg"}));
}

// With the beep box on, a failed write produces one critical message and nothing else: no beep,
// and the counter stays 1. The message names the full path and adds the system's reason after it.
TEST_F(CaptureWindowTest, FileThatCannotBeWrittenIsReportedAndNotCounted) {
    window.cbBeep()->click();
    setFolder(folder() + "missing/");
    window.fishHotKey();
    ASSERT_EQ(prompts.asked().size(), 1u);
    const auto& asked = prompts.asked()[0];
    EXPECT_EQ(asked.kind, "message");
    EXPECT_EQ(asked.caption, "Orvella");
    EXPECT_EQ(asked.icon, PromptIcon::Critical);
    const QString start = "Cannot create file \"" + folder() + "missing/image1.jpg\". ";
    EXPECT_TRUE(asked.text.startsWith(start)) << asked.text.toStdString();
    EXPECT_GT(asked.text.size(), start.size()) << "no reason given";
    EXPECT_EQ(window.counter(), 1);

    // The next press, with the folder there, writes the file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("missing"));
    // Clearing makes the single beep counted below belong to the successful press only.
    prompts.clear();
    window.fishHotKey();
    expectFileHoldsFrame(folder() + "missing/image1.jpg", frame, true);
    EXPECT_EQ(count("beep"), 1);
    EXPECT_EQ(window.counter(), 2);
}

// A write that fails half-way, as on a full disk, leaves the earlier file whole and no
// temporary file behind.
TEST_F(CaptureWindowTest, FailedWriteKeepsTheEarlierFile) {
    setFolder(folder());
    window.cbformat()->setCurrentIndex(2);
    writeAll(folder() + "image1.bmp", "earlier content");
    {
        // The limit holds only inside this block; a 321 x 201 BMP is far over 1000 bytes, so the
        // write fails part-way.
        FileSizeLimit limit(1000);
        window.fishHotKey();
    }
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_TRUE(prompts.asked()[0].text.startsWith("Cannot create file"));
    // The earlier bytes are untouched and no other file, hidden or not, is left in the folder.
    EXPECT_EQ(readAll(folder() + "image1.bmp"), "earlier content");
    EXPECT_EQ(filesInFolder(), QStringList{"image1.bmp"});
    EXPECT_EQ(window.counter(), 1);
}

// Each step sets the field and clicks Start or Stop. A click with a key toggles the armed state; a
// click with an empty field never changes it, staying disarmed in step one and armed in step five.
// The remembered text and the hot key's key always follow the field, even when the click disarms.
TEST_F(CaptureWindowTest, StartAndStop) {
    struct Step {
        std::optional<QKeyCombination> field;
        QString caption;
        QString remembered;
        bool enabled;
    };
    const QKeyCombination ctrlF11(Qt::ControlModifier, Qt::Key_F11);
    const QKeyCombination shiftF2(Qt::ShiftModifier, Qt::Key_F2);
    const Step steps[] = {
        {std::nullopt, "Start", "", false}, // an empty field only remembers the empty text
        {ctrlF11, "Stop", "Ctrl+F11", true},
        {shiftF2, "Start", "Shift+F2", false},
        {ctrlF11, "Stop", "Ctrl+F11", true},
        {std::nullopt, "Stop", "", true}, // releases the combination, stays armed
        {shiftF2, "Start", "Shift+F2", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.remembered.toStdString() + " " + step.caption.toStdString());
        window.HotKey()->setHotKey(step.field);
        window.bbokClick();
        EXPECT_EQ(window.bbok()->text(), step.caption);
        EXPECT_EQ(window.remembered().hotKey, step.remembered);
        EXPECT_EQ(window.fish().Enabled(), step.enabled);
        EXPECT_EQ(window.fish().Key(), step.field);
    }
    EXPECT_TRUE(prompts.asked().empty());
}

// Each answer is used once, in order: a folder, a cancel and the root. A chosen folder gets one
// separator added, but "/" is not doubled, and a cancel keeps the field.
TEST_F(CaptureWindowTest, BrowseSetsTheFolderWithItsSeparator) {
    const QString initial = window.Edit2()->text();
    prompts.answer(folderAnswer("/srv/shots"));
    prompts.answer(folderAnswer("")); // cancelled
    prompts.answer(folderAnswer("/"));

    window.BitBtn1Click();
    EXPECT_EQ(window.Edit2()->text(), "/srv/shots/");
    EXPECT_EQ(window.Edit2()->toolTip(), "/srv/shots/");
    window.BitBtn1Click();
    EXPECT_EQ(window.Edit2()->text(), "/srv/shots/");
    window.BitBtn1Click();
    EXPECT_EQ(window.Edit2()->text(), "/");

    ASSERT_EQ(prompts.asked().size(), 3u);
    for (const auto& asked : prompts.asked()) {
        EXPECT_EQ(asked.kind, "folder");
        EXPECT_EQ(asked.caption, "Select folder to save image");
    }
    // Each time it starts at the folder chosen last.
    EXPECT_EQ(prompts.asked()[0].text, initial);
    EXPECT_EQ(prompts.asked()[1].text, "/srv/shots");
    EXPECT_EQ(prompts.asked()[2].text, "/srv/shots");
}

// The hot-key text and the beep choice go through the settings file: read at start, applied
// when the window opens, updated by the window, written at exit.
TEST_F(CaptureWindowTest, HotKeyAndBeepRoundTripThroughTheSettingsFile) {
    // Settings are loaded from a file in the temporary folder; the bounds are only what
    // loadSettings requires.
    const QString file = dir.filePath(settingsFileName);
    // The Other key checks that saving keeps entries the window does not use.
    writeAll(file, "[Options]\r\nHotKey=Shift+Alt+B\r\nCbBeep=1\r\nOther=kept\r\n");
    const PlacementBounds bounds{1920, 1080, 433};
    Result<Settings> loaded = loadSettings(file, bounds);
    window.setRemembered(loaded.value().capture);

    window.FormActivate();
    EXPECT_EQ(window.HotKey()->text(), "Shift+Alt+B");
    EXPECT_TRUE(window.cbBeep()->isChecked());

    // Arming with Ctrl+F5 and unticking the beep box both change remembered(), which is copied
    // back before saving.
    window.HotKey()->setHotKey(QKeyCombination(Qt::ControlModifier, Qt::Key_F5));
    window.bbokClick();
    window.cbBeep()->click();
    loaded.value().capture = window.remembered();
    ASSERT_TRUE(saveSettings(file, loaded.value()).ok());

    const std::string written = readAll(file);
    // Written lines keep CRLF endings and the same key names as the file read in.
    EXPECT_NE(written.find("HotKey=Ctrl+F5\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("CbBeep=0\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Other=kept\r\n"), std::string::npos) << written;
    const Settings reread = loadSettings(file, bounds).value();
    EXPECT_EQ(reread.capture.hotKey, "Ctrl+F5");
    EXPECT_FALSE(reread.capture.beep);
}

// Each press changes the field or leaves the last accepted text. A modifier alone, a key without a
// name, Meta and a bare Escape are ignored. Backspace or Delete without modifiers clears the field
// to "None", where hotKey() is empty, while Ctrl+Backspace is an ordinary combination. Keypad keys
// show with "Num".
TEST(HotKeyEdit, TakesOneKeyWithShiftCtrlAlt) {
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString shown;
    };
    const Press presses[] = {
        {Qt::Key_F5, Qt::ControlModifier, "Ctrl+F5"},
        {Qt::Key_A, Qt::ShiftModifier | Qt::AltModifier, "Shift+Alt+A"},
        {Qt::Key_Shift, Qt::ShiftModifier, "Shift+Alt+A"}, // a modifier alone
        {Qt::Key_Menu, Qt::NoModifier, "Shift+Alt+A"},     // a key without a name
        {Qt::Key_F1, Qt::MetaModifier, "Shift+Alt+A"},
        {Qt::Key_Escape, Qt::NoModifier, "Shift+Alt+A"}, // left to the dialog
        {Qt::Key_Backspace, Qt::NoModifier, "None"},
        {Qt::Key_5, Qt::ControlModifier | Qt::KeypadModifier, "Ctrl+Num 5"},
        {Qt::Key_Delete, Qt::NoModifier, "None"},
        {Qt::Key_Backspace, Qt::ControlModifier, "Ctrl+Backspace"},
    };
    HotKeyEdit edit;
    for (const Press& press : presses) {
        SCOPED_TRACE(press.shown.toStdString());
        QTest::keyClick(&edit, press.key, press.modifiers);
        EXPECT_EQ(edit.text(), press.shown);
        EXPECT_EQ(shortcutText(edit.hotKey()), press.shown == "None" ? "" : press.shown);
    }
}

} // namespace
} // namespace orvella::test
