#pragma once

#include "slides/slidesahead.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <QTextDocument>
#include <optional>

class QCheckBox;
class QSpinBox;
class QTimer;
class QWidget;

namespace orvella {

class ImageView;
class Prompts;
class SharedFrame;
class Tfss;
struct SlideShowState;

// The slide panel's parts that the player drives.
struct SlideViews {
    QWidget* Panel3 = nullptr;   // the slide preview's frame
    ImageView* slika2 = nullptr; // the slide preview
    QCheckBox* cbloop = nullptr; // the player's own Loop box
    QSpinBox* tbr = nullptr;     // seconds per slide
    QTimer* TimerStep = nullptr; // the step timer
};

// The Images source: walks the setup window's list one slide at a time, by button or by the
// step timer, into the shared frame and the slide preview; a text slide's text goes to whoever
// shows text.
class SlidePlayer final : public QObject {
    Q_OBJECT
public:
    SlidePlayer(const SlideViews& panel, SharedFrame& frame, Tfss& setup, Prompts& prompts);

    // Handlers of the slide panel and the step timer.
    void SpeedButtonPlayForwardClick(); // Show
    void TimerStepTimer();
    void SpeedButtonFirstOneClick();
    void SpeedButton10Click(); // Previous
    void SpeedButton11Click(); // Next
    void SpeedButtonLastOneClick();
    void SpeedButtonPauseClick(); // Stop
    void sbadslideClick();        // Set Up
    void tbrChange();
    // The Text source was chosen: a running show ends at its next tick, and a text slide is no
    // longer on show.
    void textSourceChosen();
    // Another source was chosen or all were stopped: no slide comes on show any more.
    void sourceStopped();

    int slideIndex() const;

    // Whether the slides next to the one on show are decoded ahead (on unless switched off).
    void setDecodeAhead(bool on);
    // Waits until the decodes under way have ended; their pictures arrive with the next events.
    // For tests and benchmarks.
    void waitForDecodes();
    // Keeps the decoding worker from starting a slide while the hold lives, so that a slide is
    // still being decoded when it is reached. For tests and benchmarks.
    SlidesAhead::WorkerHold holdDecodes();

Q_SIGNALS:
    // Whether a slide on show waits for its pictures, the display black meanwhile.
    void pictureAwaited(bool awaited);

Q_SIGNALS:
    // A text slide is on show in place of the slide preview, in the preview's frame.
    void textSlideShown(const QTextDocument& text);
    // No text slide is on show any more.
    void textSlideEnded();

private:
    enum class Variant { Button, Tick };
    // How a handler takes a slide whose pictures are still being decoded ahead: No decodes it
    // again at once; the others show it when it is ready and then drop or report its error.
    enum class Wait { No, Silently, Reporting };
    // Shows one list line on the display and the previews; the error when it cannot be read.
    // A slide that waits for its pictures gives no error now.
    QString showSlide(int index, Variant variant, Wait wait);
    // Showing a slide up to its pictures: the blackout, and the text view's place and text; true
    // for a picture, false for any other line, whose error (for text) is in `error`.
    bool risisliko(const QString& path, Variant variant, QString& error);
    // Hands a slide's pictures on: the frame to the display, then the preview.
    QString showPictures(const DecodedSlide& slide);
    QString risiprikaz(const Result<QImage>& preview);
    void slideDecoded(int index);
    // A slide waits for its pictures no more.
    void stopWaiting();
    // Decodes ahead the slides that the step timer, Next and Previous show from `index`.
    void decodeAround(int index);
    // The current slide's line index; past the end of a shortened list it goes back to the first.
    int currentIndex();
    // Drops the slides decoded ahead, but not one that a step waits for.
    void dropWorkAhead();
    void reportError(const QString& error);
    void stopTimer();

    SlideViews m_panel;
    QTextDocument m_text; // the text slide last read
    SharedFrame& m_frame;
    Tfss& m_setup;
    SlideShowState& m_state;
    Prompts& m_prompts;
    SlidesAhead m_ahead;
    bool m_decodeAhead = true;
    struct Waiting {
        int index;
        QString path;
        bool reportsError;
    };
    std::optional<Waiting> m_waiting;
};

} // namespace orvella
