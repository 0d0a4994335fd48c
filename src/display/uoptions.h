#pragma once

#include "display/displayoptions.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace orvella {

class PresenterPage;
class Prompts;
class RadioGroup;
class TFmonitor;

// The options window: where and how large the display window is, how it scales pictures, what
// the desktop source draws on its frames, how often the live sources capture, the list of
// displays, and the reset of all options. Every change takes effect at once.
class Tfoptions final : public QDialog {
    Q_OBJECT
public:
    // Starts from the display options and the update rate kept in the settings.
    Tfoptions(Prompts& prompts, const DisplayOptions& options, int updateRate);

    // The display window, created after this window.
    void attachMonitor(TFmonitor* monitor);
    // A group of options that another part of the program fills, below the list of displays.
    void addDisplayDetailsGroup(QWidget* group);

    DisplayOptions& options() { return m_options; }
    const DisplayOptions& options() const { return m_options; }
    double zoomTenths() const { return m_zoomTenths; }
    // The update rate the box shows, confirmed or not.
    int updateRate() const;

    // Handlers.
    void FormActivate();
    void rg1Click();
    void SpeedButton4Click();
    void sb5Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void rgscaleClick();
    void cb2Click();
    void scalepositionUpClick();
    void scalepositionDownClick();
    void Button1Click();
    void SpeedButton5Click();

    // Controls, for the control window and for tests.
    QTabWidget* PageControl1() const { return m_pages; }
    QToolButton* sb5() const { return m_sb5; }
    RadioGroup* rg1() const { return m_rg1; }
    QLabel* Image1() const { return m_image1; }
    RadioGroup* rgscale() const { return m_rgscale; }
    QLineEdit* Edit1() const { return m_edit1; }
    QCheckBox* cb2() const { return m_cb2; }
    QCheckBox* Showcursor1() const { return m_showcursor1; }
    QCheckBox* redpoint() const { return m_redpoint; }
    QSpinBox* spinrefresh() const { return m_spinrefresh; }
    QPlainTextEdit* Memodisplay() const { return m_memodisplay; }
    QComboBox* audienceDisplay() const { return m_audienceDisplay; }
    PresenterPage* presenterPage() const { return m_presenterPage; }

Q_SIGNALS:
    // "Confirm Changes": the capture timers follow this update rate.
    void updateRateConfirmed(int rate);
    // The part of "Reset all options" that belongs to the control window: the auto-hide notice
    // comes back, auto hide and the taskbar button are switched on and the display window is
    // shown.
    void controlWindowResetRequested();
    // "Reset all options" is done: the settings file goes, so the next start begins afresh.
    void allOptionsReset();

protected:
    bool event(QEvent* event) override;

private:
    QWidget* addPage(const QString& caption);
    void buildPositionsPage(QWidget* page);
    void buildGraphicPage(QWidget* page);
    void buildRatePage(QWidget* page);
    void takeSettings(const DisplayOptions& options, int updateRate);
    void showZoom();
    void zoomStepped();
    void fillDisplayList();
    void fillAudienceChoices();
    void audienceDisplayChosen(int index);

    Prompts& m_prompts;
    TFmonitor* m_monitor = nullptr;
    DisplayOptions m_options;
    double m_zoomTenths = 10.0;

    QTabWidget* m_pages = nullptr;
    QLabel* m_image1 = nullptr;
    RadioGroup* m_rg1 = nullptr;
    QToolButton* m_sb5 = nullptr;
    RadioGroup* m_rgscale = nullptr;
    QLineEdit* m_edit1 = nullptr;
    QCheckBox* m_cb2 = nullptr;
    QCheckBox* m_showcursor1 = nullptr;
    QCheckBox* m_redpoint = nullptr;
    QSpinBox* m_spinrefresh = nullptr;
    QPlainTextEdit* m_memodisplay = nullptr;
    QComboBox* m_audienceDisplay = nullptr;
    PresenterPage* m_presenterPage = nullptr;
    QVBoxLayout* m_detailsLayout = nullptr;
};

} // namespace orvella
