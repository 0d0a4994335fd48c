#include "display/umonitor.h"

#include "display/audiencecover.h"
#include "display/audiencescreen.h"
#include "display/imageview.h"
#include "display/sizepreset.h"
#include "frame/sharedframe.h"
#include "platform/windowplacement.h"
#include "text/textcopy.h"
#include "ticker/trealtimemarquee.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>

namespace orvella {

namespace {

QSize primarySize() {
    return QGuiApplication::primaryScreen()->geometry().size();
}

// Long enough to take a dock's burst of screen changes as one, short enough to feel immediate.
constexpr int kScreensSettleMs = 300;

} // namespace

TFmonitor::TFmonitor(const DisplayOptions& options, SharedFrame& frame)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint), m_options(options),
      m_image(new ImageView(Qt::black, this)), m_redMonitor(new QTextEdit(this)),
      m_rtmdis(new TRealTimeMarquee(this)), m_cover(new AudienceCover(*m_image, this)) {
    setWindowTitle(QStringLiteral("Orvella - Display"));
    setObjectName(QStringLiteral("Fmonitor"));
    setAttribute(Qt::WA_QuitOnClose, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    m_image->setObjectName(QStringLiteral("image"));
    m_image->setScaleParams({ScaleMode::Resize, 1.0, true});

    m_redMonitor->setObjectName(QStringLiteral("redMonitor"));
    m_redMonitor->setFrameShape(QFrame::NoFrame);
    m_redMonitor->setReadOnly(true);
    m_redMonitor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_redMonitor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_redMonitor->hide();
    connect(m_redMonitor, &QTextEdit::textChanged, this, &TFmonitor::redMonitorChange);
    connect(&frame, &SharedFrame::sent, this, &TFmonitor::showPicture);
    connect(&frame, &SharedFrame::cleared, this, &TFmonitor::blackOut);

    m_rtmdis->setObjectName(QStringLiteral("rtmdis"));
    m_rtmdis->setFixedHeight(20);
    m_rtmdis->hide();

    m_screensSettled.setSingleShot(true);
    m_screensSettled.setInterval(kScreensSettleMs);
    connect(&m_screensSettled, &QTimer::timeout, this, &TFmonitor::followScreens);
    auto* app = qGuiApp;
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watchScreen(screen);
        m_screensSettled.start();
    });
    connect(app, &QGuiApplication::screenRemoved, this, [this] { m_screensSettled.start(); });
    connect(app, &QGuiApplication::primaryScreenChanged, this,
            [this] { m_screensSettled.start(); });
    for (QScreen* screen : QGuiApplication::screens())
        watchScreen(screen);

    move(0, -600);
    show();
    N251Click();
    // Qt converts a window manager's report of the window's place with the scale of the screen
    // the window is on when the report comes. With displays of different scales, reports that
    // take the window to the other screen and back (openbox's late report of where it first put
    // the window, then the one of its place on the audience display) can leave it on the audience
    // display with its size in the other screen's scale, its views laid out for that size.
    // Queued: Qt tells of the change while it is still handling the reports.
    connect(windowHandle(), &QWindow::screenChanged, this, &TFmonitor::holderScreenReached,
            Qt::QueuedConnection);
}

void TFmonitor::holderScreenReached() {
    if (m_placement == Placement::Audience && m_holder && windowHandle()->screen() == m_holder &&
        geometry() != m_holder->geometry())
        coverScreen(*m_holder);
}

void TFmonitor::watchScreen(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, [this] { m_screensSettled.start(); });
}

void TFmonitor::setTickerAtTop(bool top) {
    m_tickerAtTop = top;
    layoutViews();
}

void TFmonitor::showTicker(int height) {
    m_rtmdis->setFixedHeight(height);
    m_rtmdis->show();
    layoutViews();
    m_rtmdis->setActive(true);
}

void TFmonitor::hideTicker() {
    m_rtmdis->hide();
    m_rtmdis->setActive(false);
    layoutViews();
}

void TFmonitor::showPictures() {
    m_redMonitor->hide();
    m_image->show();
}

void TFmonitor::hidePictures() {
    m_image->hide();
}

void TFmonitor::showPicture(const QImage& frame, const QRegion& changed) {
    m_image->updateBitmap(frame, changed);
}

void TFmonitor::showText(const QTextDocument& text) {
    m_cover->contentChanging();
    m_redMonitor->show();
    m_image->hide();
    replaceText(*m_redMonitor->document(), text);
}

void TFmonitor::blackOut() {
    m_cover->contentChanging();
    m_image->fillBlack(m_image->size() + QSize(1, 1));
}

void TFmonitor::setZoom(double zoom) {
    m_image->setZoom(zoom);
}

void TFmonitor::N1001Click() {
    applySizePreset(0);
}
void TFmonitor::N751Click() {
    applySizePreset(1);
}
void TFmonitor::N501Click() {
    applySizePreset(2);
}
void TFmonitor::N251Click() {
    applySizePreset(3);
}

void TFmonitor::applySizePreset(int preset) {
    if (preset == 0) {
        // Maximised without a border: the whole display that holds the window.
        setBorderless(true);
        QScreen* holder = QGuiApplication::screenAt(geometry().center());
        setGeometry((holder ? holder : screen())->geometry());
    } else {
        setBorderless(false);
        leaveMaximizedState();
        resize(presetSize(static_cast<SizePreset>(preset), primarySize()));
    }
    m_sizePreset = preset;
}

// The command line's screen is taken as asked, the primary too, since the presenter said so.
QScreen* TFmonitor::audienceScreen() const {
    if (!m_audienceScreenName.isEmpty())
        if (QScreen* named = screenNamed(m_audienceScreenName))
            return named;
    return audienceScreenAtStart(m_options.audienceScreen, m_mirrored);
}

QScreen* TFmonitor::audienceScreenAfterChange(QScreen* current) const {
    if (!m_audienceScreenName.isEmpty())
        return screenNamed(m_audienceScreenName);
    return audienceScreenNow(m_options.audienceScreen, current, m_mirrored);
}

void TFmonitor::setMirroredScreen(QScreen* screen) {
    if (m_mirrored == screen)
        return;
    m_mirrored = screen;
    followScreens();
}

void TFmonitor::coverScreen(QScreen& screen) {
    setBorderless(true);
    setGeometry(screen.geometry());
    // Where the compositor alone places windows, the window asks to fill the chosen screen.
    if (!windowsPlaceThemselves()) {
        winId();
        windowHandle()->setScreen(&screen);
        setWindowState(windowState() | Qt::WindowFullScreen);
    }
    m_holder = &screen;
    m_placement = Placement::Audience;
}

void TFmonitor::placeOnSecondaryDisplay() {
    if (QScreen* secondary = audienceScreen())
        coverScreen(*secondary);
}

void TFmonitor::moveToSecondaryDisplay() {
    if (QScreen* secondary = audienceScreen())
        move(secondary->geometry().topLeft());
    m_placement = Placement::Hand;
}

void TFmonitor::placeOnPrimaryDisplay() {
    move(0, 0);
    m_placement = Placement::Hand;
}

void TFmonitor::backToPrimaryDisplay() {
    setBorderless(false);
    leaveMaximizedState();
    setGeometry(QRect(QPoint(0, 0), presetSize(SizePreset::Quarter, primarySize())));
    m_placement = Placement::Hand;
}

void TFmonitor::placeAtStart() {
    if (QScreen* secondary = audienceScreen()) {
        coverScreen(*secondary);
        Q_EMIT placedAtStart(true);
        return;
    }
    placeOnPrimaryDisplay();
    m_placement = Placement::Waiting;
    m_showWhenBack = isVisible();
    Q_EMIT placedAtStart(false);
}

void TFmonitor::audienceChoiceChanged() {
    m_audienceScreenName.clear(); // the operator's choice now counts over the command line's
    followScreens();
}

void TFmonitor::followScreens() {
    if (m_placement == Placement::Hand)
        return;
    QScreen* current = m_placement == Placement::Audience ? m_holder.data() : nullptr;
    if (QScreen* target = audienceScreenAfterChange(current)) {
        const bool returning = m_placement == Placement::Waiting;
        if (returning || target != current || geometry() != target->geometry())
            coverScreen(*target);
        if (returning && m_showWhenBack) {
            m_following = true;
            show();
            m_following = false;
        }
        setDisconnected(false);
        return;
    }
    if (m_placement == Placement::Waiting)
        return;
    // The audience display is gone and no other may take its place: never leave the window on
    // a screen that no longer exists, nor on the operator's screen.
    m_showWhenBack = isVisible();
    m_following = true;
    close();
    m_following = false;
    backToPrimaryDisplay();
    m_placement = Placement::Waiting;
    setDisconnected(true);
}

void TFmonitor::setDisconnected(bool disconnected) {
    if (m_disconnected == disconnected)
        return;
    m_disconnected = disconnected;
    Q_EMIT audienceDisconnectedChanged(disconnected);
}

void TFmonitor::setBorderless(bool borderless) {
    if (windowFlags().testFlag(Qt::FramelessWindowHint) == borderless)
        return;
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::FramelessWindowHint, borderless);
    // QWidget::setWindowFlags re-creates the native window, and a window manager may lose a
    // window that is withdrawn and mapped again at once; change the live window instead.
    overrideWindowFlags(flags);
    if (QWindow* window = windowHandle())
        window->setFlags(flags);
}

// A maximised or full-screen window keeps the size the window manager gave it whatever size is
// asked for, so a size preset first returns it to the normal state.
void TFmonitor::leaveMaximizedState() {
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
}

void TFmonitor::yoom() {
    ScaleParams params = m_image->scaleParams();
    if (const auto mode = scaleModeForIndex(m_options.scaleIndex))
        params.mode = *mode;
    params.zoom = m_options.zoomFactor;
    params.centred = m_options.centred;
    m_image->setScaleParams(params);
}

void TFmonitor::redMonitorChange() {
    m_image->setScaleMode(ScaleMode::Scale);
}

bool TFmonitor::event(QEvent* event) {
    // Without a window manager, or when one keeps the audience window from taking the focus, a
    // shown window is never activated; its showing counts as an activation.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
        Q_EMIT activated();
        yoom();
    }
    return QWidget::event(event);
}

void TFmonitor::closeEvent(QCloseEvent* event) {
    if (!m_following && m_placement == Placement::Waiting)
        m_showWhenBack = false;
    Q_EMIT closing();
    event->accept();
}

void TFmonitor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    layoutViews();
    if (m_following)
        return;
    // Shown by hand while waiting for the audience display: shown again on it when it returns.
    if (m_placement == Placement::Waiting)
        m_showWhenBack = true;
    setDisconnected(false);
}

void TFmonitor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutViews();
}

void TFmonitor::layoutViews() {
    QRect content = rect();
    // The ticker's own state counts: it is not visible while the window is hidden, yet it is
    // set up for when the window shows again.
    if (!m_rtmdis->isHidden()) {
        const int h = m_rtmdis->height();
        if (m_tickerAtTop) {
            m_rtmdis->setGeometry(0, 0, width(), h);
            content.setTop(h);
        } else {
            m_rtmdis->setGeometry(0, height() - h, width(), h);
            content.setBottom(height() - h - 1);
        }
    }
    m_image->setGeometry(content);
    m_redMonitor->setGeometry(content);
    m_cover->setGeometry(rect());
}

} // namespace orvella
