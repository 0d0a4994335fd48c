// Runs the whole program on the X server as a presenter would for hours, until it is ended: the
// sources take turns (the desktop at rate 30, a window of another client that is resized and
// closed and opened again, a looping slide show at the shortest duration), the ticker runs
// throughout and the hot key is armed to save every frame into a folder. scripts/soak presses
// the hot key, changes the desktop and watches the memory; the driver ends by itself after the
// given time, so that the leak check runs at its exit.
//   soakdriver SLIDE_LIST CAPTURE_FOLDER SECONDS
#include "../support/scriptedprompts.h"
#include "../support/x11testclient.h"

#include "app/application.h"
#include "app/mainunit.h"
#include "capture/choicedialog.h"
#include "capture/ualldesktop.h"
#include "capture/windowchooser.h"
#include "capture/windowsource.h"
#include "platform/platform.h"
#include "snapshot/hotkeyedit.h"
#include "snapshot/usaveimage.h"
#include "ticker/uscrollset.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <cstdio>

namespace orvella::test {
namespace {

constexpr int kPhaseMs = 20000;
constexpr int kWindowChangeMs = 3000;

class Soak {
public:
    Soak(const QString& slideList, const QString& captureFolder)
        : m_slideList(slideList), m_platform(createPlatform()), m_app(*m_platform, m_prompts) {
        main().show();
        main().applyUpdateRate(30);

        ScriptedPrompts::Answer folder;
        folder.fileNames = QStringList{captureFolder};
        m_prompts.answer(folder);
        m_app.captureWindow().show();
        m_app.captureWindow().BitBtn1Click();
        m_app.captureWindow().HotKey()->setHotKey(
            QKeyCombination(Qt::ControlModifier, Qt::Key_F11));
        m_app.captureWindow().bbokClick();
        m_app.captureWindow().BitBtn2()->click();

        m_app.scrollText().Edit1()->setText(
            QStringLiteral("The ticker runs along the edge while the sources take turns. "));
        m_app.scrollText().SpeedButton8Click();

        QObject::connect(&m_phaseTimer, &QTimer::timeout, [this] { nextPhase(); });
        m_phaseTimer.start(kPhaseMs);
        QObject::connect(&m_windowTimer, &QTimer::timeout, [this] { changeWindow(); });
        m_windowTimer.start(kWindowChangeMs);
        nextPhase();
    }

private:
    TMainForm& main() { return m_app.mainForm(); }

    void nextPhase() {
        m_prompts.clear(); // what was asked would grow without end
        switch (m_phase++ % 3) {
        case 0:
            m_app.desktopChoice().setChoice(0);
            m_prompts.answer({true, false, QDialog::Accepted});
            main().SpeedButton1Click();
            main().cbx1()->setChecked(true);
            break;
        case 1:
            openWindow();
            break;
        case 2:
            m_app.openSlideList(m_slideList, true);
            break;
        }
    }

    bool windowPhase() { return main().sourceMode() == SourceMode::Window; }

    // A fresh window of another client, chosen in the window chooser.
    void openWindow() {
        if (m_window != 0)
            m_client.destroy(m_window);
        m_window = m_client.create({100, 100, 640, 480}, m_colour, {"Soak", {}, 0, false, true});
        m_prompts.answer({true, false, ChoiceDialog::Yes});
        main().SpeedButton6Click();
        QScrollArea* box = main().windowChooser().box();
        for (QLabel* image : box->findChildren<QLabel*>())
            if (image->property("Tag").toULongLong() == m_window) {
                main().ImageClick(image);
                main().cbx1()->setChecked(true);
                return;
            }
        std::fprintf(stderr, "soak: the window chooser did not offer the window\n");
    }

    // Resized every few seconds, closed and opened again every other time.
    void changeWindow() {
        if (m_window == 0)
            return;
        m_colour ^= 0x00ffff;
        if (++m_windowChanges % 2 == 0) {
            m_client.destroy(m_window);
            m_window = 0;
            if (windowPhase())
                openWindow();
            return;
        }
        m_client.resize(m_window, m_windowChanges % 4 == 1 ? QSize(800, 300) : QSize(300, 700));
    }

    const QString m_slideList;
    ScriptedPrompts m_prompts;
    std::unique_ptr<Platform> m_platform;
    Application m_app;
    Client m_client;
    xcb_window_t m_window = 0;
    uint32_t m_colour = 0xff8000;
    int m_windowChanges = 0;
    int m_phase = 0;
    QTimer m_phaseTimer;
    QTimer m_windowTimer;
};

} // namespace
} // namespace orvella::test

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int seconds = argc == 4 ? QByteArray(argv[3]).toInt() : 0;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: soakdriver SLIDE_LIST CAPTURE_FOLDER SECONDS\n");
        return 2;
    }
    orvella::test::Soak soak(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    QTimer::singleShot(seconds * 1000, &application, &QApplication::quit);
    return application.exec();
}
