#pragma once

#include "snapshot/rememberedcapture.h"

#include <QDialog>
#include <QImage>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace orvella {

class HotKeyEdit;
class Platform;
class Prompts;
class SharedFrame;
class TfisHotKey;

// The capture window: saves the shared frame as numbered image files each time the system-wide
// hot key is pressed, also while another program has the focus. Closing the window leaves the
// hot key armed.
class TFsave final : public QDialog {
    Q_OBJECT
public:
    // `frame` is read at each press.
    TFsave(Platform& platform, Prompts& prompts, const SharedFrame& frame);
    ~TFsave() override;

    // The hot-key text and beep choice kept between runs: set from the settings at start, applied
    // when the window opens, changed by "Start"/"Stop" and by the beep box.
    const RememberedCapture& remembered() const { return m_remembered; }
    void setRemembered(const RememberedCapture& remembered) { m_remembered = remembered; }

    // Handlers.
    void FormActivate();
    void BitBtn1Click();
    void bbokClick();
    void fishHotKey();

    // The counter's number; a text that is not a number counts as 0.
    int counter() const;
    // `orvella --capture`: saves a frame as the shortcut key does while capturing is started.
    // Returns the answer for the sender, starting with "saved" when a frame was saved.
    QString captureCommand();

    // Controls, for tests.
    QLineEdit* edit1() const { return m_edit1; }
    QSpinBox* SpinEdit1() const { return m_spinEdit1; }
    QLineEdit* Edit2() const { return m_edit2; }
    QComboBox* cbformat() const { return m_cbformat; }
    QCheckBox* cbBeep() const { return m_cbBeep; }
    HotKeyEdit* HotKey() const { return m_hotKey; }
    QLabel* Label6() const { return m_label6; }
    QLabel* route() const { return m_route; }
    QPushButton* bbok() const { return m_bbok; }
    QPushButton* BitBtn1() const { return m_bitBtn1; }
    QPushButton* BitBtn2() const { return m_bitBtn2; }
    QPushButton* BitBtn3() const { return m_bitBtn3; }
    TfisHotKey& fish() { return *m_fish; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void updatePreview();
    void saveFrame();

    Prompts& m_prompts;
    RememberedCapture m_remembered;
    const SharedFrame& m_frame;
    TfisHotKey* m_fish;
    QString m_browseFolder; // where the folder chooser starts: the folder chosen last
    bool m_busy = false;    // a press is being handled

    QLineEdit* m_edit1 = nullptr;
    QSpinBox* m_spinEdit1 = nullptr;
    QLineEdit* m_edit2 = nullptr;
    QComboBox* m_cbformat = nullptr;
    QCheckBox* m_cbBeep = nullptr;
    HotKeyEdit* m_hotKey = nullptr;
    QLabel* m_label6 = nullptr;
    QLabel* m_route = nullptr;
    QPushButton* m_bbok = nullptr;
    QPushButton* m_bitBtn1 = nullptr;
    QPushButton* m_bitBtn2 = nullptr;
    QPushButton* m_bitBtn3 = nullptr;
};

} // namespace orvella
