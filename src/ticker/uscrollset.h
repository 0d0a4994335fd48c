#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;
class QToolButton;

namespace orvella {

class Prompts;
class RadioGroup;
class TFmonitor;
class TRealTimeMarquee;
struct ScrollTextSetting;

// The scrolling-text window: composes the ticker on its preview, sends it to the display
// window's edge, hides it, and saves and opens it as a scroll text file.
class Tfscrolset final : public QWidget {
    Q_OBJECT
public:
    Tfscrolset(Prompts& prompts, TFmonitor& monitor);

    TRealTimeMarquee* rtmSet() const { return m_rtmSet; }
    QWidget* gb2() const { return m_gb2; }
    QLineEdit* Edit1() const { return m_edit1; }
    QSlider* Xinterval() const { return m_xinterval; }
    QSlider* Xstep() const { return m_xstep; }
    QSpinBox* SpinEdit1() const { return m_spinEdit1; }
    RadioGroup* rg1() const { return m_rg1; }
    QColor backdropColor() const;

    void Edit1Change();
    void SpeedButton1Click();
    void XintervalChange();
    void XstepChange();
    void SpinEdit1Change();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton8Click();
    void sbhideClick();
    void BitBtn1Click();

Q_SIGNALS:
    // The control window shows or hides its strip that stands for the running ticker.
    void indicatorShown(const QColor& background, const QString& text, const QColor& textColor,
                        bool atTop);
    void indicatorHidden();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void recentrePreview();
    ScrollTextSetting currentSetting() const;
    void applySetting(const ScrollTextSetting& setting);

    Prompts& m_prompts;
    TFmonitor& m_monitor;
    QWidget* m_gb2 = nullptr;
    TRealTimeMarquee* m_rtmSet = nullptr;
    QLineEdit* m_edit1 = nullptr;
    QSlider* m_xinterval = nullptr;
    QSlider* m_xstep = nullptr;
    QSpinBox* m_spinEdit1 = nullptr;
    RadioGroup* m_rg1 = nullptr;
    QString m_proposedName;
};

} // namespace orvella
