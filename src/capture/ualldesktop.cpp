#include "capture/ualldesktop.h"

#include "capture/ugrab.h"
#include "ui/prompts.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace orvella {
namespace {

// How long the screen may take to show the windows gone, where it is read from frames that the
// desktop hands out later.
constexpr int kRepaintMs = 1000;

} // namespace

TfAlldesktop::TfAlldesktop(DesktopCapture& capture, Prompts& prompts)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_capture(capture),
      m_prompts(prompts), m_rg1(new QGroupBox(QStringLiteral(" Display"), this)),
      m_items(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("fAlldesktop"));
    setWindowTitle(QStringLiteral("Orvella"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(342, 160);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(234, 234, 234));
    setPalette(pal);
    setAutoFillBackground(true);

    m_rg1->setObjectName(QStringLiteral("rg1"));
    m_rg1->setGeometry(8, 8, 326, 104);
    const char* const items[] = {"All Desktop", "Part of Desktop"};
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(QString::fromLatin1(items[i]), m_rg1);
        item->setGeometry(16, 26 + i * 34, 290, 24);
        m_items->addButton(item, i);
    }
    setChoice(0);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setGeometry(158, 122, 84, 28);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TfAlldesktop::BitBtn1Click);
    // Esc closes a dialog as Cancel does.
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    cancel->setGeometry(250, 122, 84, 28);
    connect(cancel, &QPushButton::clicked, this, &TfAlldesktop::BitBtn2Click);
}

void TfAlldesktop::attach(TFgrab& overlay, QWidget& controlWindow) {
    m_overlay = &overlay;
    m_controlWindow = &controlWindow;
}

int TfAlldesktop::choice() const {
    return m_items->checkedId();
}

void TfAlldesktop::setChoice(int index) {
    if (QAbstractButton* item = m_items->button(index))
        item->setChecked(true);
}

void TfAlldesktop::BitBtn2Click() {
    reject();
}

void TfAlldesktop::BitBtn1Click() {
    const int top = y();
    QImage grabShot;
    if (choice() == static_cast<int>(DesktopChoice::PartOfDesktop)) {
        // Stop All gives the screen reader back; the frozen frame needs one that reads, and one
        // that starts here waits for its first frame. A reader that cannot start leaves the
        // frame empty, and starting the source says why.
        const bool starting = m_capture.frame().isNull();
        m_capture.prepare();
        const QScreen* shared = m_capture.mirroredScreen();
        const bool onShared =
            (m_controlWindow->isVisible() && m_controlWindow->screen() == shared) ||
            (isVisible() && screen() == shared);
        m_controlWindow->hide();
        move(x(), -500);
        hide();
        // Both windows leave the screen before it is read.
        QCoreApplication::processEvents();
        if (onShared || starting)
            m_capture.waitForRepaint(kRepaintMs);
        m_capture.GrabScreen(grabShot);
        m_overlay->setScreenshot(grabShot, m_capture.mirroredScreen());
        m_prompts.showModal(*m_overlay);
        m_controlWindow->show();
    }
    move(x(), top);
    done(Accepted);
}

} // namespace orvella
