#pragma once

#include "display/audiencestate.h"

#include <QWidget>

namespace orvella {

// A coloured frame with a one-word label around the control window's preview while the
// audience does not see the live content, since the operator cannot see the audience screen.
// It lets the mouse through to the preview.
class AudienceBadge final : public QWidget {
    Q_OBJECT
public:
    explicit AudienceBadge(QWidget* preview);

    void showState(AudienceState state);
    AudienceState state() const { return m_state; }
    // The frame's colour for a state.
    static QColor colour(AudienceState state);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AudienceState m_state = AudienceState::Live;
};

} // namespace orvella
