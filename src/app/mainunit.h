#pragma once

#include "app/autohidefader.h"
#include "capture/livepreview.h"
#include "settings/settingsfile.h"
#include "ui/buttonpictures.h"

#include <QFrame>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <memory>

class QAction;
class QColor;
class QCheckBox;
class QLabel;
class QMenu;
class QTextDocument;
class QTextEdit;
class QToolButton;
class QDialog;

namespace orvella {

class ClipboardSource;
class DesktopSource;
class Interruptions;
class ImageView;
class Platform;
class SlidePanel;
class Prompts;
class SharedFrame;
class TFmonitor;
class Tfoptions;
class Tfss;
class Tftext;
class Tfscrolset;
class TfAlldesktop;
class TFgrab;
class TFsave;
class WindowChooser;
class WindowSource;

// The other windows and the sources the control window drives; all live until the process ends.
struct MainFormWindows {
    DesktopSource* desktopSource = nullptr;
    WindowSource* windowSource = nullptr;
    ClipboardSource* clipboardSource = nullptr;
    Tfoptions* options = nullptr;
    TFmonitor* monitor = nullptr;
    Tfss* slideSetup = nullptr;
    Tftext* textEditor = nullptr;
    Tfscrolset* scrollText = nullptr;
    QDialog* about = nullptr;
    TfAlldesktop* desktopChoice = nullptr;
    TFgrab* regionOverlay = nullptr;
    TFsave* captureWindow = nullptr;
};

// The control window's width, which the settings' placement rule needs before it exists.
inline constexpr int kControlWindowWidth = 433;

// What the control window presents.
enum class SourceMode { None = 0, Clipboard = 1, Desktop = 2, Window = 3, Images = 4, Text = 5 };

// The control window: the operator's small borderless window with the source buttons, the
// current source, the latest frame and its hand-off to the display window.
class TMainForm final : public QWidget {
    Q_OBJECT
public:
    // Takes its place and menu choices from `settings`.
    TMainForm(Platform& platform, Prompts& prompts, SharedFrame& frame,
              Interruptions& interruptions, const ControlWindowSettings& settings);
    ~TMainForm() override;

    void attach(const MainFormWindows& windows);

    SourceMode sourceMode() const { return m_sourceMode; }
    bool isExpanded() const { return height() > 100; }

    // Handlers.
    void sbSTOPClick();
    void SpeedButton1Click();
    void SpeedButton6Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void sbtextClick();
    void SpeedButton5Click();
    void SBSCrollClick();
    void sbOptionsClick();
    // The strip at the preview area's top or bottom edge that stands for the running ticker.
    void showScrollIndicator(const QColor& background, const QString& text, const QColor& textColor,
                             bool atTop);
    void hideScrollIndicator();
    void SpeedButton8Click();
    void CBX1Click(bool checked);
    void sb10Click();
    void SpeedButton7Click();
    void Timer2Timer();
    void AutoHide1Click();
    void stbarClick();
    void sbseconddisplayClick();
    // The notice in the preview area while the audience display is disconnected.
    void showAudienceDisconnected(bool disconnected);
    // The network output's line in the preview area: its viewers or that it stopped; empty
    // hides it.
    void showNetworkStatus(const QString& text);
    void About1Click();
    void MinimizeittoTrayIcon1Click();
    void ImageClick(QObject* sender);

    // Gives both live capture timers the interval of an update rate in updates per second.
    void applyUpdateRate(int rate);

    // Settings the control window applies at creation.
    void setAutoHide(bool on);
    bool autoHide() const { return m_autoHide; }
    void setTaskbarButtonShown(bool shown);
    bool taskbarButtonShown() const { return m_taskbarButtonShown; }
    bool autoHideNoticeOff() const { return m_autoHideAgain; }
    void setAutoHideNoticeOff(bool off) { m_autoHideAgain = off; }
    // The place and menu choices to keep: the normal place while minimised or maximised.
    ControlWindowSettings settings() const;

    // Controls, for the sources and for tests.
    QWidget* panelALL() const { return m_panelALL; }
    QWidget* marker() const { return m_redall; }
    QToolButton* markerButton() const { return m_sbred; }
    QCheckBox* cbx1() const { return m_cbx1; }
    QMenu* popup1() const { return m_popup1; }
    QAction* sbseconddisplay() const { return m_sbseconddisplay; }
    QAction* stbar() const { return m_stbar; }
    QAction* autoHide1() const { return m_autoHide1; }
    QWidget* Panel1() const { return m_panel1; }
    QWidget* Panel2() const { return m_panel2; }
    QWidget* xpanel1() const { return m_xpanel1; }
    QWidget* xPanel3() const { return m_xpanel3; }
    QWidget* p9() const { return m_p9; }
    QLabel* pscroll() const { return m_pscroll; }
    QLabel* disconnectedNotice() const { return m_disconnectedNotice; }
    QLabel* networkStatus() const { return m_networkStatus; }
    QTextEdit* red() const { return m_red; }
    ImageView* slika() const { return m_slika; }
    QTimer& Timer2() { return m_timer2; }
    const AutoHideFader& fader() const { return m_fader; }
    DesktopSource& desktopSource() { return *m_windows.desktopSource; }
    WindowSource& windowSource() { return *m_windows.windowSource; }
    WindowChooser& windowChooser() { return *m_windowChooser; }
    ClipboardSource& clipboardSource() { return *m_windows.clipboardSource; }
    // Counts the runs of Stop All, so that a handler that let pending events run can tell
    // whether it was stopped meanwhile.
    quint64 stopCount() const { return m_stopCount; }
    // The Images source.
    SlidePanel& slidePanel() { return *m_slidePanel; }

Q_SIGNALS:
    // The Text source asks a running slide show to end.
    void slideShowStopRequested();
    // The control window is closing: the settings are written now.
    void closing();
    // Another source was chosen, or the same one again, or none by Stop All.
    void sourceModeChanged(orvella::SourceMode mode);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The source the control window presents; with none, a frame sent leaves the display black.
    void setSourceMode(SourceMode mode);
    // Blacks out the previews that show the frame.
    void clearPreviews();
    void showDesktopPreview();
    void showWindowPreview(const QImage& frame);
    void showClipboardPreview(const QImage& picture);

    QToolButton* addButton(const char* name, QRect place, ButtonPicture picture,
                           const QString& hint);
    void buildPreviewPages();
    void buildMenu();
    void attachSlidePanel();
    void showTextSlide(const QTextDocument& text);
    void endTextSlide();
    void placeTextPreview(QWidget* page, const QRect& place);
    void beginSource(QToolButton* button, bool clear);
    void showPage(QWidget* page);
    QRect textPreviewPlace() const;
    void transferTextToPreview();
    void showPicturesOnDisplay();
    void stopPictureSources();
    // Single Application where the desktop's own chooser picks the window: the source mirrors
    // the window picked there, or stops with the desktop's reason.
    void captureWindowTheDesktopChooses();
    void placeDisplayWindow();
    void ShowAutoHideNotice();
    void resetFromOptions();

    Platform& m_platform;
    Prompts& m_prompts;
    MainFormWindows m_windows;

    SourceMode m_sourceMode = SourceMode::None;
    SharedFrame& m_frame;
    Interruptions& m_interruptions;
    AutoHideFader m_fader;
    bool m_firstActivation = true;
    int m_savedClientHeight = 278;
    int m_savedClientWidth = kControlWindowWidth;
    bool m_moving = false;
    QPoint m_moveStart;
    bool m_autoHide = false;
    bool m_autoHideAgain = false;
    bool m_taskbarButtonShown = true;
    quint64 m_stopCount = 0;

    QWidget* m_panelALL;
    QFrame* m_redall;
    QToolButton* m_sbred;
    QCheckBox* m_cbx1 = nullptr;
    QMenu* m_popup1 = nullptr;
    QAction* m_sbseconddisplay = nullptr;
    QAction* m_stbar = nullptr;
    QAction* m_autoHide1 = nullptr;
    QWidget* m_panel1 = nullptr;
    QWidget* m_panel2 = nullptr;
    QWidget* m_xpanel1 = nullptr;
    QWidget* m_xpanel3 = nullptr;
    QWidget* m_p9 = nullptr;
    QLabel* m_pscroll = nullptr;
    QLabel* m_disconnectedNotice = nullptr;
    QLabel* m_networkStatus = nullptr;
    QTextEdit* m_red = nullptr;
    ImageView* m_slika = nullptr;
    QTimer m_timer2;
    SlidePanel* m_slidePanel = nullptr;
    std::unique_ptr<WindowChooser> m_windowChooser;
    LivePreview m_windowPreview;
};

} // namespace orvella
