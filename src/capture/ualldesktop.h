#pragma once

#include "capture/desktopcapture.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;

namespace orvella {

class Prompts;
class TFgrab;

// The desktop choice dialog: the whole primary display or a part of it dragged on the region
// overlay. It lives for the whole run, so the choice stays between uses.
class TfAlldesktop final : public QDialog {
    Q_OBJECT
public:
    TfAlldesktop(DesktopCapture& capture, Prompts& prompts);

    // The region overlay, and the control window that hides while a region is chosen.
    void attach(TFgrab& overlay, QWidget& controlWindow);

    // rg1's item index: 0 "All Desktop", 1 "Part of Desktop".
    int choice() const;
    void setChoice(int index);
    QGroupBox* rg1() const { return m_rg1; }

    void BitBtn1Click(); // OK
    void BitBtn2Click(); // Cancel

private:
    DesktopCapture& m_capture;
    Prompts& m_prompts;
    TFgrab* m_overlay = nullptr;
    QWidget* m_controlWindow = nullptr;
    QGroupBox* m_rg1;
    QButtonGroup* m_items;
};

} // namespace orvella
