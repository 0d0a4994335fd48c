#pragma once

#include "display/audiencestate.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

namespace orvella {

class ImageView;

// Lies over all of the display window's views, the ticker too, while the audience is not to see
// them live: black, the picture frozen, the logo, or a cross-fade from the picture before a
// change to the one after it. Hidden while the audience sees the live views, so that it costs
// nothing then.
class AudienceCover final : public QWidget {
    Q_OBJECT
public:
    // The logo is scaled by `image`'s scale mode, zoom and alignment, the display options.
    AudienceCover(const ImageView& image, QWidget* parent);

    AudienceState state() const { return m_state; }
    // A change during a fade ends the fade and shows its result at once.
    void setState(AudienceState state);
    // The picture the Logo state shows; a null picture shows black.
    void setLogo(const QImage& logo);
    // The cross-fade's length; 0 changes pictures at once.
    void setFadeMs(int ms) { m_fadeMs = ms; }
    // The live views are about to change (a new slide, another source, a text sent): with fades
    // on, the audience goes on seeing the picture before the change and then fades to the new
    // one. A change during a fade shows the new picture at once.
    void contentChanging();
    // Whether the live views' next picture is still on its way (a slide being decoded): a fade
    // to the live views holds its first frame until the picture has arrived, and runs from then.
    void setContentAwaited(bool awaited);

    bool fading() const { return !m_from.isNull(); }
    QTimer& fadeTimer() { return m_fadeTimer; }
    void FadeTimerTimer();
    // One frame of a running fade: 0 shows the picture before the change, 1 the one after.
    void showFadeFrame(double progress);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The live views as they would show now, in device pixels.
    QImage renderBeneath() const;
    // What the cover or the views show the audience now.
    QImage shownPicture() const;
    QImage stillFor(AudienceState state) const;
    void startFade(const QImage& from, const QImage& to);
    void endFade();
    void showStill();
    // A fade waits at its first frame for the awaited picture of the live views.
    bool holdsFirstFrame() const;

    const ImageView& m_image;
    AudienceState m_state = AudienceState::Live;
    QImage m_logo;
    QImage m_still; // shown while not live and not fading
    QImage m_from;  // a fade's pictures; `to` is taken at the first frame after the change of
    QImage m_to;    // the live views, or after their awaited picture has arrived
    bool m_contentAwaited = false;
    double m_progress = 0;
    int m_fadeMs = 0;
    QTimer m_fadeTimer;
    QElapsedTimer m_fadeClock;
};

} // namespace orvella
