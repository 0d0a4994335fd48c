#pragma once

#include "frame/interruptions.h"
#include "frame/sharedframe.h"
#include "settings/settingsfile.h"

#include <QString>
#include <memory>

namespace orvella {

class Platform;
class PresenterControls;
class Prompts;
class TMainForm;
class Tfoptions;
class TFmonitor;
class Tfss;
class Tftext;
class Tfscrolset;
class Tfabout;
class TfAlldesktop;
class TFgrab;
class TFsave;
class CaptureCommandServer;
class ClipboardSource;
class DesktopSource;
class WindowSource;
class NetworkOutput;

// Creates the program's windows once, in their order, wires them together and keeps them
// until the process ends. It owns the settings: it reads the file once before the windows
// exist, hands each window its part, and writes the file once when the control window closes.
// It owns the shared frame, which the sources write and the windows show and save.
class Application {
public:
    // `settingsPath` is the settings file.
    Application(Platform& platform, Prompts& prompts,
                const QString& settingsPath = defaultSettingsPath());
    ~Application();

    SharedFrame& sharedFrame() { return m_frame; }
    TMainForm& mainForm() { return *m_mainForm; }
    Tfoptions& options() { return *m_options; }
    TFmonitor& monitor() { return *m_monitor; }
    DesktopSource& desktopSource() { return *m_desktopSource; }
    WindowSource& windowSource() { return *m_windowSource; }
    ClipboardSource& clipboardSource() { return *m_clipboardSource; }
    Tfss& slideSetup() { return *m_slideSetup; }
    Tftext& textEditor() { return *m_textEditor; }
    Tfscrolset& scrollText() { return *m_scrollText; }
    Tfabout& about() { return *m_about; }
    TfAlldesktop& desktopChoice() { return *m_desktopChoice; }
    TFgrab& regionOverlay() { return *m_regionOverlay; }
    TFsave& captureWindow() { return *m_captureWindow; }
    PresenterControls& presenter() { return *m_presenter; }
    NetworkOutput& networkOutput() { return *m_networkOutput; }

    // Opens a slide list in the slide show setup and chooses the Images source; with `show`,
    // starts the show as the Show button does once the list was read.
    void openSlideList(const QString& path, bool show);
    // Lets `orvella --capture` reach the capture window; false when another running program
    // already takes the requests or there is no runtime folder.
    bool listenForCaptureCommands();

private:
    // Collects each window's part and writes it with the colour dialog's custom colours; a
    // failure is reported but never keeps the window from closing.
    void writeSettings();
    void removeSettingsFile();

    Prompts& m_prompts;
    const QString m_settingsPath;
    Settings m_settings;
    SharedFrame m_frame;
    Interruptions m_interruptions;
    std::unique_ptr<TMainForm> m_mainForm;
    std::unique_ptr<Tfoptions> m_options;
    std::unique_ptr<TFmonitor> m_monitor;
    std::unique_ptr<DesktopSource> m_desktopSource;
    std::unique_ptr<WindowSource> m_windowSource;
    std::unique_ptr<ClipboardSource> m_clipboardSource;
    std::unique_ptr<Tfss> m_slideSetup;
    std::unique_ptr<Tftext> m_textEditor;
    std::unique_ptr<Tfscrolset> m_scrollText;
    std::unique_ptr<Tfabout> m_about;
    std::unique_ptr<TfAlldesktop> m_desktopChoice;
    std::unique_ptr<TFgrab> m_regionOverlay;
    std::unique_ptr<TFsave> m_captureWindow;
    std::unique_ptr<PresenterControls> m_presenter;
    std::unique_ptr<CaptureCommandServer> m_captureCommands;
    std::unique_ptr<NetworkOutput> m_networkOutput; // renders the display window
};

} // namespace orvella
