#pragma once

#include <QtGlobal>

#include <vector>

class QFontMetrics;
class QString;

namespace orvella {

// The off-screen strip a ticker's text is rendered into once per change: the text's one-line
// width plus one average character width, the text starting half a character in.
struct StripGeometry {
    int width = 0;
    int height = 0;
    int textLeft = 0;
    int textWidth = 0;

    static StripGeometry fromMetrics(int textWidth, int averageCharWidth, int lineHeight);
    // Measures `text` on one line with tabs expanded and '&' taken literally.
    static StripGeometry measure(const QFontMetrics& metrics, const QString& text);

    bool operator==(const StripGeometry&) const = default;
};

// Top of a strip centred in a ticker, the division rounded toward zero, so a ticker lower than
// the text shows the middle of the line.
int stripTop(int clientHeight, int stripHeight);

// Horizontal motion of a one-text ticker: copies of the strip enter at the right edge one after
// another and leave at the left. Each copy is kept as the total distance at which it entered,
// so a copy has travelled `distance() - entry` pixels and its left edge is at
// `clientWidth - travelled`. Not thread-safe; the ticker's lock guards it.
class TickerMotion {
public:
    // The timer's period range (the system timer limits on the desktop this was designed for).
    static constexpr unsigned kMinIntervalMs = 1;
    static constexpr unsigned kMaxIntervalMs = 1000000;
    static constexpr int kMaxStep = 255;

    void setClientSize(int width, int height);
    int clientWidth() const { return clientWidth_; }
    int clientHeight() const { return clientHeight_; }

    // The copies keep their left edges; only the spacing to come follows the new strip.
    void setStrip(int width, int height);
    int stripWidth() const { return stripWidth_; }
    int stripHeight() const { return stripHeight_; }

    void setIntervalMs(unsigned intervalMs);
    unsigned intervalMs() const { return intervalMs_; }
    void setStep(int pixels);
    int step() const { return step_; }
    void setLoopSpacing(int percent);
    int loopSpacing() const { return loopSpacing_; }

    // The first activation places the first copy just beyond the right edge; later ones resume.
    void setActive(bool active);
    bool isActive() const { return active_; }

    // One timer period: every copy moves `step` pixels left. Ignored while inactive.
    void tick();

    // Pixels moved since the first activation.
    qint64 distance() const { return distance_; }
    // Left edges of the copies that show in the client area, newest (rightmost) first.
    void visibleLefts(std::vector<int>& lefts) const;
    int copyCount() const { return static_cast<int>(entries_.size()); }
    int stripTopInClient() const { return stripTop(clientHeight_, stripHeight_); }

private:
    void settle();
    qint64 entrySpacing() const;

    int clientWidth_ = 0;
    int clientHeight_ = 0;
    int stripWidth_ = 0;
    int stripHeight_ = 0;
    unsigned intervalMs_ = 10;
    int step_ = 1;
    int loopSpacing_ = 100;
    bool active_ = false;
    bool started_ = false;
    qint64 distance_ = 0;
    std::vector<qint64> entries_; // oldest first
};

} // namespace orvella
