#include "ticker/tickermotion.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>

namespace orvella {

StripGeometry StripGeometry::fromMetrics(int textWidth, int averageCharWidth, int lineHeight) {
    StripGeometry strip;
    strip.textWidth = std::max(0, textWidth);
    strip.textLeft = std::max(0, averageCharWidth) / 2;
    strip.width = strip.textWidth + std::max(0, averageCharWidth);
    strip.height = std::max(0, lineHeight);
    return strip;
}

StripGeometry StripGeometry::measure(const QFontMetrics& metrics, const QString& text) {
    const int textWidth =
        text.isEmpty() ? 0 : metrics.size(Qt::TextSingleLine | Qt::TextExpandTabs, text).width();
    return fromMetrics(textWidth, metrics.averageCharWidth(), metrics.height());
}

int stripTop(int clientHeight, int stripHeight) {
    return (clientHeight - stripHeight) / 2;
}

void TickerMotion::setClientSize(int width, int height) {
    clientWidth_ = std::max(0, width);
    clientHeight_ = std::max(0, height);
    settle();
}

void TickerMotion::setStrip(int width, int height) {
    stripWidth_ = std::max(0, width);
    stripHeight_ = std::max(0, height);
    settle();
}

void TickerMotion::setIntervalMs(unsigned intervalMs) {
    intervalMs_ = std::clamp(intervalMs, kMinIntervalMs, kMaxIntervalMs);
}

void TickerMotion::setStep(int pixels) {
    step_ = std::clamp(pixels, 1, kMaxStep);
}

void TickerMotion::setLoopSpacing(int percent) {
    loopSpacing_ = std::clamp(percent, 0, 100);
    settle();
}

void TickerMotion::setActive(bool active) {
    active_ = active;
    if (active_ && !started_) {
        started_ = true;
        entries_.assign(1, distance_);
    }
}

void TickerMotion::tick() {
    if (!active_) {
        return;
    }
    distance_ += step_;
    settle();
}

void TickerMotion::visibleLefts(std::vector<int>& lefts) const {
    lefts.clear();
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        const qint64 left = clientWidth_ - (distance_ - *entry);
        if (left < clientWidth_ && left + stripWidth_ > 0) {
            lefts.push_back(static_cast<int>(left));
        }
    }
}

qint64 TickerMotion::entrySpacing() const {
    const qint64 gap = qint64{clientWidth_} * loopSpacing_ / 100;
    // A zero spacing (empty strip, no gap) would let copies enter without end.
    return std::max<qint64>(1, stripWidth_ + gap);
}

// Lets the next copies enter once the newest has travelled its width plus the gap (the
// overshoot carried), and drops the copies that have left at the left edge. Copies that would
// enter and leave again within one call (a large step, a shrunken spacing) are never stored.
void TickerMotion::settle() {
    if (entries_.empty()) {
        return;
    }
    const qint64 spacing = entrySpacing();
    const qint64 gone = qint64{clientWidth_} + stripWidth_;
    const qint64 newest = entries_.back();
    const qint64 entering = (distance_ - newest) / spacing;
    const qint64 firstSurvivor = std::max<qint64>(1, (distance_ - newest - gone) / spacing + 1);
    if (entering > 0) {
        for (qint64 k = std::min(firstSurvivor, entering); k <= entering; ++k) {
            entries_.push_back(newest + k * spacing);
        }
    }
    // The newest copy stays even when nothing can show, so the motion goes on after a resize.
    const auto firstKept = std::find_if(entries_.begin(), entries_.end() - 1,
                                        [&](qint64 entry) { return distance_ - entry < gone; });
    entries_.erase(entries_.begin(), firstKept);
}

} // namespace orvella
