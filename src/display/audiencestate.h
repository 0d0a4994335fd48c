#pragma once

#include <QObject>
#include <QString>

namespace orvella {

// What the audience display shows besides the live content: black, the picture it showed when
// frozen, or the operator's logo.
enum class AudienceState { Live, Black, Freeze, Logo };

// The one-word name the operator sees: "Live", "Black", "Freeze", "Logo".
QString audienceStateName(AudienceState state);

// The audience state, owned once and followed by the display window, the control window's
// menu and its badge. Each state is left with the same command that entered it.
class AudienceStates final : public QObject {
    Q_OBJECT
public:
    AudienceState state() const { return m_state; }
    // Enters `state`, or goes back to live when it is the state already.
    void toggle(AudienceState state);
    void set(AudienceState state);

Q_SIGNALS:
    void changed(AudienceState state);

private:
    AudienceState m_state = AudienceState::Live;
};

} // namespace orvella
