/*
 * Reads the command line and picks one of three paths. A capture request goes to a running
 * instance and exits 0 or 1. A command line with no start options exits with its own status.
 * Otherwise the GUI starts. Before any window exists, it checks that a display is reachable, and
 * it can list the screens or reject an unknown audience screen name. It then builds the platform,
 * the prompts and the application, and shows the main form. A slide list is opened once the event
 * loop runs.
 */
#include "app/application.h"
#include "app/commandline.h"
#include "app/mainunit.h"
#include "display/audiencescreen.h"
#include "display/umonitor.h"
#include "platform/platform.h"
#include "snapshot/capturecommand.h"
#include "ui/qtprompts.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace {

// Text goes out in the local 8-bit encoding, the same one the arguments are read in.
void print(const QString& text, FILE* stream) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// Qt ends the process with an abort when its X11 platform finds no display; say so plainly.
// A Wayland session without X needs none.
bool displayMissing() {
    // With WAYLAND_DISPLAY set and QT_QPA_PLATFORM empty or "wayland…", no X is needed. Otherwise
    // a display counts as missing only for an empty or "xcb…" platform with DISPLAY empty. Any
    // other platform, such as "offscreen", is never reported.
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        (platform.isEmpty() || platform.startsWith(QLatin1String("wayland"))))
        return false;
    return (platform.isEmpty() || platform.startsWith(QLatin1String("xcb"))) &&
           qEnvironmentVariableIsEmpty("DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const orvella::CommandLine command = orvella::readCommandLine(arguments);
    print(command.out, stdout);
    print(command.err, stderr);
    if (command.sendCapture) {
        // A non-GUI application is enough to reach the running instance and needs no display.
        const QCoreApplication sender(argc, argv);
        const auto reply = orvella::CaptureCommandServer::send();
        print(QStringLiteral("orvella: %1\n").arg(reply.text), reply.saved ? stdout : stderr);
        return reply.saved ? 0 : 1;
    }
    // Without start options the command line has already been answered, and its status is the
    // result.
    if (!command.start)
        return command.exitStatus;
    const orvella::StartOptions& start = *command.start;
    // This is checked before QApplication is constructed, since that construction is what aborts.
    if (displayMissing()) {
        print(QStringLiteral("orvella: No X display; DISPLAY is not set.\n"), stderr);
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvella"));
    QApplication::setApplicationVersion(QStringLiteral(ORVELLA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvella.Orvella"));

    // Screens are known only once QApplication exists.
    if (start.listScreens) {
        print(orvella::screenListText(), stdout);
        return 0;
    }
    if (!start.audienceScreenName.isEmpty() && !orvella::screenNamed(start.audienceScreenName)) {
        print(QStringLiteral("orvella: There is no screen named \"%1\". The screens are:\n%2")
                  .arg(start.audienceScreenName, orvella::screenListText()),
              stderr);
        return orvella::kUsageExitStatus;
    }

    // The platform and the prompts are declared before the application that holds them, so they
    // are destroyed after it.
    const auto platform = orvella::createPlatform();
    orvella::QtPrompts prompts;
    orvella::Application orvellaApp(*platform, prompts, start.settingsPath);
    orvellaApp.monitor().setAudienceScreenName(start.audienceScreenName);
    orvellaApp.listenForCaptureCommands();
    orvellaApp.mainForm().show();
    // A zero-delay shot runs once the event loop is up and the form is shown. The references it
    // captures live until main returns.
    if (!start.slidesPath.isEmpty())
        QTimer::singleShot(0, &orvellaApp.mainForm(),
                           [&] { orvellaApp.openSlideList(start.slidesPath, start.show); });
    return QApplication::exec();
}
