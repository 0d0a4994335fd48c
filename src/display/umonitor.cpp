#include "display/umonitor.h"

#include "display/imageview.h"
#include "display/sizepreset.h"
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

} // namespace

TFmonitor::TFmonitor(const DisplayOptions& options)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint), m_options(options),
      m_image(new ImageView(Qt::black, this)), m_redMonitor(new QTextEdit(this)),
      m_rtmdis(new TRealTimeMarquee(this)) {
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

    m_rtmdis->setObjectName(QStringLiteral("rtmdis"));
    m_rtmdis->setFixedHeight(20);
    m_rtmdis->hide();

    move(0, -600);
    show();
    N251Click();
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

QScreen* TFmonitor::secondaryScreen() {
    QScreen* primary = QGuiApplication::primaryScreen();
    for (QScreen* s : QGuiApplication::screens())
        if (s != primary)
            return s;
    return nullptr;
}

void TFmonitor::placeOnSecondaryDisplay() {
    QScreen* secondary = secondaryScreen();
    if (!secondary)
        return;
    setBorderless(true);
    setGeometry(secondary->geometry());
}

void TFmonitor::moveToSecondaryDisplay() {
    if (QScreen* secondary = secondaryScreen())
        move(secondary->geometry().topLeft());
}

void TFmonitor::placeOnPrimaryDisplay() {
    move(0, 0);
}

void TFmonitor::backToPrimaryDisplay() {
    setBorderless(false);
    leaveMaximizedState();
    setGeometry(QRect(QPoint(0, 0), presetSize(SizePreset::Quarter, primarySize())));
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
    Q_EMIT closing();
    event->accept();
}

void TFmonitor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    layoutViews();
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
}

} // namespace orvella
