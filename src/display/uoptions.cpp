/*
 * Builds the options dialog, a fixed-size tabbed window whose pages set the display window's size
 * preset and placement, its scale mode, zoom and centring, the cursor and red point drawn on
 * captured screens, the capture update rate and the audience display. The constructor builds every
 * page, then takeSettings copies the stored options into both the controls and m_options, which
 * the control handlers keep current from then on. Handlers touch the display window only after
 * attachMonitor has given it. Each showing or activation rereads the list of displays and, once a
 * display window is attached, its size preset.
 */
#include "display/uoptions.h"

#include "display/audiencescreen.h"
#include "display/imageview.h"
#include "display/presenterpage.h"
#include "display/umonitor.h"
#include "ui/background.h"
#include "ui/multilinetabs.h"
#include "ui/prompts.h"
#include "ui/radiogroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella {

namespace {

// The dialog's fixed client size; the tab pages fill it except for the bottom strip, which holds
// the reset and OK buttons, and every control is placed at coordinates chosen for this size.
constexpr int kClientWidth = 522;
constexpr int kClientHeight = 398;
constexpr int kBottomStripHeight = 53;

// The picture's size in the monitor drawing for each item of "Size ".
constexpr QSize kPreviewSizes[] = {{241, 153}, {180, 114}, {120, 76}, {60, 38}};

// A drawing of a screen's content that stands for the display window in the monitor drawing.
const QPixmap& screenPicture() {
    // Drawn once, on the first call, and kept for the rest of the program; rg1Click scales copies
    // of it, so the drawing itself is never resized.
    static const QPixmap picture = [] {
        QPixmap p(250, 161);
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, 161);
        sky.setColorAt(0, QColor(40, 90, 170));
        sky.setColorAt(1, QColor(150, 200, 240));
        painter.fillRect(p.rect(), sky);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 220, 90));
        painter.drawEllipse(QPointF(190, 42), 18, 18);
        painter.setBrush(QColor(70, 140, 70));
        // The hills reach past the pixmap's edges; the painter clips them, so only their tops show
        // in the lower part.
        painter.drawEllipse(QRectF(-60, 100, 230, 130));
        painter.setBrush(QColor(50, 115, 55));
        painter.drawEllipse(QRectF(100, 112, 230, 120));
        return p;
    }();
    return picture;
}

// A plain black rectangle at a fixed place on the parent; the monitor drawing is built from three
// of them, and the first also parents the picture label.
QFrame* blackBar(QRect place, QWidget* parent) {
    auto* bar = new QFrame(parent);
    bar->setGeometry(place);
    setBackground(bar, Qt::black);
    return bar;
}

// adjustSize fits the label to this text once, on one line; a caller that turns on wrapping must
// fix a width and size it again, as buildRatePage does.
QLabel* label(const QString& text, QPoint place, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->move(place);
    l->adjustSize();
    return l;
}

QToolButton* flatButton(const QString& text, QRect place, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setGeometry(place);
    button->setAutoRaise(true);
    return button;
}

} // namespace

Tfoptions::Tfoptions(Prompts& prompts, const DisplayOptions& options, int updateRate)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_prompts(prompts) {
    setObjectName(QStringLiteral("foptions"));
    setWindowTitle(QStringLiteral("Orvella - Options"));
    // Closing this window does not end the application even when it is the last one visible.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The controls sit at fixed coordinates, so the window cannot be resized.
    setFixedSize(kClientWidth, kClientHeight);
    setBackground(this, QColor(234, 234, 234));
    // The small dialog font the places of the controls were laid out for.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);

    m_pages = new MultiLineTabs(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->setGeometry(0, 0, kClientWidth, kClientHeight - kBottomStripHeight);
    m_pages->tabBar()->setMouseTracking(true);
    // The long captions take two lines, so that all the tabs fit the window's width.
    buildPositionsPage(addPage(QStringLiteral("Second Display\nImage Positions")));
    buildGraphicPage(addPage(QStringLiteral("Second Display\nGraphic")));
    buildRatePage(addPage(QStringLiteral("Screen Update\nRate:")));
    // This page uses layouts instead of fixed places, so that addDisplayDetailsGroup can append
    // groups below the list of displays and they stretch with the page.
    QWidget* details = addPage(QStringLiteral("Display\nDetails"));
    m_memodisplay = new QPlainTextEdit(details);
    m_memodisplay->setObjectName(QStringLiteral("Memodisplay"));
    m_memodisplay->setReadOnly(true);
    m_audienceDisplay = new QComboBox(details);
    m_audienceDisplay->setObjectName(QStringLiteral("audienceDisplay"));
    // activated is emitted only for the user's choice, so the refills in fillAudienceChoices,
    // whose clear and setCurrentIndex move the current item, never overwrite
    // m_options.audienceScreen.
    connect(m_audienceDisplay, &QComboBox::activated, this, &Tfoptions::audienceDisplayChosen);
    auto* choice = new QHBoxLayout;
    choice->setContentsMargins(6, 6, 6, 0);
    choice->addWidget(new QLabel(QStringLiteral("Audience display:"), details));
    choice->addWidget(m_audienceDisplay, 1);
    auto* fill = new QVBoxLayout(details);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addLayout(choice);
    fill->addWidget(m_memodisplay);
    m_detailsLayout = fill;
    // The choices follow displays being connected and disconnected; the stored choice in m_options
    // is left as it is, so a disconnected one reappears as "(not connected)".
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &Tfoptions::fillAudienceChoices);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &Tfoptions::fillAudienceChoices);
    // Created without a parent; addTab makes the tab widget its parent.
    m_presenterPage = new PresenterPage(prompts);
    setBackground(m_presenterPage, Qt::white);
    m_pages->addTab(m_presenterPage, QStringLiteral("Presenter"));
    // Pages were added in the order positions, graphic, rate, details, presenter, so index 1 opens
    // the window on the Graphic page.
    m_pages->setCurrentIndex(1);

    auto* strip = new QWidget(this);
    strip->setGeometry(0, kClientHeight - kBottomStripHeight, kClientWidth, kBottomStripHeight);
    auto* reset = flatButton(QStringLiteral("Reset all options"), {8, 16, 113, 22}, strip);
    reset->setObjectName(QStringLiteral("SpeedButton5"));
    connect(reset, &QToolButton::clicked, this, &Tfoptions::SpeedButton5Click);
    auto* ok = new QPushButton(QStringLiteral("OK"), strip);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setGeometry(428, 16, 75, 25);
    // OK only hides the dialog, as close does for a QDialog; nothing is applied here, since the
    // other controls act when they change.
    connect(ok, &QPushButton::clicked, this, &QDialog::close);

    // Runs after every control exists, because it sets them all.
    takeSettings(options, updateRate);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centres on the primary screen's full geometry: for a 1920 by 1080 screen at the origin the
    // centres are (959, 539) and (260, 198), so the dialog moves to (699, 341). The window frame
    // is not counted.
    move(screen.center() - rect().center());
}

// Tabs are appended in call order, which fixes the indices used elsewhere, such as
// setCurrentIndex(1).
QWidget* Tfoptions::addPage(const QString& caption) {
    auto* page = new QWidget;
    setBackground(page, Qt::white);
    m_pages->addTab(page, caption);
    return page;
}

// Needs the constructor to have run, since m_detailsLayout is set there; each group goes below the
// list and below any groups added before it.
void Tfoptions::addDisplayDetailsGroup(QWidget* group) {
    m_detailsLayout->addWidget(group);
}

void Tfoptions::buildPositionsPage(QWidget* page) {
    // The monitor drawing: the screen, its stand, and the picture for the display window.
    auto* panel5 = blackBar({32, 18, 248, 161}, page);
    panel5->setObjectName(QStringLiteral("Panel5"));
    // The stand's neck below the screen, then its foot.
    blackBar({148, 179, 17, 25}, page);
    blackBar({88, 202, 137, 9}, page);
    // The picture sits inside Panel5 at the place rg1Click gives it; top-left alignment keeps a
    // picture narrower than its label against the left edge.
    m_image1 = new QLabel(panel5);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_rg1 = new RadioGroup(QStringLiteral("Size "),
                           {QStringLiteral("100 %"), QStringLiteral("75 %"), QStringLiteral("50 %"),
                            QStringLiteral("25 %")},
                           page);
    m_rg1->setObjectName(QStringLiteral("rg1"));
    m_rg1->setGeometry(296, 18, 185, 145);
    connect(m_rg1, &RadioGroup::clicked, this, &Tfoptions::rg1Click);
    // Starts on 100 %; FormActivate replaces it with the display window's own preset once one is
    // attached.
    m_rg1->setItemIndex(0);

    auto* update = new QPushButton(QStringLiteral("Update"), page);
    update->setObjectName(QStringLiteral("SpeedButton4"));
    update->setGeometry(296, 178, 137, 25);
    // Choosing a size only changes the drawing; the display window takes the preset when Update is
    // pressed.
    connect(update, &QPushButton::clicked, this, &Tfoptions::SpeedButton4Click);

    m_sb5 = new QToolButton(page);
    m_sb5->setObjectName(QStringLiteral("sb5"));
    m_sb5->setText(QStringLiteral("Show on second display"));
    // Checked means the display window belongs on the second display; sb5Click and
    // SpeedButton2Click read it, and the display window's placedAtStart signal sets it.
    m_sb5->setCheckable(true);
    m_sb5->setGeometry(296, 232, 137, 30);
    connect(m_sb5, &QToolButton::clicked, this, &Tfoptions::sb5Click);

    auto* hide = flatButton(QStringLiteral("Hide Second Display"), {34, 242, 129, 25}, page);
    hide->setObjectName(QStringLiteral("SpeedButton3"));
    connect(hide, &QToolButton::clicked, this, &Tfoptions::SpeedButton3Click);
    auto* show = flatButton(QStringLiteral("Show Second Display"), {34, 274, 129, 25}, page);
    show->setObjectName(QStringLiteral("SpeedButton2"));
    connect(show, &QToolButton::clicked, this, &Tfoptions::SpeedButton2Click);
}

void Tfoptions::buildGraphicPage(QWidget* page) {
    m_rgscale = new RadioGroup(QStringLiteral("Scale Mode"),
                               {QStringLiteral("Normal"), QStringLiteral("Optimal"),
                                QStringLiteral("Scale"), QStringLiteral("Stretch")},
                               page);
    m_rgscale->setObjectName(QStringLiteral("rgscale"));
    m_rgscale->setGeometry(39, 50, 225, 169);
    // The new index is stored in m_options before the display window is told, so it is current
    // when rgscaleClick runs.
    connect(m_rgscale, &RadioGroup::clicked, this, [this] {
        m_options.scaleIndex = m_rgscale->itemIndex();
        rgscaleClick();
    });

    // The zoom of "Scale", beside that item.
    m_edit1 = new QLineEdit(QStringLiteral("1"), page);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setGeometry(103, 146, 42, 25);
    QFont font = m_edit1->font();
    font.setPixelSize(13);
    m_edit1->setFont(font);
    auto* scaleposition = new QWidget(page);
    scaleposition->setObjectName(QStringLiteral("scaleposition"));
    scaleposition->setGeometry(143, 146, 20, 25);
    const struct {
        const char* name;
        Qt::ArrowType arrow;
        QRect place;
        void (Tfoptions::*handler)();
    } arrows[] = {
        {"UpButton", Qt::UpArrow, {0, 0, 20, 12}, &Tfoptions::scalepositionUpClick},
        {"DownButton", Qt::DownArrow, {0, 12, 20, 13}, &Tfoptions::scalepositionDownClick},
    };
    for (const auto& a : arrows) {
        auto* button = new QToolButton(scaleposition);
        button->setObjectName(QString::fromLatin1(a.name));
        button->setArrowType(a.arrow);
        button->setGeometry(a.place);
        // Holding a button down repeats its clicks, each one a step of scalepositionUpClick or
        // scalepositionDownClick.
        button->setAutoRepeat(true);
        connect(button, &QToolButton::clicked, this, a.handler);
    }

    m_cb2 = new QCheckBox(QStringLiteral("Center"), page);
    m_cb2->setObjectName(QStringLiteral("cb2"));
    m_cb2->setGeometry(47, 250, 65, 17);
    // Connected to toggled rather than clicked, so setChecked from takeSettings or the reset also
    // stores the value and calls cb2Click, whenever the state really changes.
    connect(m_cb2, &QCheckBox::toggled, this, [this](bool on) {
        m_options.centred = on;
        cb2Click();
    });

    auto* group = new QGroupBox(QStringLiteral(" On captured screen "), page);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(290, 52, 185, 105);
    m_showcursor1 = new QCheckBox(QStringLiteral("Show cursor"), group);
    m_showcursor1->setObjectName(QStringLiteral("Showcursor1"));
    m_showcursor1->setGeometry(16, 32, 150, 17);
    // Only m_options changes; nothing else is told here.
    connect(m_showcursor1, &QCheckBox::toggled, this,
            [this](bool on) { m_options.showCursor = on; });
    m_redpoint = new QCheckBox(QStringLiteral("Show red point"), group);
    m_redpoint->setObjectName(QStringLiteral("redpoint"));
    m_redpoint->setGeometry(16, 64, 150, 17);
    connect(m_redpoint, &QCheckBox::toggled, this,
            [this](bool on) { m_options.showRedPoint = on; });
}

void Tfoptions::buildRatePage(QWidget* page) {
    label(QStringLiteral("Screen update rate:"), {18, 101}, page)
        ->setObjectName(QStringLiteral("Label4"));
    m_spinrefresh = new QSpinBox(page);
    m_spinrefresh->setObjectName(QStringLiteral("spinrefresh"));
    m_spinrefresh->setGeometry(125, 96, 49, 22);
    // The box clamps both typed values and setValue to 1 through 1000 updates per second.
    m_spinrefresh->setRange(1, 1000);
    // A value typed past a limit becomes that limit when the box loses the focus.
    m_spinrefresh->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    label(QStringLiteral("updates per second"), {181, 101}, page)
        ->setObjectName(QStringLiteral("Label1"));
    auto* confirm = new QPushButton(QStringLiteral("Confirm Changes"), page);
    confirm->setObjectName(QStringLiteral("Button1"));
    confirm->setGeometry(288, 95, 97, 25);
    // The rate goes out only here, through updateRateConfirmed; changing the box alone applies
    // nothing.
    connect(confirm, &QPushButton::clicked, this, &Tfoptions::Button1Click);
    auto* note =
        label(QStringLiteral("Depend from hardware and operating system. Too high rate can "
                             "cause application instability."),
              {18, 138}, page);
    note->setObjectName(QStringLiteral("Label7"));
    note->setWordWrap(true);
    // The wrapping width is the page width less the 18-pixel margin on both sides, 522 - 36 = 486,
    // and adjustSize then gives the height for that width.
    note->setFixedWidth(kClientWidth - 2 * 18);
    note->adjustSize();
}

// The display window does not exist yet and takes these values when it is first shown. A
// control that already shows the value given emits no change, so the options take every value
// themselves.
void Tfoptions::takeSettings(const DisplayOptions& s, int updateRate) {
    m_showcursor1->setChecked(s.showCursor);
    m_options.showCursor = s.showCursor;
    m_redpoint->setChecked(s.showRedPoint);
    m_options.showRedPoint = s.showRedPoint;
    m_cb2->setChecked(s.centred);
    m_options.centred = s.centred;
    // The index is read back from the group rather than copied, so m_options holds what the group
    // accepted.
    m_rgscale->setItemIndex(s.scaleIndex);
    m_options.scaleIndex = m_rgscale->itemIndex();
    m_options.zoomFactor = s.zoomFactor;
    showZoom();
    // Tenths of the zoom: a stored zoom of 1.25 gives 12.5, which the arrow buttons then step by
    // 0.1.
    m_zoomTenths = m_options.zoomFactor * 10;
    // setValue clamps to the box's range and emits no updateRateConfirmed.
    m_spinrefresh->setValue(updateRate);
    // Stored before fillAudienceChoices, which selects the item for it.
    m_options.audienceScreen = s.audienceScreen;
    fillAudienceChoices();
}

bool Tfoptions::event(QEvent* event) {
    // Without a window manager a shown window is never activated; its showing counts as one.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        FormActivate();
    // The event still goes to QDialog for its usual handling. FormActivate may run for both events
    // of one showing; it only rereads state, so a second run gives the same result.
    return QDialog::event(event);
}

void Tfoptions::FormActivate() {
    // The radio group follows the display window's current preset rather than the last item picked
    // here.
    if (m_monitor)
        m_rg1->setItemIndex(m_monitor->sizePreset());
    fillDisplayList();
}

// Lists every screen in QGuiApplication's order, numbered from 1: a blank line, "Display 1 (
// PRIMARY ) :" for the primary one or "Display 2 :" for another, a blank line, the width, height,
// left and top of its geometry, a blank line and a rule of 47 "=" characters.
void Tfoptions::fillDisplayList() {
    QStringList lines;
    const QScreen* primary = QGuiApplication::primaryScreen();
    int n = 1;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect bounds = screen->geometry();
        lines << QString()
              << QStringLiteral("Display %1%2 :")
                     .arg(n++)
                     .arg(screen == primary ? QStringLiteral(" ( PRIMARY )") : QString())
              << QString() << QStringLiteral("Width: %1").arg(bounds.width())
              << QStringLiteral("Height: %1").arg(bounds.height())
              << QStringLiteral("Left: %1").arg(bounds.left())
              << QStringLiteral("Top: %1").arg(bounds.top()) << QString() << QString(47, u'=');
    }
    // The whole text is replaced on each call, so disconnected screens drop out.
    m_memodisplay->setPlainText(lines.join(u'\n'));
}

void Tfoptions::fillAudienceChoices() {
    m_audienceDisplay->clear();
    // Item data is a screen's identity text, or an empty string for the automatic choice, and it
    // is what audienceDisplayChosen stores.
    m_audienceDisplay->addItem(
        QStringLiteral("Automatic: the first display that is not the primary"), QString());
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens)
        m_audienceDisplay->addItem(screenDescription(*screen),
                                   ScreenIdentity::of(*screen).toText());
    const QString& chosen = m_options.audienceScreen;
    // A stored screen that is not connected gets an item of its own, so the choice stays visible
    // and selected until the user picks another.
    if (!chosen.isEmpty() && !storedScreen(screens, chosen)) {
        const ScreenIdentity absent = ScreenIdentity::fromText(chosen);
        m_audienceDisplay->addItem(QStringLiteral("%1 (not connected)").arg(absent.name), chosen);
    }
    if (chosen.isEmpty()) {
        m_audienceDisplay->setCurrentIndex(0);
        return;
    }
    const QScreen* present = storedScreen(screens, chosen);
    // A connected match is looked up by the text its item carries, which is that screen's current
    // identity text rather than the stored one.
    const QString shown = present ? ScreenIdentity::of(*present).toText() : chosen;
    m_audienceDisplay->setCurrentIndex(m_audienceDisplay->findData(shown));
}

void Tfoptions::audienceDisplayChosen(int index) {
    // An empty string, from the first item, means the automatic choice.
    m_options.audienceScreen = m_audienceDisplay->itemData(index).toString();
    if (m_monitor)
        m_monitor->audienceChoiceChanged();
}

void Tfoptions::rg1Click() {
    // itemIndex is negative when no item is checked; nothing is drawn then.
    const int index = m_rg1->itemIndex();
    if (index < 0)
        return;
    // Indexed by the item, 0 for 100 % to 3 for 25 %. Scaling keeps the drawing's shape: for 100 %
    // the 250 by 161 drawing is limited by the height and comes out 237 by 153, leaving the
    // label's right edge empty.
    const QSize size = kPreviewSizes[index];
    m_image1->setGeometry(QRect(QPoint(5, 4), size));
    m_image1->setPixmap(
        screenPicture().scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void Tfoptions::SpeedButton4Click() {
    // An unchecked group leaves the display window as it is.
    if (m_monitor && m_rg1->itemIndex() >= 0)
        m_monitor->applySizePreset(m_rg1->itemIndex());
}

void Tfoptions::sb5Click() {
    if (!m_monitor)
        return;
    m_monitor->show();
    m_image1->show();
    // With fewer than two screens the button is unchecked again, and the block below then puts the
    // display window back on the primary display.
    if (m_sb5->isChecked()) {
        if (QGuiApplication::screens().size() < 2)
            m_sb5->setChecked(false);
        else
            m_monitor->placeOnSecondaryDisplay();
    }
    // Both an unchecked button and a refused check end here, which also selects 25 % in the size
    // group.
    if (!m_sb5->isChecked()) {
        m_monitor->backToPrimaryDisplay();
        m_rg1->setItemIndex(3);
    }
}

void Tfoptions::SpeedButton2Click() {
    if (!m_monitor)
        return;
    m_monitor->show();
    m_image1->show();
    // Goes by the button's state, not the number of screens; only sb5Click checks for a second
    // screen.
    if (m_sb5->isChecked())
        m_monitor->moveToSecondaryDisplay();
    else
        m_monitor->placeOnPrimaryDisplay();
}

void Tfoptions::SpeedButton3Click() {
    if (m_monitor)
        m_monitor->close();
    // The picture in the monitor drawing is hidden too; sb5Click and SpeedButton2Click show it
    // again.
    m_image1->hide();
}

void Tfoptions::rgscaleClick() {
    // The lambdas in buildGraphicPage store the new value in m_options before this and cb2Click
    // run.
    if (m_monitor)
        m_monitor->yoom();
}

void Tfoptions::cb2Click() {
    if (m_monitor)
        m_monitor->yoom();
}

// The steps are added in binary floating point, so the value drifts from exact tenths and the
// limits are tested on the drifted value.
void Tfoptions::scalepositionUpClick() {
    // Each step moves the zoom by 0.01: 10.0 becomes 10.1, shown as 1.01. At 100 (zoom 10) no step
    // is added, though zoomStepped still runs and resends the zoom.
    if (m_zoomTenths < 100.0)
        m_zoomTenths += 0.1;
    zoomStepped();
}

void Tfoptions::scalepositionDownClick() {
    // The lower limit of 1.0 is a zoom of 0.1.
    if (m_zoomTenths > 1.0)
        m_zoomTenths -= 0.1;
    zoomStepped();
}

void Tfoptions::attachMonitor(TFmonitor* monitor) {
    // Until this is called every handler leaves the display window alone.
    m_monitor = monitor;
    // The button shows whether the display window found an audience display at start.
    connect(monitor, &TFmonitor::placedAtStart, m_sb5, &QToolButton::setChecked);
}

void Tfoptions::zoomStepped() {
    QCoreApplication::processEvents();
    // Tenths back to zoom: 12.5 gives 1.25.
    m_options.zoomFactor = m_zoomTenths / 10;
    showZoom();
    if (m_monitor)
        m_monitor->setZoom(m_options.zoomFactor);
}

void Tfoptions::showZoom() {
    // Two decimals hide the drift of the steps: 1.0099999 shows as 1.01.
    m_edit1->setText(QString::number(m_options.zoomFactor, 'f', 2));
}

void Tfoptions::Button1Click() {
    Q_EMIT updateRateConfirmed(m_spinrefresh->value());
}

void Tfoptions::SpeedButton5Click() {
    // Nothing is reset unless the user answers yes; the question defaults to No.
    if (!m_prompts.askYesNo(QStringLiteral("Orvella"),
                            QStringLiteral("Are you sure you want to reset all options ?"),
                            PromptIcon::Question, PromptDefault::No))
        return;
    // setChecked reaches cb2Click through toggled only if the box was unchecked; yoom is called
    // below in any case, after the scale mode is set to Optimal.
    m_cb2->setChecked(true);
    m_rgscale->setItemIndex(1);
    if (m_monitor)
        m_monitor->yoom();
    // Sent before the remaining options are reset; the control window handles its own part.
    Q_EMIT controlWindowResetRequested();
    // These clear m_options through their toggled handlers when they were checked.
    m_redpoint->setChecked(false);
    m_showcursor1->setChecked(false);
    // Tenths and zoom are set together, so the next arrow step starts from 1.00.
    m_zoomTenths = 10.0;
    m_options.zoomFactor = 1.0;
    showZoom();
    if (m_monitor)
        m_monitor->setZoom(1.0);
    m_spinrefresh->setValue(5);
    // Emitted last, once every control holds its default.
    Q_EMIT allOptionsReset();
}

int Tfoptions::updateRate() const {
    return m_spinrefresh->value();
}

} // namespace orvella
