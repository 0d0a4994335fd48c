#include "ticker/trealtimemarquee.h"

#include "display/devicepixels.h"

#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

#include <system_error>

namespace orvella {

namespace {

// Largest strip rendered ahead, in device pixels (64 MB); a longer text in a large font is drawn
// from its glyphs instead of taking unbounded memory.
constexpr qint64 kMaxStripPixels = qint64{1} << 24;

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs;

} // namespace

TRealTimeMarquee::TRealTimeMarquee(QWidget* parent) : QWidget(parent) {
    // Every paint covers its whole area, so the background erase is not needed.
    setAttribute(Qt::WA_OpaquePaintEvent);
    stripText_.setTextFormat(Qt::PlainText);
    stripText_.setPerformanceHint(QStaticText::AggressiveCaching);
    rebuildStrip();
    followDeviceSize();
}

TRealTimeMarquee::~TRealTimeMarquee() {
    stopTimerThread();
}

void TRealTimeMarquee::setText(const QString& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    rebuildStrip();
}

void TRealTimeMarquee::setActive(bool active) {
    if (active == active_) {
        return;
    }
    active_ = active;
    if (!active_) {
        stopTimerThread();
    }
    {
        std::lock_guard guard(state_.lock);
        state_.motion.setActive(active_);
        takePositionsLocked();
    }
    update();
    startTimerThread();
}

unsigned TRealTimeMarquee::interval() const {
    std::lock_guard guard(state_.lock);
    return state_.motion.intervalMs();
}

void TRealTimeMarquee::setInterval(unsigned intervalMs) {
    std::lock_guard guard(state_.lock);
    state_.motion.setIntervalMs(intervalMs);
}

int TRealTimeMarquee::step() const {
    std::lock_guard guard(state_.lock);
    return state_.motion.step();
}

void TRealTimeMarquee::setStep(int pixels) {
    std::lock_guard guard(state_.lock);
    state_.motion.setStep(pixels);
}

int TRealTimeMarquee::loopSpacing() const {
    std::lock_guard guard(state_.lock);
    return state_.motion.loopSpacing();
}

void TRealTimeMarquee::setLoopSpacing(int percent) {
    {
        std::lock_guard guard(state_.lock);
        state_.motion.setLoopSpacing(percent);
        takePositionsLocked();
    }
    update();
}

QColor TRealTimeMarquee::color() const {
    return palette().color(QPalette::Window);
}

void TRealTimeMarquee::setColor(const QColor& color) {
    setPaletteRole(QPalette::Window, color);
}

QColor TRealTimeMarquee::textColor() const {
    return palette().color(QPalette::WindowText);
}

void TRealTimeMarquee::setTextColor(const QColor& color) {
    setPaletteRole(QPalette::WindowText, color);
}

void TRealTimeMarquee::setPaletteRole(QPalette::ColorRole role, const QColor& color) {
    QPalette changed = palette();
    changed.setColor(role, color);
    setPalette(changed);
}

qint64 TRealTimeMarquee::distance() const {
    std::lock_guard guard(state_.lock);
    return state_.motion.distance();
}

// Runs on the interface thread when the timer thread has moved the text. Paints at once: a
// queued update would take one more pass of the event loop for every tick.
void TRealTimeMarquee::takePositions() {
    const QRect before = shownBounds();
    {
        std::lock_guard guard(state_.lock);
        takePositionsLocked();
    }
    repaint(before.united(shownBounds()));
}

void TRealTimeMarquee::takePositionsLocked() {
    state_.repaintPending = false;
    state_.motion.visibleLefts(shownLefts_);
    shownDistance_ = state_.motion.distance();
}

// The area the shown copies cover: the only part of the widget that a move changes. The
// positions are in device pixels; the area is in the widget's units, with a pixel more on each
// side for the painter's alignment to the display's pixels.
QRect TRealTimeMarquee::shownBounds() const {
    if (shownLefts_.empty()) {
        return {};
    }
    const int left = shownLefts_.back();
    const QRect covered(left, stripTop(clientSize_.height(), strip_.height),
                        shownLefts_.front() + strip_.width - left, strip_.height);
    return coveringRect(covered, 1 / stripRatio_).adjusted(-1, -1, 1, 1).intersected(rect());
}

// The strip is measured and rendered in device pixels, so that the text moves by whole pixels
// of the display and its glyphs are drawn at the display's resolution.
void TRealTimeMarquee::rebuildStrip() {
    stripRatio_ = devicePixelRatioF();
    const QFontMetrics metrics = fontMetrics();
    const StripGeometry measured = StripGeometry::measure(metrics, text_);
    strip_ = StripGeometry::fromMetrics(qCeil(measured.textWidth * stripRatio_),
                                        qRound(metrics.averageCharWidth() * stripRatio_),
                                        qCeil(measured.height * stripRatio_));
    stripPixmap_ = QPixmap();
    stripText_.setText(QString());
    if (qint64{strip_.width} * strip_.height <= kMaxStripPixels) {
        stripPixmap_ = QPixmap(strip_.width, strip_.height);
        stripPixmap_.fill(color());
        {
            QPainter painter(&stripPixmap_);
            painter.scale(stripRatio_, stripRatio_);
            painter.setFont(font());
            painter.setPen(textColor());
            painter.drawText(
                QRectF(strip_.textLeft / stripRatio_, 0, measured.textWidth, measured.height),
                kTextFlags, text_);
        }
    } else {
        stripText_.setText(text_);
        stripText_.prepare(QTransform::fromScale(stripRatio_, stripRatio_), font());
    }
    {
        std::lock_guard guard(state_.lock);
        state_.motion.setStrip(strip_.width, strip_.height);
        takePositionsLocked();
    }
    update();
}

void TRealTimeMarquee::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), color());
    paintInDevicePixels(painter, *this);
    const int top = stripTop(clientSize_.height(), strip_.height);
    if (!stripPixmap_.isNull()) {
        for (int left : shownLefts_) {
            painter.drawPixmap(left, top, stripPixmap_);
        }
        return;
    }
    // The strip's background is the widget's, so only the glyphs remain to be drawn.
    painter.setPen(textColor());
    painter.setFont(font());
    for (int left : shownLefts_) {
        painter.save();
        painter.translate(left + strip_.textLeft, top);
        painter.scale(stripRatio_, stripRatio_);
        painter.drawStaticText(0, 0, stripText_);
        painter.restore();
    }
}

void TRealTimeMarquee::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    followDeviceSize();
}

// The motion runs in the display's pixels: its speed is device pixels per second whatever the
// scale factor, and a move to a display of another scale renders the strip again.
void TRealTimeMarquee::followDeviceSize() {
    if (devicePixelRatioF() != stripRatio_) {
        rebuildStrip();
    }
    clientSize_ = deviceSize(*this);
    {
        std::lock_guard guard(state_.lock);
        state_.motion.setClientSize(clientSize_.width(), clientSize_.height());
        takePositionsLocked();
    }
    update();
}

bool TRealTimeMarquee::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ScreenChangeInternal) {
        followDeviceSize();
    }
    return handled;
}

void TRealTimeMarquee::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    startTimerThread();
}

void TRealTimeMarquee::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        rebuildStrip();
    }
}

// The timer needs the ticker active and its window created; a ticker made active earlier starts
// when it is first shown.
void TRealTimeMarquee::startTimerThread() {
    if (!active_ || timer_ || !testAttribute(Qt::WA_WState_Created)) {
        return;
    }
    try {
        timer_ = std::make_unique<TickerThread>(state_, interval(), [this] {
            QMetaObject::invokeMethod(this, &TRealTimeMarquee::takePositions, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        // Without a timer the ticker stays still, as the system's timer failing would leave it.
    }
}

// Joined under the lock: the thread only ever tries the lock, so it cannot be waiting for it.
void TRealTimeMarquee::stopTimerThread() {
    std::lock_guard guard(state_.lock);
    timer_.reset();
}

} // namespace orvella
