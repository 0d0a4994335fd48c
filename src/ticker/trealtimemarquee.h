#pragma once

#include "ticker/tickermotion.h"
#include "ticker/tickerthread.h"

#include <QPixmap>
#include <QStaticText>
#include <QWidget>

#include <memory>
#include <vector>

namespace orvella {

// A one-line text ticker: the text, rendered once per change into a strip, moves left by `step`
// device pixels every `interval` milliseconds, driven by a timer thread of its own. The thread
// moves the positions under the ticker's lock and posts to this widget, which takes the positions
// under the lock and repaints only the area they changed. Background and text colour are the
// palette's Window and WindowText roles, so by default they follow the parent like the font.
class TRealTimeMarquee final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(bool active READ isActive WRITE setActive)
    Q_PROPERTY(unsigned interval READ interval WRITE setInterval)
    Q_PROPERTY(int step READ step WRITE setStep)
    Q_PROPERTY(int loopSpacing READ loopSpacing WRITE setLoopSpacing)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)

public:
    explicit TRealTimeMarquee(QWidget* parent = nullptr);
    ~TRealTimeMarquee() override;

    QString text() const { return text_; }
    // A new text continues the pass: its strip starts where the old one's left edge was.
    void setText(const QString& text);

    bool isActive() const { return active_; }
    // The timer runs while active and once the widget has been shown; inactive keeps the position.
    void setActive(bool active);

    unsigned interval() const;
    // Limited to the timer's period range.
    void setInterval(unsigned intervalMs);
    int step() const;
    // 0 moves 1 pixel per tick.
    void setStep(int pixels);
    int loopSpacing() const;
    // Gap before the text comes again, in percent of the width.
    void setLoopSpacing(int percent);

    QColor color() const;
    void setColor(const QColor& color);
    // The font's colour.
    QColor textColor() const;
    void setTextColor(const QColor& color);

    // Device pixels the text has moved since the ticker first became active.
    qint64 distance() const;
    // The distance that the positions painted last show.
    qint64 drawnDistance() const { return shownDistance_; }
    // Whether the timer thread exists.
    bool isRunning() const { return timer_ != nullptr; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void takePositions();
    void takePositionsLocked();
    QRect shownBounds() const;
    void rebuildStrip();
    void followDeviceSize();
    void setPaletteRole(QPalette::ColorRole role, const QColor& color);
    void startTimerThread();
    void stopTimerThread();

    mutable TickerState state_;
    std::unique_ptr<TickerThread> timer_;
    QString text_;
    bool active_ = false;
    // The strip and the widget's size in device pixels, at the ratio the strip was rendered at.
    StripGeometry strip_;
    QSize clientSize_;
    qreal stripRatio_ = 1;
    // The rendered strip, or null when it would be too large, in which case the text is drawn
    // from its laid-out glyphs at each paint.
    QPixmap stripPixmap_;
    QStaticText stripText_;
    // Interface-thread copy of the positions that the widget shows.
    std::vector<int> shownLefts_;
    qint64 shownDistance_ = 0;
};

} // namespace orvella
