/*
 * Builds the program's windows around one settings record and one shared frame, and wires them
 * together. The constructor reads the settings file before any window exists and creates the
 * windows in member order, so each can be handed the ones made before it. It then gives each
 * window its saved part and connects the signals. The settings are written back when the control
 * window emits closing, and the file is removed when all options are reset. The destructor tears
 * the windows down in a fixed order, ending with the control window.
 */
#include "app/application.h"

#include "app/mainunit.h"
#include "app/presentercontrols.h"
#include "app/uabout.h"
#include "capture/clipboardsource.h"
#include "capture/desktopsource.h"
#include "capture/ualldesktop.h"
#include "capture/ugrab.h"
#include "capture/windowsource.h"
#include "display/confidenceview.h"
#include "display/presenterpage.h"
#include "display/umonitor.h"
#include "display/uoptions.h"
#include "netout/networkoutput.h"
#include "netout/networkoutputgroup.h"
#include "slides/uss.h"
#include "snapshot/capturecommand.h"
#include "snapshot/usaveimage.h"
#include "text/utext.h"
#include "ticker/uscrollset.h"
#include "ui/colordialogcolors.h"
#include "ui/prompts.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

namespace orvella {

namespace {

// Takes value() without checking ok(), so a failed load is not reported here. The primary screen's
// size bounds where the saved control window may be placed.
Settings readSettingsFile(const QString& path) {
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    return loadSettings(path, {primary.width(), primary.height(), kControlWindowWidth}).value();
}

} // namespace

// Initializers run in declaration order, which follows the dependencies: m_settings, m_frame and
// m_interruptions exist before any window, m_options comes before m_monitor, which takes its
// options, and m_desktopSource comes before m_desktopChoice, which takes its capture.
Application::Application(Platform& platform, Prompts& prompts, const QString& settingsPath)
    : m_prompts(prompts), m_settingsPath(settingsPath), m_settings(readSettingsFile(settingsPath)),
      m_mainForm(std::make_unique<TMainForm>(platform, prompts, m_frame, m_interruptions,
                                             m_settings.controlWindow)),
      m_options(std::make_unique<Tfoptions>(prompts, m_settings.display, m_settings.updateRate)),
      m_monitor(std::make_unique<TFmonitor>(m_options->options(), m_frame)),
      m_desktopSource(std::make_unique<DesktopSource>(platform, m_frame, m_interruptions,
                                                      m_options->options())),
      m_windowSource(std::make_unique<WindowSource>(platform, m_frame, m_interruptions)),
      m_clipboardSource(std::make_unique<ClipboardSource>(platform, m_frame, m_interruptions)),
      m_slideSetup(std::make_unique<Tfss>(prompts)),
      m_textEditor(std::make_unique<Tftext>(prompts)),
      m_scrollText(std::make_unique<Tfscrolset>(prompts, *m_monitor)),
      m_about(std::make_unique<Tfabout>(platform, prompts, AboutAddresses::ofBuild())),
      m_desktopChoice(std::make_unique<TfAlldesktop>(m_desktopSource->capture(), prompts)),
      m_regionOverlay(std::make_unique<TFgrab>()),
      m_captureWindow(std::make_unique<TFsave>(platform, prompts, m_frame)) {
    // The monitor is made after the options window and takes its options, so the options window
    // can only be given the monitor here, once both exist.
    m_options->attachMonitor(m_monitor.get());
    MainFormWindows windows;
    windows.desktopSource = m_desktopSource.get();
    windows.windowSource = m_windowSource.get();
    windows.clipboardSource = m_clipboardSource.get();
    windows.options = m_options.get();
    windows.monitor = m_monitor.get();
    windows.slideSetup = m_slideSetup.get();
    windows.textEditor = m_textEditor.get();
    windows.scrollText = m_scrollText.get();
    windows.about = m_about.get();
    windows.desktopChoice = m_desktopChoice.get();
    windows.regionOverlay = m_regionOverlay.get();
    windows.captureWindow = m_captureWindow.get();
    // The control window receives plain pointers to the other windows; ownership stays with this
    // object.
    m_mainForm->attach(windows);
    m_desktopChoice->attach(*m_regionOverlay, *m_mainForm);
    m_presenter = std::make_unique<PresenterControls>(platform, *m_mainForm, *m_monitor,
                                                      *m_options->presenterPage());
    // The saved presenter options and audience view place are applied only once the presenter
    // controls exist, since the audience view is reached through them.
    m_options->presenterPage()->setOptions(m_settings.presenter);
    m_presenter->audienceView().setPlace(m_settings.audienceView);

    m_captureWindow->setRemembered(m_settings.capture);
    m_desktopSource->capture().setShareToken(m_settings.screenShareToken);
    // Saving happens on the closing signal, so each window's state is collected while every window
    // still exists.
    QObject::connect(m_mainForm.get(), &TMainForm::closing, m_mainForm.get(),
                     [this] { writeSettings(); });
    // Resetting all options deletes the file rather than rewriting it; the next close writes a new
    // one from the current windows.
    QObject::connect(m_options.get(), &Tfoptions::allOptionsReset, m_options.get(),
                     [this] { removeSettingsFile(); });

    // Made from the monitor and its saved settings; its group is added to the options window's
    // display details.
    m_networkOutput = std::make_unique<NetworkOutput>(*m_monitor, m_settings.networkOutput);
    m_options->addDisplayDetailsGroup(new NetworkOutputGroup(*m_networkOutput, nullptr));
    QObject::connect(m_monitor.get(), &TFmonitor::placedAtStart, m_networkOutput.get(),
                     &NetworkOutput::windowPlaced);
    auto showNetworkStatus = [this] {
        m_mainForm->showNetworkStatus(m_networkOutput->statusText());
    };
    QObject::connect(m_networkOutput.get(), &NetworkOutput::statusChanged, m_mainForm.get(),
                     showNetworkStatus);
    // Called once here so the control window shows a status before the first statusChanged
    // arrives.
    showNetworkStatus();
    QObject::connect(m_scrollText.get(), &Tfscrolset::indicatorShown, m_mainForm.get(),
                     &TMainForm::showScrollIndicator);
    QObject::connect(m_scrollText.get(), &Tfscrolset::indicatorHidden, m_mainForm.get(),
                     &TMainForm::hideScrollIndicator);
}

// The server is made on the first call and kept. listen() is tried only while it is not listening,
// so a second call after a success returns true without listening again.
bool Application::listenForCaptureCommands() {
    if (!m_captureCommands)
        m_captureCommands = std::make_unique<CaptureCommandServer>(
            [this] { return m_captureWindow->captureCommand(); });
    return m_captureCommands->listening() || m_captureCommands->listen();
}

void Application::openSlideList(const QString& path, bool show) {
    // SpeedButton3Click runs even when the list could not be read; only starting the show waits on
    // a successful read.
    const bool read = m_slideSetup->openListFile(path);
    m_mainForm->SpeedButton3Click();
    if (show && read)
        m_presenter->press(PresenterKey::Start);
}

void Application::writeSettings() {
    // Failures of the colour store and of the file are collected, so both writes are attempted and
    // reported together in one warning.
    QStringList errors;
    if (const Result<void> colours = storeColorDialogColors(); !colours.ok())
        errors << colours.message();
    // Each window's current part replaces the part that was read at start.
    m_settings.controlWindow = m_mainForm->settings();
    m_settings.display = m_options->options();
    m_settings.updateRate = m_options->updateRate();
    m_settings.capture = m_captureWindow->remembered();
    m_settings.presenter = m_options->presenterPage()->options();
    m_settings.audienceView = m_presenter->audienceView().place();
    m_settings.screenShareToken = m_desktopSource->capture().shareToken();
    m_settings.networkOutput = m_networkOutput->settings();
    if (const Result<void> file = saveSettings(m_settingsPath, m_settings); !file.ok())
        errors << file.message();
    // Only a warning; nothing here stops the close.
    if (!errors.isEmpty())
        m_prompts.message(QStringLiteral("Orvella"), errors.join(u'\n'), PromptIcon::Warning);
}

void Application::removeSettingsFile() {
    if (QFile::exists(m_settingsPath))
        QFile::remove(m_settingsPath);
}

// The other windows go before the control window, which they may refer to.
Application::~Application() {
    // The presenter controls and network output go first, since they were made from the monitor
    // and control window; the control window goes last.
    m_presenter.reset();
    m_networkOutput.reset();
    m_captureWindow.reset();
    m_regionOverlay.reset();
    m_desktopChoice.reset();
    m_desktopSource.reset();
    m_windowSource.reset();
    m_clipboardSource.reset();
    m_about.reset();
    m_scrollText.reset();
    m_textEditor.reset();
    m_slideSetup.reset();
    m_monitor.reset();
    m_options.reset();
    m_mainForm.reset();
}

} // namespace orvella
