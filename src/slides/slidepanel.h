#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>

class QCheckBox;
class QSpinBox;

namespace orvella {

class ImageView;
class Prompts;
class SharedFrame;
class SlidePlayer;
class Tfss;

// The Images source's page in the control window: the slide preview, the buttons that walk the
// setup window's list, Loop, Duration and the step timer, with the player they drive.
class SlidePanel final : public QWidget {
    Q_OBJECT
public:
    SlidePanel(SharedFrame& frame, Tfss& setup, Prompts& prompts, QWidget* parent);
    ~SlidePanel() override;

    SlidePlayer& player() { return *m_player; }
    // The slide preview's frame, where a text slide's text is shown in place of the preview.
    QWidget* previewFrame() const { return m_previewFrame; }
    ImageView* preview() const { return m_preview; }
    QCheckBox* loop() const { return m_loop; }
    QSpinBox* duration() const { return m_duration; }
    QTimer& stepTimer() { return m_stepTimer; }

private:
    void buildButtons();

    QWidget* m_previewFrame;
    ImageView* m_preview;
    QCheckBox* m_loop;
    QSpinBox* m_duration;
    QTimer m_stepTimer;
    std::unique_ptr<SlidePlayer> m_player;
};

} // namespace orvella
