/*
 * Turns the argument list into either start options or text to print with an exit status, with no
 * display needed. Options are parsed once and then checked in a fixed order. Help and version
 * answer first, stray arguments are rejected, and --capture ends the parse. Only after that are
 * the slide, screen and settings options checked. Usage faults return status 2 with a hint to
 * --help; a settings folder that cannot be made returns status 1.
 */
#include "app/commandline.h"

#include "settings/settingsfile.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace orvella {

namespace {

// For arguments that cannot be followed; unlike failure() the message ends with a pointer to
// --help.
CommandLine usageError(const QString& message) {
    CommandLine result;
    result.exitStatus = kUsageExitStatus;
    result.err =
        QStringLiteral("orvella: %1\nTry 'orvella --help' for more information.\n").arg(message);
    return result;
}

CommandLine failure(const QString& message) {
    CommandLine result;
    result.exitStatus = 1;
    result.err = QStringLiteral("orvella: %1\n").arg(message);
    return result;
}

// The settings file in the user's configuration folder, which is made when missing; empty when
// it cannot be made.
QString userSettingsPath() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString folder = base + QStringLiteral("/orvella");
    // An empty base means no writable configuration location was found; mkpath also succeeds when
    // the folder already exists.
    if (base.isEmpty() || !QDir().mkpath(folder))
        return {};
    return folder + u'/' + QString::fromLatin1(settingsFileName);
}

// Why a settings file cannot be used where it is named; empty when it can.
QString settingsFileProblem(const QString& path) {
    const QFileInfo file(path);
    // Only the place is checked, not the file: a missing file in an existing folder is accepted,
    // as with --settings new.cfg in the current folder.
    if (file.isDir())
        return QStringLiteral("The settings file \"%1\" is a folder.").arg(path);
    if (!file.absoluteDir().exists())
        return QStringLiteral("The folder of the settings file \"%1\" does not exist.").arg(path);
    return {};
}

} // namespace

CommandLine readCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Presenter for a PC with two displays: the operator drives a small control "
                       "window, the audience sees the display window on the other display."));
    // So -help and -version are read as the long options, not as bundles of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption settings(
        QStringLiteral("settings"),
        QStringLiteral("Keep the settings in FILE instead of Orvella.cfg in the current folder."),
        QStringLiteral("FILE"));
    const QCommandLineOption userSettings(
        QStringLiteral("user-settings"),
        QStringLiteral("Keep the settings in $XDG_CONFIG_HOME/orvella/Orvella.cfg, making the "
                       "folder when missing."));
    const QCommandLineOption slides(
        QStringLiteral("slides"),
        QStringLiteral("Open the slide list FILE in the slide show setup and choose the Images "
                       "source."),
        QStringLiteral("FILE"));
    const QCommandLineOption show(QStringLiteral("show"),
                                  QStringLiteral("With --slides: start the slide show at once."));
    const QCommandLineOption audience(
        QStringLiteral("audience"),
        QStringLiteral("Show the display window on SCREEN, named as --list-screens prints it."),
        QStringLiteral("SCREEN"));
    const QCommandLineOption listScreens(
        QStringLiteral("list-screens"),
        QStringLiteral("Print the screens (name, maker, model, size, position) and exit."));
    const QCommandLineOption capture(
        QStringLiteral("capture"),
        QStringLiteral("Ask the running Orvella to save a frame as its shortcut key does, for a "
                       "desktop's own keyboard shortcut; then exit."));
    parser.addOptions(
        {help, version, settings, userSettings, slides, show, audience, listScreens, capture});

    // Unknown options and a missing FILE or SCREEN value end here with the parser's own message.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(help)) {
        // Without an application object the parser does not know the program's name.
        const QString text = parser.helpText();
        CommandLine result;
        // The parser's first line is its usage line; it is replaced, keeping everything from the
        // first line break on.
        result.out = QStringLiteral("Usage: orvella [options]") + text.mid(text.indexOf(u'\n'));
        return result;
    }
    if (parser.isSet(version)) {
        CommandLine result;
        result.out = QStringLiteral("Orvella " ORVELLA_VERSION "\n");
        return result;
    }
    // Checked before --capture, so --capture with a stray argument is still a usage error.
    if (!parser.positionalArguments().isEmpty())
        return usageError(
            QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first()));

    // --capture ignores every other option: nothing below is checked and start stays empty.
    if (parser.isSet(capture)) {
        CommandLine result;
        result.sendCapture = true;
        return result;
    }

    StartOptions start;
    start.listScreens = parser.isSet(listScreens);
    start.audienceScreenName = parser.value(audience);
    start.show = parser.isSet(show);
    start.slidesPath = parser.value(slides);
    // The slide checks come before the settings checks, so when both are wrong the slide message
    // is the one shown.
    if (start.show && start.slidesPath.isEmpty())
        return usageError(QStringLiteral("--show needs --slides FILE."));
    // isFile is false for folders and missing paths alike; the list's content is not read here.
    if (!start.slidesPath.isEmpty() && !QFileInfo(start.slidesPath).isFile())
        return usageError(
            QStringLiteral("The slide list file \"%1\" does not exist.").arg(start.slidesPath));

    if (parser.isSet(settings) && parser.isSet(userSettings))
        return usageError(QStringLiteral("--settings and --user-settings exclude each other."));
    // Without either option the default path is used as it stands, unchecked.
    start.settingsPath = defaultSettingsPath();
    if (parser.isSet(settings)) {
        start.settingsPath = parser.value(settings);
        if (const QString problem = settingsFileProblem(start.settingsPath); !problem.isEmpty())
            return usageError(problem);
    } else if (parser.isSet(userSettings)) {
        start.settingsPath = userSettingsPath();
        if (start.settingsPath.isEmpty())
            return failure(QStringLiteral("Cannot make the settings folder in the user's "
                                          "configuration folder."));
    }

    // Only this return sets start, so a caller can tell a start from help, version or --capture by
    // whether start has a value.
    CommandLine result;
    result.start = start;
    return result;
}

} // namespace orvella
