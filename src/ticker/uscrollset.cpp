/*
 * The scrolling-text settings window. It lays out fixed-geometry controls around a preview ticker,
 * and each control's handler sets the matching property on that preview at once. Sending copies
 * the preview's settings to the display window's ticker. Saving collects the current settings into
 * a scroll text file, and opening applies a file's settings back through the same controls. The
 * colour dialog's custom colours are restored each time the window is activated and stored when it
 * closes.
 */
#include "ticker/uscrollset.h"

#include "base/inifile.h"
#include "display/colornumber.h"
#include "display/umonitor.h"
#include "ticker/scrolltextfile.h"
#include "ticker/trealtimemarquee.h"
#include "ui/background.h"
#include "ui/colordialogcolors.h"
#include "ui/prompts.h"
#include "ui/radiogroup.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

namespace orvella {

namespace {

// Height of the grey preview area, and the basis for centring the preview vertically in
// recentrePreview.
constexpr int previewAreaHeight = 210;
// With the preview at x = 4, its 601 pixels leave a 4-pixel margin on each side of the 609-pixel
// preview area.
constexpr int previewWidth = 601;

// Shared by the save and open prompts.
const QString fileFilter = QStringLiteral("Scroll Text File (.sct) (*.sct)");

QToolButton* pictureButton(QWidget* parent, const QString& name, const QIcon& icon,
                           const QString& hint, const QRect& geometry) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(icon);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setGeometry(geometry);
    return button;
}

QPushButton* captionButton(QWidget* parent, const QString& name, const QString& caption,
                           const QRect& geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

// The backdrop button shows a few colour patches.
QIcon paletteIcon() {
    // The four 9 by 9 patches start at 1 and 10, so they meet in the middle and leave a
    // transparent 1-pixel border on the 20 by 20 icon.
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(1, 1, 9, 9, Qt::red);
    painter.fillRect(10, 1, 9, 9, Qt::green);
    painter.fillRect(1, 10, 9, 9, Qt::blue);
    painter.fillRect(10, 10, 9, 9, Qt::yellow);
    return QIcon(pixmap);
}

// The page step equals the tick interval, so a page key or a click on the groove moves the slider
// by one tick mark.
QSlider* trackBar(QWidget* parent, const QString& name, int maximum, int tickInterval, int value,
                  const QRect& geometry) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    slider->setRange(0, maximum);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(tickInterval);
    slider->setPageStep(tickInterval);
    slider->setValue(value);
    slider->setGeometry(geometry);
    return slider;
}

void addLabel(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
}

} // namespace

Tfscrolset::Tfscrolset(Prompts& prompts, TFmonitor& monitor)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_prompts(prompts),
      m_monitor(monitor) {
    setObjectName(QStringLiteral("fscrolset"));
    setWindowTitle(QStringLiteral("Orvella - Scrolling text"));
    // Closing this window does not count towards quitting the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(620, 514);
    buildControls();
    // Centres the window on the primary screen, if there is one; otherwise it stays where it was
    // placed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void Tfscrolset::buildControls() {
    addLabel(this, QStringLiteral("Preview"), QRect(6, 2, 200, 16));
    m_gb2 = new QWidget(this);
    m_gb2->setObjectName(QStringLiteral("gb2"));
    m_gb2->setGeometry(5, 18, 609, previewAreaHeight);
    setBackground(m_gb2, colorFromNumber(8421504));

    m_rtmSet = new TRealTimeMarquee(m_gb2);
    m_rtmSet->setObjectName(QStringLiteral("rtmSet"));
    // The height of 20 matches the initial value of the height spin box below.
    m_rtmSet->setGeometry(4, 0, previewWidth, 20);
    m_rtmSet->setColor(Qt::white);
    m_rtmSet->setTextColor(palette().color(QPalette::WindowText));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    m_rtmSet->setFont(font);
    // Needs the preview's height, so it runs after the geometry is set.
    recentrePreview();

    auto* backdrop =
        pictureButton(m_gb2, QStringLiteral("SpeedButton4"), paletteIcon(),
                      QStringLiteral("Preview backdrop colour"), QRect(609 - 30, 0, 30, 30));
    connect(backdrop, &QToolButton::clicked, this, &Tfscrolset::SpeedButton4Click);

    auto* textGroup = new QGroupBox(QStringLiteral(" Enter Your Text  "), this);
    textGroup->setGeometry(5, 236, 609, 56);
    m_edit1 = new QLineEdit(textGroup);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setGeometry(10, 22, 556, 24);
    connect(m_edit1, &QLineEdit::textChanged, this, &Tfscrolset::Edit1Change);
    auto* clear = pictureButton(textGroup, QStringLiteral("SpeedButton1"),
                                style()->standardIcon(QStyle::SP_LineEditClearButton),
                                QStringLiteral("Clear the text"), QRect(570, 20, 28, 28));
    connect(clear, &QToolButton::clicked, this, &Tfscrolset::SpeedButton1Click);

    addLabel(this, QStringLiteral("Interval"), QRect(10, 306, 60, 20));
    // Range 0 to 100 milliseconds, starting at 10; the ticker limits the value it receives to the
    // timer's period range.
    m_xinterval = trackBar(this, QStringLiteral("Xinterval"), 100, 10, 10, QRect(70, 300, 230, 32));
    connect(m_xinterval, &QSlider::valueChanged, this, &Tfscrolset::XintervalChange);
    addLabel(this, QStringLiteral("Step"), QRect(320, 306, 40, 20));
    // Range 0 to 20 pixels; the ticker moves a step of 0 by one pixel per tick.
    m_xstep = trackBar(this, QStringLiteral("Xstep"), 20, 1, 1, QRect(370, 300, 240, 32));
    connect(m_xstep, &QSlider::valueChanged, this, &Tfscrolset::XstepChange);

    addLabel(this, QStringLiteral("Height"), QRect(10, 352, 60, 20));
    m_spinEdit1 = new QSpinBox(this);
    m_spinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // Each change of the value resizes the preview to that height and centres it again.
    m_spinEdit1->setRange(0, 200);
    m_spinEdit1->setValue(20);
    m_spinEdit1->setGeometry(70, 348, 70, 26);
    connect(m_spinEdit1, &QSpinBox::valueChanged, this, &Tfscrolset::SpinEdit1Change);

    m_rg1 = new RadioGroup(QStringLiteral("Position"),
                           {QStringLiteral("Top"), QStringLiteral("Bottom")}, this);
    m_rg1->setObjectName(QStringLiteral("rg1"));
    m_rg1->setGeometry(160, 340, 130, 64);
    // Bottom is selected at first.
    m_rg1->setItemIndex(1);

    auto* background = captionButton(this, QStringLiteral("SpeedButton2"),
                                     QStringLiteral("Background Color"), QRect(320, 346, 140, 30));
    connect(background, &QPushButton::clicked, this, &Tfscrolset::SpeedButton2Click);
    auto* fontButton = captionButton(this, QStringLiteral("SpeedButton3"), QStringLiteral("Font"),
                                     QRect(470, 346, 140, 30));
    connect(fontButton, &QPushButton::clicked, this, &Tfscrolset::SpeedButton3Click);

    auto* save = pictureButton(this, QStringLiteral("SpeedButton5"),
                               style()->standardIcon(QStyle::SP_DialogSaveButton),
                               QStringLiteral("Save scroll text"), QRect(8, 474, 34, 34));
    connect(save, &QToolButton::clicked, this, &Tfscrolset::SpeedButton5Click);
    auto* open = pictureButton(this, QStringLiteral("SpeedButton6"),
                               style()->standardIcon(QStyle::SP_DialogOpenButton),
                               QStringLiteral("Open scroll text"), QRect(46, 474, 34, 34));
    connect(open, &QToolButton::clicked, this, &Tfscrolset::SpeedButton6Click);

    auto* send = captionButton(this, QStringLiteral("SpeedButton8"), QStringLiteral("Send Text"),
                               QRect(300, 474, 100, 34));
    connect(send, &QPushButton::clicked, this, &Tfscrolset::SpeedButton8Click);
    auto* hide = captionButton(this, QStringLiteral("sbhide"), QStringLiteral("Hide"),
                               QRect(406, 474, 100, 34));
    connect(hide, &QPushButton::clicked, this, &Tfscrolset::sbhideClick);
    auto* close = captionButton(this, QStringLiteral("BitBtn1"), QStringLiteral("Close"),
                                QRect(512, 474, 100, 34));
    connect(close, &QPushButton::clicked, this, &Tfscrolset::BitBtn1Click);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &Tfscrolset::BitBtn1Click);
}

QColor Tfscrolset::backdropColor() const {
    return m_gb2->palette().color(QPalette::Window);
}

void Tfscrolset::recentrePreview() {
    // Integer halves: a height of 21 gives 105 - 10 = 95 as the top.
    m_rtmSet->move(m_rtmSet->x(), previewAreaHeight / 2 - m_rtmSet->height() / 2);
}

// Every edit also makes the preview active; setActive does nothing when it already is.
void Tfscrolset::Edit1Change() {
    m_rtmSet->setText(m_edit1->text());
    m_rtmSet->setActive(true);
    recentrePreview();
}

void Tfscrolset::SpeedButton1Click() {
    // Clearing emits textChanged, so the preview takes the empty text through Edit1Change.
    m_edit1->clear();
}

void Tfscrolset::XintervalChange() {
    // The slider's minimum is 0, so the cast never meets a negative value.
    m_rtmSet->setInterval(unsigned(m_xinterval->value()));
}

void Tfscrolset::XstepChange() {
    m_rtmSet->setStep(m_xstep->value());
}

void Tfscrolset::SpinEdit1Change() {
    m_rtmSet->resize(m_rtmSet->width(), m_spinEdit1->value());
    recentrePreview();
}

void Tfscrolset::SpeedButton2Click() {
    // An empty optional means the dialog was cancelled, and the colour stays.
    if (const std::optional<QColor> color = m_prompts.chooseColor(m_rtmSet->color()))
        m_rtmSet->setColor(*color);
}

// Qt's font dialog has no colour, so the text colour is chosen next, in the shared colour
// dialog with its custom colours.
void Tfscrolset::SpeedButton3Click() {
    const std::optional<QFont> font = m_prompts.chooseFont(m_rtmSet->font());
    if (!font)
        return;
    m_rtmSet->setFont(*font);
    if (const std::optional<QColor> color = m_prompts.chooseColor(m_rtmSet->textColor()))
        m_rtmSet->setTextColor(*color);
}

void Tfscrolset::SpeedButton4Click() {
    // The backdrop colour goes on the preview area, not on the ticker.
    if (const std::optional<QColor> color = m_prompts.chooseColor(backdropColor()))
        setBackground(m_gb2, *color);
}

// Interval and step are read from the sliders, but the height is read from the preview widget
// itself.
ScrollTextSetting Tfscrolset::currentSetting() const {
    ScrollTextSetting s;
    s.text = m_edit1->text();
    s.backdrop = colorNumber(backdropColor());
    s.interval = m_xinterval->value();
    s.step = m_xstep->value();
    s.backColor = colorNumber(m_rtmSet->color());
    s.height = m_rtmSet->height();
    s.position = m_rg1->itemIndex();
    s.fontColor = colorNumber(m_rtmSet->textColor());
    storeScrollTextFont(s, m_rtmSet->font());
    return s;
}

// Setting the edit and the sliders emits their change signals whenever the values differ, so their
// handlers update the preview. Slider values outside a slider's range are limited by the slider.
void Tfscrolset::applySetting(const ScrollTextSetting& s) {
    m_edit1->setText(s.text);
    setBackground(m_gb2, colorFromNumber(s.backdrop));
    m_xinterval->setValue(s.interval);
    m_xstep->setValue(s.step);
    m_rtmSet->setColor(colorFromNumber(s.backColor));
    // The preview takes the height the field allows, even when the field keeps its value.
    m_spinEdit1->setValue(s.height);
    // setValue emits nothing when the value is unchanged, so the preview is resized here in every
    // case.
    SpinEdit1Change();
    // Limited to -1 to 1, so only Top, Bottom or -1 are stored; Send treats a negative index as
    // leaving the display's edge unchanged.
    m_rg1->setItemIndex(std::clamp(s.position, -1, 1));
    m_rtmSet->setTextColor(colorFromNumber(s.fontColor));
    // The file's font fields are applied on top of the preview's current font.
    m_rtmSet->setFont(scrollTextFont(m_rtmSet->font(), s));
}

void Tfscrolset::SpeedButton5Click() {
    const QString path = m_prompts.saveFileName(
        {QString(), fileFilter, QString(), m_proposedName, QStringLiteral("sct")});
    // An empty path means the prompt was cancelled.
    if (path.isEmpty())
        return;
    IniFile ini;
    // Other sections of the file stay, so a file that cannot be read is not replaced.
    Result<void> status = ini.load(path);
    if (status.ok()) {
        writeScrollText(ini, currentSetting());
        status = ini.save(path);
    }
    if (!status.ok())
        m_prompts.message(QStringLiteral("Orvella"), status.message(), PromptIcon::Critical);
}

void Tfscrolset::SpeedButton6Click() {
    const QString path = m_prompts.openFileName({QString(), fileFilter, QString(), QString(), {}});
    if (path.isEmpty())
        return;
    // Kept even when loading fails; it becomes the proposed name of the next save.
    m_proposedName = path;
    IniFile ini;
    if (const Result<void> status = ini.load(path); status.ok())
        applySetting(readScrollText(ini));
    else
        m_prompts.message(QStringLiteral("Orvella"), status.message(), PromptIcon::Critical);
    // Runs whether or not loading succeeded, so the preview always restarts with the edit's
    // current text.
    m_rtmSet->setText(m_edit1->text());
    m_rtmSet->setActive(true);
    recentrePreview();
}

void Tfscrolset::SpeedButton8Click() {
    // Every setting is taken from the preview, not from the controls, except the height, which
    // comes from the spin box.
    TRealTimeMarquee* ticker = m_monitor.rtmdis();
    ticker->setText(m_edit1->text());
    ticker->setInterval(m_rtmSet->interval());
    ticker->setStep(m_rtmSet->step());
    ticker->setFont(m_rtmSet->font());
    ticker->setTextColor(m_rtmSet->textColor());
    ticker->setColor(m_rtmSet->color());
    // With no position selected, the display keeps its current edge; the signal below reports that
    // edge through tickerAtTop.
    if (m_rg1->itemIndex() >= 0)
        m_monitor.setTickerAtTop(m_rg1->itemIndex() == 0);
    m_monitor.showTicker(m_spinEdit1->value());
    Q_EMIT indicatorShown(m_rtmSet->color(), m_edit1->text(), m_rtmSet->textColor(),
                          m_monitor.tickerAtTop());
}

void Tfscrolset::sbhideClick() {
    m_monitor.hideTicker();
    Q_EMIT indicatorHidden();
}

void Tfscrolset::BitBtn1Click() {
    close();
}

bool Tfscrolset::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // The preview is centred again and the dialog's custom colours are restored each time the
        // window becomes active.
        recentrePreview();
        restoreColorDialogColors();
    }
    return QWidget::event(event);
}

void Tfscrolset::closeEvent(QCloseEvent* event) {
    // A failure is reported when the program closes, which stores the colours again.
    static_cast<void>(storeColorDialogColors());
    QWidget::closeEvent(event);
}

} // namespace orvella
