#include "app/application.h"
#include "app/mainunit.h"
#include "platform/platform.h"
#include "ui/qtprompts.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvella"));
    QApplication::setApplicationVersion(QStringLiteral(ORVELLA_VERSION));

    const auto platform = orvella::createPlatform();
    orvella::QtPrompts prompts;
    orvella::Application orvellaApp(*platform, prompts);
    orvellaApp.mainForm().show();
    return QApplication::exec();
}
