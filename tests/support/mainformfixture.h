#pragma once

#include "app/application.h"
#include "app/mainunit.h"
#include "capture/clipboardsource.h"
#include "capture/desktopsource.h"
#include "capture/ualldesktop.h"
#include "capture/windowchooser.h"
#include "capture/windowsource.h"
#include "display/imageview.h"
#include "display/umonitor.h"
#include "displayviews.h"
#include "platform/platform.h"
#include "scriptedprompts.h"
#include "settle.h"
#include "slides/slidepanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orvella::test {

// A fresh current directory for the settings file and a fresh place for the per-user settings,
// for as long as it lives.
class ScratchPlace {
public:
    ScratchPlace() {
        EXPECT_TRUE(m_dir.isValid());
        QDir::setCurrent(m_dir.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath("user"));
    }
    ~ScratchPlace() { QDir::setCurrent(m_previous); }
    ScratchPlace(const ScratchPlace&) = delete;
    ScratchPlace& operator=(const ScratchPlace&) = delete;

    QString path() const { return m_dir.path(); }

private:
    const QString m_previous = QDir::currentPath();
    QTemporaryDir m_dir;
};

// How often a live source's timer ticks while events run for `ms`.
inline int ticksWhileEventsRun(SourceTimer& timer, int ms) {
    QSignalSpy ticks(&timer, &SourceTimer::timeout);
    runEventsFor(ms);
    return static_cast<int>(ticks.count());
}

// The whole set of windows as the program creates them, with scripted prompts.
class MainFormTest : public ::testing::Test {
protected:
    MainFormTest() : platform(createPlatform()), app(*platform, prompts) {
        main().show();
        QApplication::processEvents();
    }

    // Lets events run until the shared frame shows `colour` at `at`, or five seconds pass.
    bool frameShows(QPoint at, QColor colour) {
        return waitUntil(
            [&] {
                const QImage& frame = app.sharedFrame().frame();
                return frame.rect().contains(at) && frame.pixelColor(at) == colour;
            },
            5000);
    }

    // The Desktop button with the choice confirmed, frames sent to the display automatically.
    void startDesktop(int choice) {
        app.desktopChoice().setChoice(choice);
        prompts.answer({true, false, QDialog::Accepted});
        main().SpeedButton1Click();
        main().desktopSource().timer().stop(); // the test runs the ticks itself
        main().cbx1()->setChecked(true);
    }

    // Starts All Desktop in a program started anew from the settings file this one left, and
    // waits until its frames have `size` with `colour` near their top-left corner.
    ::testing::AssertionResult nextProgramMirrors(QSize size, QColor colour) {
        Application next(*platform, prompts);
        prompts.clear();
        next.desktopChoice().setChoice(0);
        prompts.answer({true, false, QDialog::Accepted});
        next.mainForm().SpeedButton1Click();
        DesktopSource& source = next.mainForm().desktopSource();
        source.timer().stop();
        const auto messages = prompts.askedOfKind(QStringLiteral("message"));
        if (!messages.empty())
            return ::testing::AssertionFailure() << messages.front().text.toStdString();
        const bool mirrors = waitUntil(
            [&] {
                source.tick();
                const QImage& frame = source.capture().frame();
                return frame.size() == size && frame.pixelColor(100, 100) == colour;
            },
            5000);
        if (!mirrors)
            return ::testing::AssertionFailure()
                   << "a frame " << source.capture().frame().width() << " pixels wide";
        return ::testing::AssertionSuccess();
    }

    TMainForm& main() { return app.mainForm(); }
    TFmonitor& monitor() { return app.monitor(); }
    ImageView& image() { return *pictureView(app.monitor()); }

    ScratchPlace scratch; // before the windows, which read the settings at creation
    ScriptedPrompts prompts;
    std::unique_ptr<Platform> platform;
    Application app;
};

} // namespace orvella::test
