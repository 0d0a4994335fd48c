/*
 * Tests readCommandLine, which turns an argument list into a CommandLine result. The result holds
 * either StartOptions to start with or a capture request, and also text for standard output and
 * standard error and an exit status. The fixture keeps a temporary folder with an existing
 * show.vsl, so checks for existing, missing and folder paths can be tried. Each test compares the
 * whole result, including the "orvella:" prefix and the "--help" hint that end every usage error.
 */
#include "app/commandline.h"

#include "../support/testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace orvella;

namespace {

// A folder with a slide list and room for settings files; "@" in an argument stands for it.
class CommandLineTest : public testing::Test {
protected:
    // show.vsl must exist so that "--slides @/show.vsl" passes the existence check; its contents
    // are not read by these tests.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        writeAll(m_dir.filePath("show.vsl"), "1\r\n4\r\n");
    }
    // Every '@' becomes the folder path, in arguments and in expected messages alike, so
    // "@/my.cfg" turns into "<folder>/my.cfg".
    QString at(const char* text) const {
        return QString::fromUtf8(text).replace(u'@', m_dir.path());
    }
    CommandLine read(std::initializer_list<const char*> arguments) const {
        // The list starts with the program name, as a real argument vector does.
        QStringList list{QStringLiteral("orvella")};
        for (const char* argument : arguments)
            list << at(argument);
        return readCommandLine(list);
    }

    QTemporaryDir m_dir;
};

// With no --settings the parser yields settingsPath "Orvella.cfg" (the empty-arguments case), so
// each expected value starts from that and applies only its case's changes.
StartOptions startWith(std::function<void(StartOptions&)> change) {
    StartOptions start;
    start.settingsPath = QStringLiteral("Orvella.cfg");
    change(start);
    return start;
}

} // namespace

TEST_F(CommandLineTest, OptionsAndTheirErrors) {
    const struct {
        std::initializer_list<const char*> arguments;
        std::optional<StartOptions> start; // set: the program starts with these
        const char* error;                 // else the message on standard error
    } cases[] = {
        {{}, startWith([](StartOptions&) {}), ""},
        {{"--settings", "@/my.cfg"},
         startWith([&](StartOptions& s) { s.settingsPath = at("@/my.cfg"); }),
         ""},
        {{"--slides", "@/show.vsl"},
         startWith([&](StartOptions& s) { s.slidesPath = at("@/show.vsl"); }),
         ""},
        {{"--slides", "@/show.vsl", "--show", "--audience", "RIGHT", "--settings", "@/my.cfg"},
         startWith([&](StartOptions& s) {
             s.slidesPath = at("@/show.vsl");
             s.show = true;
             s.audienceScreenName = QStringLiteral("RIGHT");
             s.settingsPath = at("@/my.cfg");
         }),
         ""},
        {{"--audience=LEFT"},
         startWith([](StartOptions& s) { s.audienceScreenName = QStringLiteral("LEFT"); }),
         ""},
        {{"--list-screens"}, startWith([](StartOptions& s) { s.listScreens = true; }), ""},
        {{"--bogus"}, {}, "Unknown option 'bogus'."},
        {{"--help", "--bogus"}, {}, "Unknown option 'bogus'."},
        {{"-display", ":1"}, {}, "Unknown option 'display'."},
        {{"stray"}, {}, "Unexpected argument 'stray'."},
        {{"--slides"}, {}, "Missing value after '--slides'."},
        {{"--show"}, {}, "--show needs --slides FILE."},
        {{"--slides", "@/missing.vsl"},
         {},
         "The slide list file \"@/missing.vsl\" does not exist."},
        {{"--slides", "@"}, {}, "The slide list file \"@\" does not exist."},
        {{"--settings", "@"}, {}, "The settings file \"@\" is a folder."},
        {{"--settings", "@/none/my.cfg"},
         {},
         "The folder of the settings file \"@/none/my.cfg\" does not exist."},
        {{"--settings", "@/my.cfg", "--user-settings"},
         {},
         "--settings and --user-settings exclude each other."},
    };
    for (const auto& c : cases) {
        const CommandLine result = read(c.arguments);
        std::string shown;
        for (const char* argument : c.arguments)
            shown += std::string(argument) + ' ';
        // On an error the optional start must be empty, so the program does not start.
        EXPECT_EQ(result.start, c.start) << shown;
        EXPECT_EQ(result.out.toStdString(), "") << shown;
        // Accepted arguments exit with 0 and print nothing.
        if (c.start) {
            EXPECT_EQ(result.exitStatus, 0) << shown;
            EXPECT_EQ(result.err.toStdString(), "") << shown;
        } else {
            // Usage errors exit with 2. The cases show that an unknown option is reported even
            // after --help, and that a single-dash "-display" is named without its dash.
            EXPECT_EQ(result.exitStatus, 2) << shown;
            EXPECT_EQ(result.err.toStdString(),
                      "orvella: " + at(c.error).toStdString() +
                          "\nTry 'orvella --help' for more information.\n")
                << shown;
        }
    }
}

// --capture alone sends a capture request to the running program, neither starts a new one nor
// prints anything, and exits with 0.
TEST_F(CommandLineTest, CaptureAsksTheRunningProgramInsteadOfStarting) {
    const CommandLine capture = read({"--capture"});
    EXPECT_TRUE(capture.sendCapture);
    EXPECT_FALSE(capture.start);
    EXPECT_EQ(capture.exitStatus, 0);
    EXPECT_TRUE(capture.out.isEmpty() && capture.err.isEmpty());

    // A stray argument makes the whole line a usage error, so no capture request is sent.
    const CommandLine stray = read({"--capture", "stray"});
    EXPECT_FALSE(stray.sendCapture);
    EXPECT_EQ(stray.exitStatus, 2);
    EXPECT_FALSE(read({"--list-screens"}).sendCapture);
}

// --help wins over the "--show needs --slides" error, yet the OptionsAndTheirErrors cases show it
// does not win over an unknown option.
TEST_F(CommandLineTest, HelpAndVersionAnswerOnStandardOutput) {
    for (const char* help : {"--help", "-h"}) {
        const CommandLine result = read({help, "--show"});
        EXPECT_FALSE(result.start);
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_TRUE(result.out.startsWith("Usage: orvella [options]\n"))
            << result.out.toStdString();
        for (const char* option :
             {"--settings <FILE>", "--user-settings", "--slides <FILE>", "--show",
              "--audience <SCREEN>", "--list-screens", "--capture", "--version"})
            EXPECT_TRUE(result.out.contains(QLatin1String(option))) << option;
    }
    for (const char* version : {"--version", "-v"}) {
        const CommandLine result = read({version});
        EXPECT_FALSE(result.start);
        EXPECT_EQ(result.exitStatus, 0);
        // ORVELLA_VERSION is a string literal macro, joined at compile time to form the expected
        // text.
        EXPECT_EQ(result.out.toStdString(), "Orvella " ORVELLA_VERSION "\n");
        EXPECT_EQ(result.err.toStdString(), "");
    }
}

// XDG_CONFIG_HOME points at a nested folder that does not exist yet; --user-settings must create
// "<config>/orvella" and put Orvella.cfg in it.
TEST_F(CommandLineTest, UserSettingsLiveInTheConfigurationFolderWhichIsMade) {
    // The old value is kept so it can be put back at the end.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", at("@/config/deeper").toLocal8Bit());
    const CommandLine made = read({"--user-settings"});
    ASSERT_TRUE(made.start);
    EXPECT_EQ(made.start->settingsPath, at("@/config/deeper/orvella/Orvella.cfg"));
    EXPECT_TRUE(QFileInfo(at("@/config/deeper/orvella")).isDir());

    // A configuration folder below a plain file cannot be made.
    writeAll(at("@/file"), "x");
    // A folder cannot be made under a plain file, so creating it fails. That failure exits with 1,
    // which tells it apart from a usage error (2).
    qputenv("XDG_CONFIG_HOME", at("@/file/config").toLocal8Bit());
    const CommandLine failed = read({"--user-settings"});
    EXPECT_FALSE(failed.start);
    EXPECT_EQ(failed.exitStatus, 1);
    EXPECT_TRUE(failed.err.startsWith("orvella: Cannot make the settings folder"))
        << failed.err.toStdString();
    qputenv("XDG_CONFIG_HOME", saved);
}
