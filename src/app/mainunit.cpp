/*
 * Builds and drives the frameless, always-on-top control window. It has a column of source
 * buttons, a stack of preview pages in one panel, a top row with Stop, Send, auto-send, resize,
 * menu and close, and a popup menu. The constructor builds the widgets. attach() must follow
 * before any button is used, because the handlers dereference the windows it stores and it creates
 * the slide panel. Picking a source moves the orange marker, then setSourceMode interrupts work in
 * flight and tells each source whether it is chosen. stopPictureSources halts the other timers.
 * Source frames come back by signal into preview methods, which check an InterruptionToken after
 * they process pending events.
 */
#include "app/mainunit.h"

#include "capture/choicedialog.h"
#include "capture/clipboardsource.h"
#include "capture/desktopsource.h"
#include "capture/previewsize.h"
#include "capture/ualldesktop.h"
#include "capture/ugrab.h"
#include "capture/updaterate.h"
#include "capture/windowchooser.h"
#include "capture/windowsource.h"
#include "display/devicepixels.h"
#include "display/imageview.h"
#include "display/umonitor.h"
#include "display/uoptions.h"
#include "frame/interruptions.h"
#include "frame/sharedframe.h"
#include "platform/platform.h"
#include "platform/windowplacement.h"
#include "slides/slidepanel.h"
#include "slides/slideplayer.h"
#include "snapshot/usaveimage.h"
#include "text/textcopy.h"
#include "text/utext.h"
#include "ticker/uscrollset.h"
#include "ui/background.h"
#include "ui/colordialogcolors.h"
#include "ui/prompts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTextEdit>
#include <QToolButton>
#include <QWindow>

namespace orvella {

namespace {

// Expanded size. 278 fits the Options button (top 242, height 33) plus the panel's border.
constexpr int kClientWidth = kControlWindowWidth;
constexpr int kClientHeight = 278;
// Collapsed, only the top row of buttons (y 2 to 30) stays in view.
constexpr int kCollapsedHeight = 33;
constexpr int kTextBarHeight = 31;

QColor rgb(int r, int g, int b) {
    return QColor(r, g, b);
}

// The picture the shared frame holds before any source has delivered one.
QImage startPicture() {
    // A 35×35 dark square holding a ring. An orange disc 24 wide and a dark disc 10 wide are both
    // centred at 17.5.
    QImage picture(35, 35, QImage::Format_RGB888);
    picture.fill(rgb(35, 35, 35));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(249, 178, 36));
    p.drawEllipse(QRectF(5.5, 5.5, 24, 24));
    p.setBrush(rgb(35, 35, 35));
    p.drawEllipse(QRectF(12.5, 12.5, 10, 10));
    return picture;
}

} // namespace

// m_redall is a child of the window itself, not of m_panelALL, so raise() can lift it above the
// whole panel.
TMainForm::TMainForm(Platform& platform, Prompts& prompts, SharedFrame& frame,
                     Interruptions& interruptions, const ControlWindowSettings& settings)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_platform(platform), m_prompts(prompts), m_frame(frame), m_interruptions(interruptions),
      m_panelALL(new QWidget(this)), m_redall(new QFrame(this)),
      m_sbred(new QToolButton(m_redall)) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Orvella"));
    resize(kClientWidth, kClientHeight);
    setBackground(this, rgb(238, 238, 238));

    m_panelALL->setObjectName(QStringLiteral("panelALL"));
    // The 1-pixel inset leaves the grey border that paintEvent draws visible.
    m_panelALL->setGeometry(1, 1, kClientWidth - 2, kClientHeight - 2);
    setBackground(m_panelALL, rgb(98, 98, 98));
    // Presses on the bare panel drag the window through eventFilter.
    m_panelALL->installEventFilter(this);

    const QString buttonStyle =
        QStringLiteral("QToolButton { border: none; color: white; background: transparent; }"
                       "QToolButton:hover { background: rgb(120,120,120); }"
                       "QToolButton:pressed { background: rgb(70,70,70); }"
                       "QToolButton::menu-indicator { image: none; }");
    // The panel's style sheet cascades to every tool button added to it below.
    m_panelALL->setStyleSheet(buttonStyle);

    auto* stop =
        addButton("sbSTOP", {5, 2, 33, 28}, ButtonPicture::Stop, QStringLiteral("Stop All"));
    connect(stop, &QToolButton::clicked, this, &TMainForm::sbSTOPClick);
    // Source buttons sit 35 pixels apart from top 32 (32, 67, … 242). beginSource later moves the
    // marker to the clicked one's y.
    const struct {
        const char* name;
        int top;
        ButtonPicture picture;
        const char* hint;
        void (TMainForm::*handler)();
    } sources[] = {
        {"SpeedButton1", 32, ButtonPicture::Desktop, "Desktop", &TMainForm::SpeedButton1Click},
        {"SpeedButton6", 67, ButtonPicture::Window, "Single Application",
         &TMainForm::SpeedButton6Click},
        {"SpeedButton2", 102, ButtonPicture::Clipboard, "Clipboard", &TMainForm::SpeedButton2Click},
        {"SpeedButton3", 137, ButtonPicture::Images, "Images", &TMainForm::SpeedButton3Click},
        {"sbtext", 172, ButtonPicture::Text, "Text", &TMainForm::sbtextClick},
        {"SBSCroll", 207, ButtonPicture::ScrollText, "Scroll Text", &TMainForm::SBSCrollClick},
        {"sboptions", 242, ButtonPicture::Options, "Options", &TMainForm::sbOptionsClick},
    };
    for (const auto& s : sources) {
        auto* button =
            addButton(s.name, {5, s.top, 33, 33}, s.picture, QString::fromLatin1(s.hint));
        connect(button, &QToolButton::clicked, this, s.handler);
    }

    auto* send = addButton("SpeedButton8", {42, 2, 60, 28}, ButtonPicture::Send,
                           QStringLiteral("Send to second monitor"));
    send->setToolButtonStyle(Qt::ToolButtonIconOnly);
    send->setLayoutDirection(Qt::RightToLeft);
    connect(send, &QToolButton::clicked, this, &TMainForm::SpeedButton8Click);

    m_cbx1 = new QCheckBox(QStringLiteral("automatically send  "), m_panelALL);
    m_cbx1->setObjectName(QStringLiteral("cbx1"));
    m_cbx1->setGeometry(119, 10, 112, 12);
    m_cbx1->setFocusPolicy(Qt::NoFocus);
    m_cbx1->setStyleSheet(QStringLiteral("QCheckBox { color: white; font-size: 9px; }"
                                         "QCheckBox::indicator { width: 10px; height: 10px; }"));
    // The check box drives the frame's auto-send, and the frame's autoSendChanged sets it back.
    // setChecked emits toggled only on a real change, so the pair does not loop.
    connect(m_cbx1, &QCheckBox::toggled, &m_frame, &SharedFrame::setAutoSend);
    connect(m_cbx1, &QCheckBox::toggled, this, &TMainForm::CBX1Click);
    connect(&m_frame, &SharedFrame::autoSendChanged, m_cbx1, &QCheckBox::setChecked);
    connect(&m_frame, &SharedFrame::cleared, this, &TMainForm::clearPreviews);

    auto* resizeButton =
        addButton("sb10", {338, 2, 30, 28}, ButtonPicture::Resize, QStringLiteral("Resize"));
    connect(resizeButton, &QToolButton::clicked, this, &TMainForm::sb10Click);

    // The menu must exist before the menu button takes it. The constructor's closing calls also
    // set the m_autoHide1 and m_stbar checks.
    buildMenu();
    auto* menuButton =
        addButton("SBPOP", {372, 2, 30, 28}, ButtonPicture::Menu, QStringLiteral("Menu"));
    menuButton->setCursor(Qt::ArrowCursor);
    menuButton->setMenu(m_popup1);
    menuButton->setPopupMode(QToolButton::InstantPopup);

    auto* close =
        addButton("SpeedButton7", {406, 2, 18, 18}, ButtonPicture::Close, QStringLiteral("Close"));
    connect(close, &QToolButton::clicked, this, &TMainForm::SpeedButton7Click);

    // The preview pages create m_panel1, which the two status labels below are placed in.
    buildPreviewPages();

    m_disconnectedNotice = new QLabel(QStringLiteral("Second display disconnected"), m_panel1);
    m_disconnectedNotice->setObjectName(QStringLiteral("disconnectedNotice"));
    m_disconnectedNotice->setAlignment(Qt::AlignCenter);
    m_disconnectedNotice->setGeometry(0, 0, m_panel1->width(), 24);
    setBackground(m_disconnectedNotice, rgb(249, 178, 36));
    m_disconnectedNotice->hide();

    m_networkStatus = new QLabel(m_panel1);
    m_networkStatus->setObjectName(QStringLiteral("networkStatus"));
    m_networkStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The network status sits right-aligned 20 pixels above the preview panel's bottom edge.
    m_networkStatus->setGeometry(0, m_panel1->height() - 20, m_panel1->width() - 4, 14);
    m_networkStatus->setStyleSheet(QStringLiteral("color: rgb(255,255,230)"));
    m_networkStatus->hide();

    // The marker lies on the window itself, over the source buttons.
    m_redall->setObjectName(QStringLiteral("redall"));
    // The marker is 44×33 at x 0. Only its y changes, in beginSource.
    m_redall->setGeometry(0, 0, 44, 33);
    setBackground(m_redall, rgb(249, 178, 36));
    m_redall->setEnabled(false);
    m_sbred->setObjectName(QStringLiteral("sbred"));
    m_sbred->setGeometry(6, 0, 33, 33);
    m_sbred->setAutoRaise(true);
    m_sbred->setIconSize(QSize(24, 24));
    m_redall->hide();
    m_redall->raise();

    // The 200 ms poll drives the auto-hide fade, and it runs only while setAutoHide(true) holds.
    m_timer2.setInterval(200);
    connect(&m_timer2, &QTimer::timeout, this, &TMainForm::Timer2Timer);

    // The chooser fills m_panel2 with window thumbnails, and a clicked one reaches ImageClick.
    m_windowChooser = std::make_unique<WindowChooser>(m_platform, *m_panel2);
    connect(m_windowChooser.get(), &WindowChooser::imageClicked, this, &TMainForm::ImageClick);

    // This is the expanded size that sb10Click restores after a collapse.
    m_savedClientHeight = height();
    m_savedClientWidth = width();
    m_frame.setFrame(startPicture());

    // Saved settings come last, once the menu actions they check exist.
    move(settings.left, settings.top);
    m_autoHideAgain = settings.autoHideNoticeSeen;
    setAutoHide(settings.autoHide);
    // The window is not yet visible here, so this only applies the taskbar setting and does not
    // show it.
    setTaskbarButtonShown(settings.taskbarButton);
}

TMainForm::~TMainForm() = default;

void TMainForm::attach(const MainFormWindows& windows) {
    m_windows = windows;
    connect(m_windows.desktopSource, &DesktopSource::frameRead, this,
            &TMainForm::showDesktopPreview);
    // Only one live source ticks: a desktop tick ends the window source's.
    connect(m_windows.desktopSource, &DesktopSource::tickStarting, &m_windows.windowSource->timer(),
            &SourceTimer::stop);
    // Pointer marks switched on follow the pointer from the next tick, also on a still screen.
    for (QCheckBox* marks : {m_windows.options->Showcursor1(), m_windows.options->redpoint()})
        connect(marks, &QCheckBox::toggled, &m_windows.desktopSource->timer(), &SourceTimer::wake);
    connect(m_windows.windowSource, &WindowSource::frameCaptured, this,
            &TMainForm::showWindowPreview);
    connect(m_windows.clipboardSource, &ClipboardSource::pictureTaken, this,
            &TMainForm::showClipboardPreview);
    // These keep the "Show Second Display" check in step with the display window.
    connect(m_windows.monitor, &TFmonitor::activated, this,
            [this] { m_sbseconddisplay->setChecked(true); });
    connect(m_windows.monitor, &TFmonitor::closing, this,
            [this] { m_sbseconddisplay->setChecked(false); });
    connect(m_windows.monitor, &TFmonitor::audienceDisconnectedChanged, this,
            &TMainForm::showAudienceDisconnected);
    connect(m_windows.options, &Tfoptions::updateRateConfirmed, this, &TMainForm::applyUpdateRate);
    connect(m_windows.options, &Tfoptions::controlWindowResetRequested, this,
            &TMainForm::resetFromOptions);
    // The slide panel needs the slide setup window from m_windows, so it is built after the copy.
    attachSlidePanel();
}

QToolButton* TMainForm::addButton(const char* name, QRect place, ButtonPicture picture,
                                  const QString& hint) {
    auto* button = new QToolButton(m_panelALL);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    button->setAutoRaise(true);
    button->setIcon(buttonPicture(picture));
    // The icon is 24×24, shrunk to leave 2 pixels each side. The 18×18 close button gets 14×14,
    // and a 33×28 button keeps 24×24.
    button->setIconSize(QSize(24, 24).boundedTo(place.size() - QSize(4, 4)));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void TMainForm::buildPreviewPages() {
    m_panel1 = new QWidget(m_panelALL);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    // All four pages share the same 386×243 rectangle inside this panel, and showPage picks which
    // one is visible.
    m_panel1->setGeometry(43, 32, 386, 243);
    setBackground(m_panel1, rgb(67, 67, 67));
    // Only the panel's own surface drags the window, not the preview.
    m_panel1->setAttribute(Qt::WA_NoMousePropagation);
    // This is the one rectangle each page and the ImageView fill.
    const QRect page(0, 0, 386, 243);

    m_xpanel1 = new QWidget(m_panel1);
    m_xpanel1->setObjectName(QStringLiteral("xpanel1"));
    m_xpanel1->setGeometry(page);
    m_slika = new ImageView(rgb(56, 56, 56), m_xpanel1);
    m_slika->setObjectName(QStringLiteral("slika"));
    m_slika->setGeometry(page);
    m_slika->setScaleParams({ScaleMode::Resize, 1.0, true});
    m_xpanel1->hide();

    m_xpanel3 = new QWidget(m_panel1);
    m_xpanel3->setObjectName(QStringLiteral("xPanel3"));
    m_xpanel3->setGeometry(page);
    m_xpanel3->hide();

    auto* p9 = new QFrame(m_panel1);
    p9->setFrameShape(QFrame::Box);
    m_p9 = p9;
    m_p9->setObjectName(QStringLiteral("p9"));
    m_p9->setGeometry(page);
    m_red = new QTextEdit(m_p9);
    m_red->setObjectName(QStringLiteral("red"));
    m_red->setReadOnly(true);
    m_red->setFrameShape(QFrame::NoFrame);
    m_red->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_red->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_red->setGeometry(textPreviewPlace());
    auto* panel8 = new QWidget(m_p9);
    panel8->setObjectName(QStringLiteral("Panel8"));
    // The edit bar sits inside the frame's 1-pixel border. For a 243-high page, y = 243 − 1 − 31 =
    // 211 and width = 386 − 2 = 384.
    panel8->setGeometry(1, page.height() - 1 - kTextBarHeight, page.width() - 2, kTextBarHeight);
    setBackground(panel8, rgb(234, 234, 234));
    auto* edit = new QToolButton(panel8);
    edit->setObjectName(QStringLiteral("SpeedButton5"));
    edit->setText(QStringLiteral("Edit"));
    edit->setAutoRaise(true);
    edit->setStyleSheet(QStringLiteral("QToolButton { color: black; }"));
    // The Edit button is right-aligned: x = 384 − 60 = 324.
    edit->setGeometry(panel8->width() - 60, 3, 56, kTextBarHeight - 6);
    connect(edit, &QToolButton::clicked, this, &TMainForm::SpeedButton5Click);
    m_p9->hide();

    // Only this page is left unhidden, so it shows the caption until a source picks another page.
    m_panel2 = new QWidget(m_panel1);
    m_panel2->setObjectName(QStringLiteral("Panel2"));
    m_panel2->setGeometry(page);
    setBackground(m_panel2, rgb(35, 35, 35));
    auto* caption = new QLabel(QStringLiteral("Orvella"), m_panel2);
    caption->setGeometry(page);
    caption->setAlignment(Qt::AlignCenter);
    QFont font = caption->font();
    font.setPixelSize(19);
    font.setBold(true);
    caption->setFont(font);
    caption->setStyleSheet(QStringLiteral("color: rgb(255,255,230)"));

    m_pscroll = new QLabel(m_panel1);
    m_pscroll->setObjectName(QStringLiteral("pscroll"));
    // The indicator is a 6-pixel strip. showScrollIndicator moves it to the top or bottom edge.
    m_pscroll->setGeometry(0, page.height() - 6, page.width(), 6);
    m_pscroll->setAlignment(Qt::AlignCenter);
    m_pscroll->setAutoFillBackground(true);
    // Only a hint of the real ticker: its colours and a few pixels of its text.
    QFont hint(QStringLiteral("Arial Black"));
    hint.setPixelSize(5);
    hint.setBold(true);
    m_pscroll->setFont(hint);
    m_pscroll->hide();
}

void TMainForm::attachSlidePanel() {
    // The slide panel lives on the Images page and shares the same frame and prompts.
    m_slidePanel = new SlidePanel(m_frame, *m_windows.slideSetup, m_prompts, m_xpanel3);
    SlidePlayer* player = &m_slidePanel->player();
    // Picking Text reaches the player as textSourceChosen.
    connect(this, &TMainForm::slideShowStopRequested, player, &SlidePlayer::textSourceChosen);
    connect(player, &SlidePlayer::textSlideShown, this, &TMainForm::showTextSlide);
    connect(player, &SlidePlayer::textSlideEnded, this, &TMainForm::endTextSlide);
}

// A text slide's text takes the slide preview's place; the text preview keeps it for the Text
// source.
void TMainForm::showTextSlide(const QTextDocument& text) {
    replaceText(*m_red->document(), text);
    // The text preview widget itself moves into the slide preview frame and fills it.
    placeTextPreview(m_slidePanel->previewFrame(), m_slidePanel->previewFrame()->rect());
}

void TMainForm::endTextSlide() {
    placeTextPreview(m_p9, textPreviewPlace());
}

// setParent leaves the widget hidden, so it is shown again after every move.
void TMainForm::placeTextPreview(QWidget* page, const QRect& place) {
    if (m_red->parentWidget() != page)
        m_red->setParent(page);
    m_red->setGeometry(place);
    m_red->show();
}

void TMainForm::buildMenu() {
    m_popup1 = new QMenu(this);
    m_popup1->setObjectName(QStringLiteral("Popup1"));
    m_sbseconddisplay = m_popup1->addAction(QStringLiteral("Show Second Display"));
    m_sbseconddisplay->setObjectName(QStringLiteral("sbseconddisplay"));
    m_sbseconddisplay->setCheckable(true);
    m_sbseconddisplay->setChecked(true);
    connect(m_sbseconddisplay, &QAction::triggered, this, &TMainForm::sbseconddisplayClick);

    m_stbar = m_popup1->addAction(QStringLiteral("Show taskbar button"));
    m_stbar->setObjectName(QStringLiteral("stbar"));
    m_stbar->setCheckable(true);
    // The constructor's closing setTaskbarButtonShown call sets this check again.
    m_stbar->setChecked(m_taskbarButtonShown);
    connect(m_stbar, &QAction::triggered, this, &TMainForm::stbarClick);

    auto* capture = m_popup1->addAction(QStringLiteral("Capture Image"));
    capture->setObjectName(QStringLiteral("MinimizeittoTrayIcon1"));
    connect(capture, &QAction::triggered, this, &TMainForm::MinimizeittoTrayIcon1Click);

    auto* options = m_popup1->addAction(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("Options1"));
    connect(options, &QAction::triggered, this, &TMainForm::sbOptionsClick);

    m_autoHide1 = m_popup1->addAction(QStringLiteral("Auto hide Orvella"));
    m_autoHide1->setObjectName(QStringLiteral("AutoHide1"));
    m_autoHide1->setCheckable(true);
    connect(m_autoHide1, &QAction::triggered, this, &TMainForm::AutoHide1Click);

    m_popup1->addSeparator()->setObjectName(QStringLiteral("N1"));
    auto* about = m_popup1->addAction(QStringLiteral("About"));
    about->setObjectName(QStringLiteral("About1"));
    connect(about, &QAction::triggered, this, &TMainForm::About1Click);
    m_popup1->addSeparator()->setObjectName(QStringLiteral("N2"));
    auto* exit = m_popup1->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("Exit1"));
    // Exit runs the same steps as the close button.
    connect(exit, &QAction::triggered, this, &TMainForm::SpeedButton7Click);
}

void TMainForm::paintEvent(QPaintEvent*) {
    // The 1-pixel grey frame around the panel.
    QPainter p(this);
    p.setPen(rgb(128, 128, 128));
    // The rectangle is shrunk by 1 because a 1-pixel pen outlines one pixel past width and height.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- hand-off ----

void TMainForm::setSourceMode(SourceMode mode) {
    // Only a real change of mode interrupts. Each picture source learns whether it is the chosen
    // one, and the frame is idle only for None.
    if (mode != m_sourceMode)
        m_interruptions.interrupt();
    m_sourceMode = mode;
    m_windows.desktopSource->setChosen(mode == SourceMode::Desktop);
    m_windows.windowSource->setChosen(mode == SourceMode::Window);
    m_windows.clipboardSource->setChosen(mode == SourceMode::Clipboard);
    m_frame.setIdle(mode == SourceMode::None);
    Q_EMIT sourceModeChanged(mode);
}

void TMainForm::clearPreviews() {
    // Images previews through the slide panel. The main view is cleared only while the window is
    // expanded.
    if (m_sourceMode == SourceMode::Images)
        m_slidePanel->preview()->fillBlack(m_slidePanel->preview()->size() + QSize(1, 1));
    if (isExpanded())
        m_slika->fillBlack(m_slika->size() + QSize(1, 1));
}

void TMainForm::sbSTOPClick() {
    ++m_stopCount;
    // The interrupt comes first, so any preview or build loop holding a token gives up at its next
    // check.
    m_interruptions.interrupt();
    // The order of steps is: hide the marker, clear the frame, set mode None, hide the display's
    // pictures, switch auto-send off, hide the ticker, let events run, stop the sources, release
    // the desktop capture.
    try {
        m_redall->hide();
        m_frame.ClearImage();
        setSourceMode(SourceMode::None);
        m_windows.monitor->hidePictures();
        m_cbx1->setChecked(false);
        m_windows.monitor->hideTicker();
        hideScrollIndicator();
        QCoreApplication::processEvents();
        stopPictureSources();
        m_windows.desktopSource->release();
        QCoreApplication::processEvents();
    } catch (...) {
        // Stop All reports nothing; a failing step ends the sequence.
    }
}

// Text mode turns auto-send off and sends the editor's document. Every other mode shows pictures.
// A None mode stops there. A picture mode such as Desktop calls showPictures again and then shares
// the frame.
void TMainForm::SpeedButton8Click() {
    TFmonitor* monitor = m_windows.monitor;
    if (m_sourceMode != SourceMode::Text) {
        monitor->showPictures();
    } else {
        m_cbx1->setChecked(false);
        monitor->showText(*m_red->document());
    }
    if (m_sourceMode == SourceMode::None)
        return;
    if (m_sourceMode != SourceMode::Text)
        monitor->showPictures();
    m_frame.ShareM();
}

void TMainForm::CBX1Click(bool checked) {
    // Only turning auto-send on does anything: it shows pictures and shares the current frame at
    // once.
    if (!checked)
        return;
    m_windows.monitor->showPictures();
    m_frame.ShareM();
}

// ---- source buttons ----

void TMainForm::beginSource(QToolButton* button, bool clear) {
    // The marker keeps its x and takes the button's y, icon and tooltip.
    m_redall->move(m_redall->x(), button->y());
    m_sbred->setIcon(button->icon());
    m_sbred->setToolTip(button->toolTip());
    m_redall->setToolTip(button->toolTip());
    m_redall->show();
    // Pending events run so the marker appears before the steps that follow.
    QCoreApplication::processEvents();
    if (clear)
        m_frame.ClearImage();
}

void TMainForm::showPage(QWidget* page) {
    // Exactly one of the four pages ends up visible. Any other widget hides all four.
    for (QWidget* p : {m_panel2, m_xpanel1, m_xpanel3, m_p9})
        p->setVisible(p == page);
}

void TMainForm::showPicturesOnDisplay() {
    m_windows.monitor->showPictures();
}

// The desktop capture is not released here, unlike the window capture. Stop All releases it
// separately.
void TMainForm::stopPictureSources() {
    m_windows.windowSource->timer().stop();
    m_windows.desktopSource->timer().stop();
    m_slidePanel->stepTimer().stop();
    m_slidePanel->player().sourceStopped();
    m_windows.windowSource->release();
}

void TMainForm::SpeedButton1Click() {
    beginSource(findChild<QToolButton*>(QStringLiteral("SpeedButton1")), true);
    DesktopSource& source = *m_windows.desktopSource;
    // The desktop timer stops before the prompts, so no tick runs during them.
    source.timer().stop();
    // Where the desktop must agree to share the screen first, a refusal ends the source.
    if (const QString problem = source.capture().prepare(); !problem.isEmpty()) {
        m_prompts.message(QStringLiteral("Orvella"), problem, PromptIcon::Warning);
        sbSTOPClick();
        return;
    }
    m_windows.monitor->setMirroredScreen(m_platform.mirroredScreen());
    if (m_prompts.showModal(*m_windows.desktopChoice) != QDialog::Accepted) {
        sbSTOPClick();
        return;
    }
    const int choice = m_windows.desktopChoice->choice();
    // Choices 0 and 1 map directly to a DesktopChoice. Any other value, for example 2, passes
    // nullopt, and the overlay's grabbed rectangle is used.
    source.setArea(choice == 0 || choice == 1 ? std::optional(static_cast<DesktopChoice>(choice))
                                              : std::nullopt,
                   m_windows.regionOverlay->grabRect());
    // The display keeps its picture until the operator sends a frame or ticks the box.
    m_cbx1->setChecked(false);
    showPage(m_xpanel1);
    showPicturesOnDisplay();
    setSourceMode(SourceMode::Desktop);
    m_windows.clipboardSource->setWatching(false);
    stopPictureSources();
    // The timer starts last because stopPictureSources, just above, stops the desktop timer too.
    source.timer().start();
}

void TMainForm::showDesktopPreview() {
    // The frame is drawn only while the window is expanded.
    if (!isExpanded())
        return;
    const DesktopCapture& capture = m_windows.desktopSource->capture();
    m_slika->updateBitmap(capture.frame(), capture.changedSince(m_slika->bitmap()));
}

void TMainForm::applyUpdateRate(int rate) {
    // Both timed sources share one interval computed from the rate.
    m_windows.windowSource->timer().setInterval(updateIntervalMs(rate));
    m_windows.desktopSource->timer().setInterval(updateIntervalMs(rate));
}

void TMainForm::SpeedButton6Click() {
    beginSource(findChild<QToolButton*>(QStringLiteral("SpeedButton6")), true);
    if (const QString problem = m_platform.windowCaptureProblem(); !problem.isEmpty()) {
        m_prompts.message(QStringLiteral("Orvella - Capture window"), problem,
                          PromptIcon::Information);
        sbSTOPClick();
        return;
    }
    // The control window is opaque while the thumbnails are taken.
    const double opacity = windowOpacity();
    setWindowOpacity(1.0);
    m_cbx1->setChecked(false);
    showPage(m_panel2);
    showPicturesOnDisplay();
    stopPictureSources();
    const int answer = ShowChoiceDialog(
        m_prompts, QStringLiteral("\rChoose what to capture") + QString(16, QLatin1Char(' ')),
        PromptIcon::Information, QStringLiteral("Orvella - Capture window"),
        {QStringLiteral("Single Window"), QStringLiteral("Single Window Area")});
    WindowSource& source = *m_windows.windowSource;
    // Yes ("Single Window") captures the window itself. Any other answer captures an area.
    source.begin(answer == ChoiceDialog::Yes ? WindowCaptureMode::Self : WindowCaptureMode::Area);
    setSourceMode(SourceMode::Window);
    m_windows.clipboardSource->setWatching(false);
    if (m_platform.desktopChoosesWindow()) {
        captureWindowTheDesktopChooses();
        setWindowOpacity(opacity);
        return;
    }

    // The thumbnail page stays hidden while it is built, and shows only if the build ran to the
    // end.
    m_panel2->hide();
    // A stop, another source or a new choice while the rows are built ends this build.
    const InterruptionToken token = m_interruptions.token();
    const bool built =
        m_windowChooser->build(source.mode(), [token] { return !token.interrupted(); });
    if (built)
        m_panel2->show();
    setWindowOpacity(opacity);
}

void TMainForm::captureWindowTheDesktopChooses() {
    WindowSource& source = *m_windows.windowSource;
    m_panel2->hide();
    // A stop, another source or a new choice while the desktop's chooser is open ends this one.
    const InterruptionToken token = m_interruptions.token();
    QString problem;
    std::unique_ptr<WindowCapture> capture = m_platform.captureChosenWindow(source.mode(), problem);
    // An interrupted pick leaves the window source as it is, without prompting.
    if (token.interrupted())
        return;
    if (!capture) {
        m_prompts.message(QStringLiteral("Orvella - Capture window"), problem, PromptIcon::Warning);
        sbSTOPClick();
        return;
    }
    // The source takes ownership of the capture. The preview page then shows, and ticking starts.
    source.adopt(std::move(capture));
    showPage(m_xpanel1);
    source.timer().start();
}

void TMainForm::ImageClick(QObject* sender) {
    // A thumbnail that cannot be read leaves the selection as it was.
    bool read = false;
    // The thumbnail's window is read from its "Tag" property as an unsigned 64-bit value.
    const WindowHandle window = sender->property("Tag").toULongLong(&read);
    if (read)
        m_windows.windowSource->select(window);
    showPage(m_xpanel1);
    // The timer starts even when the tag could not be read, continuing with the earlier selection.
    m_windows.windowSource->timer().start();
}

void TMainForm::showWindowPreview(const QImage& frame) {
    // A stop, another source or a new choice while pending events run ends the preview there.
    const InterruptionToken token = m_interruptions.token();
    // The preview gets the frame, whether the source changed since the preview's last source, and
    // the view's size in device pixels.
    m_windowPreview.update(frame, m_windows.windowSource->changedSince(m_windowPreview.source()),
                           deviceSize(*m_slika));
    QCoreApplication::processEvents();
    if (token.interrupted())
        return;
    const QImage& preview = m_windowPreview.picture();
    if (isExpanded() && !preview.isNull())
        m_slika->updateBitmap(preview, m_windowPreview.changedSince(m_slika->bitmap()));
}

void TMainForm::SpeedButton2Click() {
    beginSource(findChild<QToolButton*>(QStringLiteral("SpeedButton2")), true);
    setSourceMode(SourceMode::Clipboard);
    stopPictureSources();
    m_cbx1->setChecked(false);
    m_windows.clipboardSource->setWatching(true);
    showPage(m_xpanel1);
    showPicturesOnDisplay();
    m_windows.clipboardSource->begin();
}

void TMainForm::showClipboardPreview(const QImage& picture) {
    // The preview box is fixed, whatever the size of the preview view; in device pixels, so
    // that the preview is sharp on a scaled display.
    const QImage preview = scaledPreview(picture, QSize(407, 264) * m_slika->devicePixelRatioF());
    // A null scaled result leaves the view unchanged.
    if (preview.isNull())
        return;
    // A stop or another source while pending events run ends the preview there.
    const InterruptionToken token = m_interruptions.token();
    QCoreApplication::processEvents();
    if (token.interrupted())
        return;
    if (isExpanded())
        m_slika->setBitmap(preview);
}

void TMainForm::SpeedButton3Click() {
    beginSource(findChild<QToolButton*>(QStringLiteral("SpeedButton3")), true);
    m_cbx1->setChecked(false);
    stopPictureSources();
    m_windows.clipboardSource->setWatching(false);
    // No timer starts for Images. The slide panel on m_xpanel3 supplies the pictures.
    setSourceMode(SourceMode::Images);
    showPage(m_xpanel3);
    showPicturesOnDisplay();
}

QRect TMainForm::textPreviewPlace() const {
    // The text preview area is the frame's contents minus the 31-pixel edit bar at its bottom.
    return m_p9->contentsRect().adjusted(0, 0, 0, -kTextBarHeight);
}

void TMainForm::sbtextClick() {
    beginSource(findChild<QToolButton*>(QStringLiteral("sbtext")), true);
    // The slide player gives back the preview it may have borrowed for a text slide and ends a
    // running show at its next tick.
    Q_EMIT slideShowStopRequested();
    m_cbx1->setChecked(false);
    setSourceMode(SourceMode::Text);
    showPage(m_p9);
    Tftext& editor = *m_windows.textEditor;
    // The editor opens only for an empty preview. Otherwise its earlier answer decides.
    if (m_red->document()->isEmpty())
        editor.setResult(m_prompts.showModal(editor));
    // The editor's last answer counts even when it was not shown just now.
    if (editor.result() != QDialog::Accepted)
        return;
    transferTextToPreview();
}

void TMainForm::SpeedButton5Click() {
    Tftext& editor = *m_windows.textEditor;
    // Edit always opens the editor, and only an accepted edit replaces the preview text.
    editor.setResult(m_prompts.showModal(editor));
    if (editor.result() == QDialog::Accepted)
        transferTextToPreview();
}

// In memory, so that no file of the operator's is overwritten and a read-only folder does no
// harm.
void TMainForm::transferTextToPreview() {
    replaceText(*m_red->document(), *m_windows.textEditor->content());
}

void TMainForm::SBSCrollClick() {
    // The frame is not cleared for scroll text. The ticker is set up in its own window.
    beginSource(findChild<QToolButton*>(QStringLiteral("SBSCroll")), false);
    m_windows.scrollText->show();
    m_windows.scrollText->raise();
}

void TMainForm::showScrollIndicator(const QColor& background, const QString& text,
                                    const QColor& textColor, bool atTop) {
    QPalette pal = m_pscroll->palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::WindowText, textColor);
    m_pscroll->setPalette(pal);
    m_pscroll->setText(text);
    const int areaHeight = m_panel1->height();
    // At the bottom, y = 243 − 6 = 237 for the panel's height.
    m_pscroll->move(0, atTop ? 0 : areaHeight - m_pscroll->height());
    m_pscroll->show();
    m_pscroll->raise();
}

void TMainForm::hideScrollIndicator() {
    m_pscroll->hide();
}

void TMainForm::sbOptionsClick() {
    m_windows.options->show();
    m_windows.options->raise();
}

void TMainForm::About1Click() {
    m_prompts.showModal(*m_windows.about);
}

void TMainForm::MinimizeittoTrayIcon1Click() {
    m_prompts.showModal(*m_windows.captureWindow);
}

// ---- window ----

void TMainForm::sb10Click() {
    // A height above 100 means expanded, so the window collapses to the top row and the marker
    // hides.
    if (height() > 100) {
        resize(width(), kCollapsedHeight);
        m_redall->hide();
        return;
    }
    resize(m_savedClientWidth, m_savedClientHeight);
    // The preview shows the next frame also where nothing changed since.
    m_windows.desktopSource->timer().wake();
    m_windows.windowSource->timer().wake();
    // The window is kept on the first screen. With a first screen 1920 wide and a window 430 wide,
    // the limit is 1490, so an x of 1600 becomes 1485.
    const int firstWidth = QGuiApplication::screens().constFirst()->geometry().width();
    if (x() > firstWidth - width())
        move(firstWidth - width() - 5, y());
    // The marker returns only while a source is active.
    if (m_sourceMode != SourceMode::None)
        m_redall->show();
}

void TMainForm::sbseconddisplayClick() {
    TFmonitor* monitor = m_windows.monitor;
    // This toggles the display window and keeps the menu check matching it.
    if (monitor->isVisible()) {
        monitor->close();
        m_sbseconddisplay->setChecked(false);
    } else {
        monitor->show();
        m_sbseconddisplay->setChecked(true);
    }
}

void TMainForm::showAudienceDisconnected(bool disconnected) {
    m_disconnectedNotice->setVisible(disconnected);
    m_disconnectedNotice->raise();
    // The check follows the display window's real visibility, not the notice.
    m_sbseconddisplay->setChecked(m_windows.monitor->isVisible());
}

void TMainForm::showNetworkStatus(const QString& text) {
    m_networkStatus->setText(text);
    // Empty text hides the label.
    m_networkStatus->setVisible(!text.isEmpty());
    m_networkStatus->raise();
}

void TMainForm::setAutoHide(bool on) {
    m_autoHide = on;
    m_autoHide1->setChecked(on);
    if (on)
        m_timer2.start();
    else
        m_timer2.stop();
}

void TMainForm::AutoHide1Click() {
    setAutoHide(!m_autoHide);
    // The notice follows turning auto-hide on, unless "Don't show me again" was stored earlier.
    if (m_autoHide && !m_autoHideAgain)
        ShowAutoHideNotice();
}

void TMainForm::ShowAutoHideNotice() {
    bool dontShowAgain = false;
    const QString text = QStringLiteral(" \r   Move cursor to upper left corner to show hidden "
                                        "Orvella.          ");
    // The check box's state is stored only when the prompt returns true.
    if (m_prompts.messageWithCheckBox(QStringLiteral("Orvella"), text, PromptIcon::Information,
                                      QStringLiteral("Don't show me again."), dontShowAgain))
        m_autoHideAgain = dontShowAgain;
}

void TMainForm::Timer2Timer() {
    if (!m_autoHide)
        return;
    const QPoint screen = QCursor::pos();
    // The fader gets the cursor in screen and window coordinates plus the window's size. Its alpha
    // divided by 255 gives the opacity, so 255 is fully opaque.
    const int alpha = m_fader.tick({screen, mapFromGlobal(screen)}, width(), height(), width());
    const double opacity = alpha / 255.0;
    // Opacity is set only when it changes, not on every 200 ms tick.
    if (!qFuzzyCompare(windowOpacity(), opacity))
        setWindowOpacity(opacity);
}

void TMainForm::setTaskbarButtonShown(bool shown) {
    m_taskbarButtonShown = shown;
    m_stbar->setChecked(shown);
    const bool wasVisible = isVisible();
    // The window is hidden first. winId() then makes sure a native window, and so windowHandle(),
    // exists for the platform call. It reappears only if it was shown.
    hide();
    winId();
    m_platform.setTaskbarButtonShown(*windowHandle(), shown);
    if (wasVisible)
        show();
}

void TMainForm::stbarClick() {
    setTaskbarButtonShown(!m_taskbarButtonShown);
    // The menu action always leaves the window shown.
    show();
}

void TMainForm::SpeedButton7Click() {
    // The closing interval is set before Stop All runs.
    m_windows.windowSource->timer().setInterval(kClosingIntervalMs);
    m_windows.desktopSource->timer().setInterval(kClosingIntervalMs);
    sbSTOPClick();
    // Closing reaches closeEvent, which emits closing and ends the event loop.
    close();
    QCoreApplication::processEvents();
}

void TMainForm::placeDisplayWindow() {
    m_windows.monitor->placeAtStart();
}

bool TMainForm::event(QEvent* event) {
    // The first activation places the display window; a session without a window manager
    // never activates a window by itself, so the first showing counts as one.
    const bool activation =
        event->type() == QEvent::WindowActivate || event->type() == QEvent::Show;
    if (activation) {
        if (m_firstActivation)
            placeDisplayWindow();
        restoreColorDialogColors();
        m_firstActivation = false;
    }
    return QWidget::event(event);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Receivers run while the window and the event loop still exist.
    Q_EMIT closing();
    event->accept();
    QCoreApplication::quit();
}

ControlWindowSettings TMainForm::settings() const {
    // A minimized or maximized window stores its normal position, so it reopens there.
    const QPoint place = (isMinimized() || isMaximized()) ? normalGeometry().topLeft() : pos();
    // The fields are left, top, notice seen, auto-hide and taskbar button, in the order the
    // constructor reads them.
    return {place.x(), place.y(), m_autoHideAgain, m_autoHide, m_taskbarButtonShown};
}

// The control window's steps of "Reset all options".
void TMainForm::resetFromOptions() {
    // The reset shows the notice again, turns auto-hide and the taskbar button on, and shows the
    // display window with its menu check.
    m_autoHideAgain = false;
    setAutoHide(true);
    setTaskbarButtonShown(true);
    m_windows.monitor->show();
    m_sbseconddisplay->setChecked(true);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // Only the bare panel drags. Children such as m_panel1 are kept out by WA_NoMousePropagation.
    if (watched != m_panelALL)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Where the compositor alone places windows, it moves this one while the button is held.
        if (!windowsPlaceThemselves() && windowHandle() && windowHandle()->startSystemMove())
            return true;
        // If the system move is unavailable or refused, a manual drag starts from the press point
        // in panel coordinates.
        m_moving = true;
        m_moveStart = static_cast<QMouseEvent*>(event)->position().toPoint();
        return true;
    case QEvent::MouseMove:
        if (m_moving)
            move(pos() + static_cast<QMouseEvent*>(event)->position().toPoint() - m_moveStart);
        return m_moving;
    case QEvent::MouseButtonRelease:
        // The release ends any drag and is consumed either way.
        m_moving = false;
        return true;
    default:
        return false;
    }
}

} // namespace orvella
