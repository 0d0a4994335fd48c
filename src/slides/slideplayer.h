#pragma once

#include <QObject>
#include <QRect>
#include <QString>

class QCheckBox;
class QSpinBox;
class QTextEdit;
class QTimer;
class QWidget;

namespace orvella {

class ImageView;
class Prompts;
class SharedFrame;
class Tfss;
struct SlideShowState;

// The control window's parts that the player drives.
struct SlidePanel {
    QWidget* Panel3 = nullptr;   // the slide preview's frame
    ImageView* slika2 = nullptr; // the slide preview
    QTextEdit* red = nullptr;    // the text preview, borrowed for text slides
    QWidget* p9 = nullptr;       // red's own page
    QRect redPlace;              // red's place in p9, above the bar with "Edit"
    QCheckBox* cbloop = nullptr; // the player's own Loop box
    QSpinBox* tbr = nullptr;     // seconds per slide
    QTimer* TimerStep = nullptr; // the step timer
};

// The Images source: walks the setup window's list one slide at a time, by button or by the
// step timer, into the shared frame, the slide preview and, for text, the borrowed text view.
class SlidePlayer final : public QObject {
    Q_OBJECT
public:
    SlidePlayer(const SlidePanel& panel, SharedFrame& frame, Tfss& setup, Prompts& prompts);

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
    // The Text source was chosen: a running show ends at its next tick, and the text view goes
    // back to its own page.
    void textSourceChosen();

    int slideIndex() const;

private:
    enum class Variant { Button, Tick };
    // Shows one list line on the display and the previews; the error when it cannot be read.
    QString showSlide(const QString& path, Variant variant);
    QString risisliko(const QString& path, Variant variant);
    QString risiprikaz(const QString& path);
    // The current slide's line; an index past the end of a shortened list goes back to the first.
    QString currentSlide();
    void reportError(const QString& error);
    void lendRedTo(QWidget* page, const QRect& place);
    void stopTimer();

    SlidePanel m_panel;
    SharedFrame& m_frame;
    Tfss& m_setup;
    SlideShowState& m_state;
    Prompts& m_prompts;
};

} // namespace orvella
