#pragma once

#include "display/audiencestate.h"

#include <QWidget>

class QLabel;

namespace orvella {

// A coloured frame with a one-word label around the control window's preview while the
// audience does not see the live content, since the operator cannot see the audience screen;
// the word shows in the window's top strip too, which stays in view when the window is
// collapsed. The frame lets the mouse through to the preview.
class AudienceBadge final : public QWidget {
    Q_OBJECT
public:
    // `word` is the word's place in the top strip `strip`.
    AudienceBadge(QWidget* preview, QWidget* strip, QRect word);

    void showState(AudienceState state);
    AudienceState state() const { return m_state; }
    QLabel* word() const { return m_word; }
    // The frame's colour for a state.
    static QColor colour(AudienceState state);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AudienceState m_state = AudienceState::Live;
    QLabel* m_word;
};

} // namespace orvella
