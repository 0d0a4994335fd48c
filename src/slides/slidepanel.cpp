/*
 * Builds the slide panel's widgets at fixed positions, creates the SlidePlayer on plain pointers
 * to them, and wires the buttons, the duration box and the step timer to the player's handlers.
 * The player must exist before buildButtons and the connects, because both take its address. The
 * panel owns the player through a unique_ptr and the widgets through Qt parenting. m_player is
 * declared last, so it is destroyed before the timer and before QWidget deletes the child widgets
 * it points to.
 */
#include "slides/slidepanel.h"

#include "display/imageview.h"
#include "slides/slideplayer.h"
#include "ui/background.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

namespace orvella {

SlidePanel::SlidePanel(SharedFrame& frame, Tfss& setup, Prompts& prompts, QWidget* parent)
    : QWidget(parent), m_previewFrame(new QWidget(this)),
      m_preview(new ImageView(Qt::black, m_previewFrame)),
      m_loop(new QCheckBox(QStringLiteral("Loop"), this)), m_duration(new QSpinBox(this)) {
    setObjectName(QStringLiteral("SlidePanel"));
    // The panel fills its parent when there is one; without a parent it keeps its default
    // geometry.
    if (parent)
        setGeometry(parent->rect());
    m_previewFrame->setObjectName(QStringLiteral("Panel3"));
    m_previewFrame->setGeometry(4, 4, 283, 197);
    setBackground(m_previewFrame, Qt::black);
    m_preview->setObjectName(QStringLiteral("slika2"));
    m_preview->setGeometry(m_previewFrame->rect());
    m_preview->setScaleParams({ScaleMode::Resize, 1.0, true});

    m_loop->setObjectName(QStringLiteral("cbloop"));
    m_loop->setGeometry(293, 8, 90, 20);
    m_loop->setStyleSheet(QStringLiteral("QCheckBox { color: white; }"));
    m_loop->setChecked(true);
    auto* durationLabel = new QLabel(QStringLiteral("Duration (s)"), this);
    durationLabel->setObjectName(QStringLiteral("l_td"));
    durationLabel->setGeometry(293, 40, 90, 16);
    durationLabel->setStyleSheet(QStringLiteral("color: white"));
    m_duration->setObjectName(QStringLiteral("tbr"));
    m_duration->setGeometry(293, 58, 80, 22);
    // The player multiplies this value by 1000 for the timer, so 1 to 5000 seconds gives 1000 to
    // 5000000 ms, well within int.
    m_duration->setRange(1, 5000);
    m_duration->setValue(4);
    // This one-second interval holds only until Show or a duration change sets it from the spin
    // box.
    m_stepTimer.setInterval(1000);

    // SlideViews gets raw pointers; they stay valid because the widgets and the timer outlive the
    // player, as described above.
    m_player = std::make_unique<SlidePlayer>(
        SlideViews{m_previewFrame, m_preview, m_loop, m_duration, &m_stepTimer}, frame, setup,
        prompts);
    buildButtons();
    // Every duration change resets the step timer's interval through the player, also while a show
    // runs.
    connect(m_duration, &QSpinBox::valueChanged, m_player.get(), &SlidePlayer::tbrChange);
    connect(&m_stepTimer, &QTimer::timeout, m_player.get(), &SlidePlayer::TimerStepTimer);
}

SlidePanel::~SlidePanel() = default;

void SlidePanel::buildButtons() {
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("Panel7"));
    row->setGeometry(4, 205, 378, 34);
    // Each entry gives a button's object name, icon, tooltip, left edge and width in the row, and
    // the player handler that its click calls.
    const struct {
        const char* name;
        QStyle::StandardPixmap glyph;
        const char* hint;
        int left;
        int width;
        void (SlidePlayer::*handler)();
    } buttons[] = {
        {"SpeedButtonFirstOne", QStyle::SP_MediaSkipBackward, "First Image", 0, 33,
         &SlidePlayer::SpeedButtonFirstOneClick},
        {"SpeedButton10", QStyle::SP_MediaSeekBackward, "Previous", 35, 33,
         &SlidePlayer::SpeedButton10Click},
        {"SpeedButtonPlayForward", QStyle::SP_MediaPlay, "Show", 70, 66,
         &SlidePlayer::SpeedButtonPlayForwardClick},
        {"SpeedButton11", QStyle::SP_MediaSeekForward, "Next", 138, 33,
         &SlidePlayer::SpeedButton11Click},
        {"SpeedButtonLastOne", QStyle::SP_MediaSkipForward, "Last Image", 173, 33,
         &SlidePlayer::SpeedButtonLastOneClick},
        {"SpeedButtonPause", QStyle::SP_MediaStop, "Stop", 208, 33,
         &SlidePlayer::SpeedButtonPauseClick},
        {"sbadslide", QStyle::SP_FileDialogDetailedView, "Set Up", 345, 33,
         &SlidePlayer::sbadslideClick},
    };
    // Every button is 33 pixels tall in a 34-pixel row; Show is 66 wide, and Set Up stands apart
    // at 345.
    for (const auto& b : buttons) {
        auto* button = new QToolButton(row);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setGeometry(b.left, 0, b.width, 33);
        button->setAutoRaise(true);
        button->setIcon(style()->standardIcon(b.glyph));
        button->setIconSize(QSize(20, 20));
        button->setToolTip(QString::fromLatin1(b.hint));
        // The hint doubles as the accessible name because the buttons show only icons.
        button->setAccessibleName(QString::fromLatin1(b.hint));
        // With NoFocus, clicking a button does not take keyboard focus.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, m_player.get(), b.handler);
    }
}

} // namespace orvella
