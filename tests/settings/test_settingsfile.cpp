/*
 * Tests the loading and saving of the program's INI settings file. It covers the defaults when no
 * file exists, the clamping of every value against PlacementBounds, and the exact bytes written.
 * It also checks that sections, keys and order written by others are kept, and that a failed or
 * refused save leaves the old file alone. Each test runs in a fresh temporary current directory
 * because the settings functions are given a bare file name. The usual path is: write a file with
 * writeAll, load it, check fields, save, compare bytes with readAll, then load again to check the
 * round trip.
 */
#include "base/inifile.h"
#include "settings/settingsfile.h"

#include "../support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>

using namespace orvella;

namespace {

// A primary display of 1920 x 1080 and the control window 433 pixels wide.
constexpr PlacementBounds bounds{1920, 1080, 433};

// Runs the test in a fresh current directory, as the program opens the file by its bare name.
class SettingsFileTest : public testing::Test {
protected:
    // Changing the current directory makes the bare settingsFileName resolve inside m_dir.
    // TearDown restores the old directory, and m_dir, a member, is destroyed only after TearDown
    // has run.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    }
    void TearDown() override { QDir::setCurrent(m_previous); }

    // This member is initialised when the fixture is built, before SetUp changes the current
    // directory, so it holds the directory to return to.
    const QString m_previous = QDir::currentPath();
    QTemporaryDir m_dir;
};

} // namespace

// Only left is set on the expected value, so every other field loaded without a file must equal a
// default-built Settings. Saving those defaults must then produce exactly the text below, CR LF
// line ends included.
TEST_F(SettingsFileTest, DefaultsWithoutAFileAndTheFileTheyWrite) {
    const Result<Settings> loaded = loadSettings(settingsFileName, bounds);
    ASSERT_TRUE(loaded.ok());
    Settings expected;
    expected.controlWindow.left = 1420;
    EXPECT_EQ(loaded.value(), expected);

    const Result<void> saved = saveSettings(settingsFileName, loaded.value());
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
    EXPECT_EQ(readAll(m_dir.filePath(settingsFileName)),
              "[Velikost]\r\nLevo=1420\r\nGor=100\r\n\r\n"
              "[Options]\r\noptShowcursor=0\r\noptShowredpoint=0\r\noptCenter=1\r\n"
              "optScaleIndex=1\r\nopScaleValue=100\r\nrefreshRate=5\r\noptAutohideagain=0\r\n"
              "optAutohide=0\r\noptStbar=1\r\nHotKey=None\r\nCbBeep=0\r\n\r\n"
              "[NetworkOutput]\r\nEnabled=0\r\nPort=8554\r\nMaxFps=30\r\nSize=0\r\nAllInterfaces="
              "0\r\n\r\n");
}

TEST_F(SettingsFileTest, LoadAppliesDefaultsAndClamps) {
    struct Case {
        QByteArray lines; // under [Velikost] when they name Levo or Gor, else under [Options]
        std::function<QVariant(const Settings&)> field;
        QVariant expected;
    };
    const auto left = [](const Settings& s) { return QVariant(s.controlWindow.left); };
    const auto top = [](const Settings& s) { return QVariant(s.controlWindow.top); };
    const auto rate = [](const Settings& s) { return QVariant(s.updateRate); };
    const auto scale = [](const Settings& s) { return QVariant(s.display.scaleIndex); };
    const auto zoom = [](const Settings& s) { return QVariant(s.display.zoomFactor); };
    const auto autoHide = [](const Settings& s) { return QVariant(s.controlWindow.autoHide); };
    const auto taskbar = [](const Settings& s) { return QVariant(s.controlWindow.taskbarButton); };
    const auto redPoint = [](const Settings& s) { return QVariant(s.display.showRedPoint); };
    const auto cursor = [](const Settings& s) { return QVariant(s.display.showCursor); };
    const auto center = [](const Settings& s) { return QVariant(s.display.centred); };
    const auto notice = [](const Settings& s) {
        return QVariant(s.controlWindow.autoHideNoticeSeen);
    };
    const auto beep = [](const Settings& s) { return QVariant(s.capture.beep); };
    const auto hotKey = [](const Settings& s) { return QVariant(s.capture.hotKey); };
    const auto audience = [](const Settings& s) { return QVariant(s.display.audienceScreen); };
    // The bounds give the worked limits. Levo accepts 0 to 1487, that is 1920 minus 433, and
    // anything outside becomes 5. Gor accepts 5 to 1030, and "$20" is read as hexadecimal 32.
    // refreshRate is clamped to 1..1000 and optScaleIndex to -1..3. opScaleValue is divided by 100
    // and also takes a decimal comma, so 99,5 gives 0.995. Text that cannot be read keeps the
    // default, for example 1420, 5 or 1. The boolean keys differ: optAutohide, optCenter and
    // CbBeep are true only for 1 (0x1 too), while optAutohideagain=2 is true and an empty optStbar
    // keeps its default.
    const Case cases[] = {
        {"Levo=-300", left, 5},
        {"Levo=1600", left, 5},
        {"Levo=1488", left, 5},
        {"Levo=1487", left, 1487},
        {"Levo=0", left, 0},
        {"Levo=abc", left, 1420},
        {"Gor=1031", top, 5},
        {"Gor=1030", top, 1030},
        {"Gor=4", top, 5},
        {"Gor=-20", top, 5},
        {"Gor=$20", top, 32},
        {"refreshRate=5000", rate, 1000},
        {"refreshRate=1000", rate, 1000},
        {"refreshRate=0", rate, 1},
        {"refreshRate=-3", rate, 1},
        {"refreshRate=fast", rate, 5},
        {"optScaleIndex=7", scale, 3},
        {"optScaleIndex=-4", scale, -1},
        {"optScaleIndex=0", scale, 0},
        {"optScaleIndex=x", scale, 1},
        {"opScaleValue=250", zoom, 2.5},
        {"opScaleValue=-50", zoom, -0.5},
        {"opScaleValue=99,5", zoom, 0.995},
        {"opScaleValue=lots", zoom, 1.0},
        {"optAutohide=2", autoHide, false},
        {"optAutohide=1", autoHide, true},
        {"optAutohide=0x1", autoHide, true},
        {"optStbar=0", taskbar, false},
        {"optStbar=2", taskbar, false},
        {"optStbar=1", taskbar, true},
        {"optStbar=", taskbar, true},
        {"optShowRedPoint=1", redPoint, true},
        {"OPTSHOWREDPOINT=1", redPoint, true},
        {"optshowredpoint=1", redPoint, true},
        {"optShowredpoint=2", redPoint, false},
        {"optShowcursor=1", cursor, true},
        {"optShowcursor=-1", cursor, false},
        {"optCenter=0", center, false},
        {"optCenter=5", center, false},
        {"optAutohideagain=2", notice, true},
        {"optAutohideagain=0", notice, false},
        {"CbBeep=1", beep, true},
        {"CbBeep=2", beep, false},
        {"HotKey= Ctrl+F11 ", hotKey, "Ctrl+F11"},
        {"HotKey=", hotKey, ""},
        {"AudienceDisplay=HDMI-1|Maker|P1|42", audience, "HDMI-1|Maker|P1|42"},
        {"AudienceDisplay=", audience, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.toStdString());
        // This mirrors the rule on Case::lines, so each line lands in the section its key belongs
        // to.
        const bool position = c.lines.startsWith("Levo") || c.lines.startsWith("Gor");
        writeAll(settingsFileName,
                 (position ? "[Velikost]\r\n" : "[Options]\r\n") + c.lines + "\r\n");
        const Result<Settings> loaded = loadSettings(settingsFileName, bounds);
        ASSERT_TRUE(loaded.ok());
        const QVariant value = c.field(loaded.value());
        EXPECT_EQ(value, c.expected) << value.toString().toStdString();
    }
}

// Every key, read from a file and written to a new one: it must be read at all, written under the
// name it was read by, clamped the same way on both sides, and read back as it was.
TEST_F(SettingsFileTest, EveryKeyIsReadClampedAndWrittenUnderOneName) {
    struct Case {
        const char* section;
        const char* key;
        const char* read;    // the value in the file read
        const char* written; // the value in the file written
    };
    const Case cases[] = {
        {"Velikost", "Levo", "300", "300"},
        {"Velikost", "Gor", "200", "200"},
        {"Options", "optShowcursor", "1", "1"},
        {"Options", "optShowredpoint", "1", "1"},
        {"Options", "optCenter", "0", "0"},
        {"Options", "optScaleIndex", "2", "2"},
        {"Options", "optScaleIndex", "9", "3"},
        {"Options", "optScaleIndex", "-9", "-1"},
        {"Options", "opScaleValue", "250", "250"},
        {"Options", "refreshRate", "77", "77"},
        {"Options", "refreshRate", "5000", "1000"},
        {"Options", "refreshRate", "0", "1"},
        {"Options", "optAutohideagain", "1", "1"},
        {"Options", "optAutohide", "1", "1"},
        {"Options", "optStbar", "0", "0"},
        {"Options", "HotKey", "Alt+F5", "Alt+F5"},
        {"Options", "CbBeep", "1", "1"},
        {"Options", "AudienceDisplay", "HDMI-1|Maker|P1|42", "HDMI-1|Maker|P1|42"},
        {"Presenter", "LogoPicture", "/talks/logo.png", "/talks/logo.png"},
        {"Presenter", "FadeMs", "500", "500"},
        {"Presenter", "FadeMs", "9000", "2000"},
        {"Presenter", "StateHotKeys", "1", "1"},
        {"Presenter", "ClickerKeysEverywhere", "1", "1"},
        {"Presenter", "AudienceViewLeft", "-1200", "-1200"},
        {"Presenter", "AudienceViewTop", "40", "40"},
        {"Presenter", "AudienceViewWidth", "640", "640"},
        {"Presenter", "AudienceViewHeight", "99999", "32767"},
        {"NetworkOutput", "Enabled", "1", "1"},
        {"NetworkOutput", "Port", "9000", "9000"},
        {"NetworkOutput", "Port", "0", "1"},
        {"NetworkOutput", "Port", "70000", "65535"},
        {"NetworkOutput", "MaxFps", "15", "15"},
        {"NetworkOutput", "MaxFps", "500", "60"},
        {"NetworkOutput", "Size", "2", "2"},
        {"NetworkOutput", "Size", "7", "2"},
        {"NetworkOutput", "Encoder", "vp8", "vp8"},
        {"NetworkOutput", "AllInterfaces", "1", "1"},
    };
    // Loading an absent file gives the defaults, and each case must move the loaded Settings away
    // from them, so a key that is silently ignored fails the test.
    const Settings defaults = loadSettings(QStringLiteral("absent.cfg"), bounds).value();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.read);
        writeAll(settingsFileName,
                 QByteArray("[") + c.section + "]\r\n" + c.key + "=" + c.read + "\r\n");
        const Settings loaded = loadSettings(settingsFileName, bounds).value();
        EXPECT_NE(loaded, defaults) << "the key is not read";
        // The written file is removed first because saving keeps what an existing file already
        // holds; only then does it contain just what this Settings produces.
        QFile::remove(QStringLiteral("written.cfg"));
        ASSERT_TRUE(saveSettings(QStringLiteral("written.cfg"), loaded).ok());
        const std::string written = readAll(QStringLiteral("written.cfg"));
        // Framing the line with CR LF on both sides matches whole lines only, so Port=1 cannot
        // match inside Port=1000. The cases show clamping on both sides: FadeMs 9000 becomes 2000,
        // Port 70000 becomes 65535, and AudienceViewHeight 99999 becomes 32767.
        EXPECT_NE(written.find(std::string("\r\n") + c.key + "=" + c.written + "\r\n"),
                  std::string::npos)
            << written;
        EXPECT_EQ(loadSettings(QStringLiteral("written.cfg"), bounds).value(), loaded);
    }

    // Values out of bounds in memory are written clamped as reading would clamp them.
    struct Stored {
        std::function<void(Settings&)> set;
        const char* line;
    };
    // Each entry sets a field outside its range directly in memory; saving must write the value
    // clamped exactly as loading would clamp it.
    const Stored stored[] = {
        {[](Settings& s) { s.updateRate = 5000; }, "refreshRate=1000"},
        {[](Settings& s) { s.updateRate = 0; }, "refreshRate=1"},
        {[](Settings& s) { s.display.scaleIndex = 9; }, "optScaleIndex=3"},
        {[](Settings& s) { s.display.scaleIndex = -9; }, "optScaleIndex=-1"},
    };
    for (const Stored& c : stored) {
        SCOPED_TRACE(c.line);
        Settings s;
        c.set(s);
        QFile::remove(settingsFileName);
        ASSERT_TRUE(saveSettings(settingsFileName, s).ok());
        EXPECT_NE(readAll(settingsFileName).find(std::string("\r\n") + c.line + "\r\n"),
                  std::string::npos);
    }
}

// The hand-written file uses LF line ends, a lower-case [options] header, blanks around '=', a $
// hexadecimal value, a decimal comma, a key the program does not know, and Levo twice.
TEST_F(SettingsFileTest, RoundTripKeepsWhatOthersWrote) {
    writeAll(settingsFileName, "; written by hand\n"
                               "[Extra]\n"
                               "keep = me\n"
                               "\n"
                               "[options]\n"
                               "OPTSHOWREDPOINT = 1\n"
                               "optScaleIndex=$2\n"
                               "unknownKey=42\n"
                               "opScaleValue=99,5\n"
                               "refreshRate=5000\n"
                               "HotKey = Alt+F5 \n"
                               "[Velikost]\n"
                               "Levo=1487\n"
                               "Gor=-3\n"
                               "Levo=999\n");
    Result<Settings> loaded = loadSettings(settingsFileName, bounds);
    ASSERT_TRUE(loaded.ok());
    Settings& s = loaded.value();
    EXPECT_TRUE(s.display.showRedPoint);
    EXPECT_EQ(s.display.scaleIndex, 2);
    EXPECT_EQ(s.display.zoomFactor, 0.995);
    EXPECT_EQ(s.updateRate, 1000);
    EXPECT_EQ(s.capture.hotKey, "Alt+F5");
    // The first Levo line is the one read, so 999 is ignored; Gor=-3 is outside its range and
    // becomes 5.
    EXPECT_EQ(s.controlWindow.left, 1487);
    EXPECT_EQ(s.controlWindow.top, 5);

    s.display.showRedPoint = false;
    s.display.centred = false;
    s.controlWindow.left = 200;
    s.capture.hotKey = "Ctrl+F11";
    s.capture.beep = true;
    const Result<void> saved = saveSettings(settingsFileName, s);
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
    // The expected bytes show what the save keeps and what it changes. The leading comment line
    // and the second Levo line are gone. [Extra] and the header case "[options]" are kept. Owned
    // keys are rewritten in place under the program's spelling, so OPTSHOWREDPOINT becomes
    // optShowredpoint. Values are normalised, $2 to 2 and 99,5 to 99.5. unknownKey stays where it
    // was, missing owned keys are appended to their section, and [NetworkOutput] is added at the
    // end.
    EXPECT_EQ(readAll(settingsFileName),
              "[Extra]\r\nkeep=me\r\n\r\n"
              "[options]\r\noptShowredpoint=0\r\noptScaleIndex=2\r\nunknownKey=42\r\n"
              "opScaleValue=99.5\r\nrefreshRate=1000\r\nHotKey=Ctrl+F11\r\noptShowcursor=0\r\n"
              "optCenter=0\r\noptAutohideagain=0\r\noptAutohide=0\r\noptStbar=1\r\nCbBeep=1\r\n"
              "\r\n"
              "[Velikost]\r\nLevo=200\r\nGor=5\r\n\r\n"
              "[NetworkOutput]\r\nEnabled=0\r\nPort=8554\r\nMaxFps=30\r\nSize=0\r\nAllInterfaces="
              "0\r\n\r\n");
    EXPECT_EQ(loadSettings(settingsFileName, bounds).value(), s);
}

// The audience display is written once the operator chose one, and an "automatic" after a choice
// is written too, so that the file does not go on naming the old display.
TEST_F(SettingsFileTest, TheAudienceDisplayIsWrittenOnlyOnceChosen) {
    // Returns the whole AudienceDisplay line up to its CR, or "absent" when the key is not in the
    // file.
    const auto keyLine = [&] {
        const std::string file = readAll(settingsFileName);
        const auto at = file.find("AudienceDisplay=");
        return at == std::string::npos ? std::string("absent")
                                       : file.substr(at, file.find('\r', at) - at);
    };
    Settings s;
    ASSERT_TRUE(saveSettings(settingsFileName, s).ok());
    EXPECT_EQ(keyLine(), "absent");
    s.display.audienceScreen = "RIGHT|||";
    ASSERT_TRUE(saveSettings(settingsFileName, s).ok());
    EXPECT_EQ(keyLine(), "AudienceDisplay=RIGHT|||");
    EXPECT_EQ(loadSettings(settingsFileName, bounds).value().display.audienceScreen, "RIGHT|||");
    // After a display has been saved, clearing it must still write the key with an empty value,
    // not drop it.
    s.display.audienceScreen.clear();
    ASSERT_TRUE(saveSettings(settingsFileName, s).ok());
    EXPECT_EQ(keyLine(), "AudienceDisplay=");
}

// The presenter's rows stay out of a file until one is set, so a program that never used them
// writes the file it always wrote; once set, going back to the default is written too.
TEST_F(SettingsFileTest, PresenterRowsAreWrittenOnlyOnceSet) {
    Settings s;
    ASSERT_TRUE(saveSettings(settingsFileName, s).ok());
    EXPECT_EQ(readAll(settingsFileName).find("[Presenter]"), std::string::npos);
    s.presenter.fadeMs = 700;
    s.presenter.logoPath = "logo.png";
    ASSERT_TRUE(saveSettings(settingsFileName, s).ok());
    EXPECT_NE(
        readAll(settingsFileName).find("[Presenter]\r\nLogoPicture=logo.png\r\nFadeMs=700\r\n"),
        std::string::npos)
        << readAll(settingsFileName);
    // FadeMs=0 is still written after the row once held a value, while StateHotKeys, never set,
    // must stay out of the file.
    s.presenter.fadeMs = 0;
    ASSERT_TRUE(saveSettings(settingsFileName, s).ok());
    EXPECT_NE(readAll(settingsFileName).find("\r\nFadeMs=0\r\n"), std::string::npos);
    EXPECT_EQ(readAll(settingsFileName).find("StateHotKeys"), std::string::npos);
    EXPECT_EQ(loadSettings(settingsFileName, bounds).value(), s);
}

TEST_F(SettingsFileTest, AFailedSaveLeavesTheOldFileWhole) {
    const QByteArray old = "[Velikost]\r\nLevo=10\r\n";
    writeAll(settingsFileName, old);
    Result<void> status;
    {
        // The limit lasts only for this block and is sized to the old file, which is shorter than
        // anything a full save produces. The expected "Cannot create file" message and the
        // unchanged bytes show that the save failed without touching the original.
        const FileSizeLimit fullDisk(old.size());
        status = saveSettings(settingsFileName, Settings{});
    }
    EXPECT_TRUE(status.message().startsWith("Cannot create file \"Orvella.cfg\". "))
        << status.message().toStdString();
    EXPECT_EQ(readAll(settingsFileName), old.toStdString());
}

// A file too large to be a settings file is not read; writing would throw its content away.
TEST_F(SettingsFileTest, AFileThatCannotBeReadIsNotOverwritten) {
    // The padding pushes the file past IniFile::maxFileBytes by the length of its header, so
    // loading fails. The Result still carries the defaults, and saving them must then refuse with
    // "Cannot open file", leaving the original size unchanged.
    const QByteArray huge = "[Velikost]\r\nLevo=10\r\n" + QByteArray(IniFile::maxFileBytes, ';');
    writeAll(settingsFileName, huge);
    const Result<Settings> loaded = loadSettings(settingsFileName, bounds);
    EXPECT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.value().controlWindow.left, 1420) << "the defaults stand in";
    const Result<void> status = saveSettings(settingsFileName, loaded.value());
    EXPECT_TRUE(status.message().startsWith("Cannot open file \"Orvella.cfg\". "))
        << status.message().toStdString();
    EXPECT_EQ(readAll(settingsFileName).size(), huge.size());
}
