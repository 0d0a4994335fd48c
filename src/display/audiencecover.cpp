/*
 * Covers the display window's views with a still picture chosen per state, or with a cross-fade
 * between two pictures. setState and contentChanging start fades; a non-null m_from means a fade
 * runs, and a null m_to is filled from the live views at the first frame after the change. A 20 ms
 * timer drives the frames while an elapsed clock gives their progress, and setContentAwaited holds
 * a fade to the live views at its first frame until the awaited picture has arrived. When no fade
 * runs, showStill hides the cover while live and shows m_still otherwise.
 */
#include "display/audiencecover.h"

#include "display/audiencerender.h"
#include "display/devicepixels.h"
#include "display/imageview.h"

#include <QPainter>

namespace orvella {

namespace {

// Frames a second of a fade: smooth to the eye, few enough to leave the interface thread idle.
constexpr int kFadeFrameMs = 20;

// Black in the device size and ratio of the target, the background every rendered picture starts
// from.
QImage blackPicture(QSize size, qreal ratio) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

} // namespace

AudienceCover::AudienceCover(const ImageView& image, QWidget* parent)
    : QWidget(parent), m_image(image) {
    setObjectName(QStringLiteral("audienceCover"));
    // paintEvent fills every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
    m_fadeTimer.setInterval(kFadeFrameMs);
    m_fadeTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_fadeTimer, &QTimer::timeout, this, &AudienceCover::FadeTimerTimer);
}

void AudienceCover::setState(AudienceState state) {
    if (state == m_state)
        return;
    const AudienceState before = m_state;
    // A change during a fade ends it, and the new state then appears without a fade of its own.
    const bool cutShort = fading();
    if (cutShort)
        endFade();
    // Live to Freeze is not faded: the frozen picture is what the live views already show.
    const bool fade = !cutShort && m_fadeMs > 0 && window()->isVisible() &&
                      !(state == AudienceState::Freeze && before == AudienceState::Live);
    // Taken before m_state changes, so it is the picture of the state being left.
    const QImage from = fade ? shownPicture() : QImage();
    m_state = state;
    m_still = stillFor(state);
    // A fade to Live passes a null target, which showFadeFrame takes from the live views at the
    // fade's first frame.
    if (fade)
        startFade(from, state == AudienceState::Live ? QImage() : m_still);
    else
        showStill();
}

void AudienceCover::setLogo(const QImage& logo) {
    m_logo = logo;
    // The Logo still is rebuilt only while it is on show now; other states build it when they
    // enter Logo.
    if (m_state == AudienceState::Logo && !fading()) {
        m_still = stillFor(m_state);
        update();
    }
}

void AudienceCover::contentChanging() {
    // Only live content fades here; in the other states the cover already hides the change.
    if (m_state != AudienceState::Live)
        return;
    if (fading()) {
        endFade();
        return;
    }
    // The views are rendered before they change; the target stays null until the first fade frame,
    // after the change.
    if (m_fadeMs > 0 && window()->isVisible())
        startFade(renderBeneath(), QImage());
}

void AudienceCover::setContentAwaited(bool awaited) {
    if (awaited == m_contentAwaited)
        return;
    m_contentAwaited = awaited;
    // The fade runs its whole length from the picture's arrival.
    if (!awaited && fading() && m_to.isNull())
        m_fadeClock.start();
}

// Once the target has been taken the fade no longer waits.
bool AudienceCover::holdsFirstFrame() const {
    return m_contentAwaited && m_to.isNull();
}

void AudienceCover::FadeTimerTimer() {
    if (holdsFirstFrame())
        return;
    // With a 400 ms fade and 100 ms gone, progress is 0.25; 1.0 or more ends the fade.
    const double progress = double(m_fadeClock.elapsed()) / m_fadeMs;
    if (progress >= 1.0 || m_fadeMs <= 0)
        endFade();
    else
        showFadeFrame(progress);
}

void AudienceCover::showFadeFrame(double progress) {
    if (!fading() || holdsFirstFrame())
        return;
    // The live views have taken their change by the first frame after it.
    if (m_to.isNull())
        m_to = renderBeneath();
    m_progress = progress;
    update();
}

void AudienceCover::startFade(const QImage& from, const QImage& to) {
    m_from = from;
    m_to = to;
    m_progress = 0;
    m_fadeClock.start();
    m_fadeTimer.start();
    // Raised so that the cover lies over every view, the ticker too.
    show();
    raise();
    update();
}

void AudienceCover::endFade() {
    m_fadeTimer.stop();
    // Clearing m_from makes fading() false before showStill decides between hiding and showing the
    // still.
    m_from = QImage();
    m_to = QImage();
    showStill();
}

void AudienceCover::showStill() {
    if (m_state == AudienceState::Live) {
        hide();
        return;
    }
    show();
    raise();
    update();
}

QImage AudienceCover::renderBeneath() const {
    // The cover itself is left out, so this is what the audience would see with it hidden.
    QImage picture = blackPicture(deviceSize(*this), devicePixelRatioF());
    QPainter painter(&picture);
    paintViews(painter, *parentWidget(), this);
    return picture;
}

QImage AudienceCover::shownPicture() const {
    // A hidden cover means the audience sees the views; a shown one is rendered as it draws now,
    // mid-fade included.
    if (isHidden())
        return renderBeneath();
    QImage picture = blackPicture(deviceSize(*this), devicePixelRatioF());
    // render is not const, though it changes nothing the cover shows.
    const_cast<AudienceCover*>(this)->render(&picture);
    return picture;
}

QImage AudienceCover::stillFor(AudienceState state) const {
    const QSize size = deviceSize(*this);
    switch (state) {
    case AudienceState::Live:
        return QImage();
    case AudienceState::Freeze:
        return renderBeneath();
    case AudienceState::Logo: {
        // Painted at ratio 1 so that drawnRect's rectangle, worked out in device pixels of `size`,
        // lands one to one; the ratio is set only after painting.
        QImage picture = blackPicture(size, 1.0);
        if (!m_logo.isNull()) {
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(drawnRect(size, m_logo.size(), m_image.scaleParams()), m_logo);
        }
        picture.setDevicePixelRatio(devicePixelRatioF());
        return picture;
    }
    case AudienceState::Black:
        break;
    }
    // Black, and any value outside the four states, give plain black.
    return blackPicture(size, devicePixelRatioF());
}

void AudienceCover::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The pictures are made at the cover's size in device pixels and drawn one to one, so that
    // a fractional scale neither blurs nor shifts them.
    paintInDevicePixels(painter, *this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area(QPoint(), deviceSize(*this));
    // The target is drawn opaque and the earlier picture over it at 1 - progress: at 0.25 the
    // earlier one shows at 0.75. With no target yet only the earlier picture is drawn.
    if (fading()) {
        if (!m_to.isNull()) {
            painter.drawImage(area, m_to);
            painter.setOpacity(1.0 - m_progress);
        }
        painter.drawImage(area, m_from);
        return;
    }
    if (m_still.isNull())
        painter.fillRect(area, Qt::black);
    else
        painter.drawImage(area, m_still);
}

void AudienceCover::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The fade's pictures have the old size, so the fade ends and the still shows at once.
    if (fading())
        endFade();
    // A frozen picture keeps what it showed, drawn to the new size.
    if (m_state == AudienceState::Black || m_state == AudienceState::Logo)
        m_still = stillFor(m_state);
}

} // namespace orvella
