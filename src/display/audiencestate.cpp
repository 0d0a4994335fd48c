/*
 * Names the audience states and holds the one current state; set emits changed only on a real
 * change, so toggling Live while live does nothing.
 */
#include "display/audiencestate.h"

namespace orvella {

QString audienceStateName(AudienceState state) {
    switch (state) {
    case AudienceState::Black:
        return QStringLiteral("Black");
    case AudienceState::Freeze:
        return QStringLiteral("Freeze");
    case AudienceState::Logo:
        return QStringLiteral("Logo");
    case AudienceState::Live:
        break;
    }
    // Live, and any value outside the four, is named "Live".
    return QStringLiteral("Live");
}

void AudienceStates::toggle(AudienceState state) {
    set(m_state == state ? AudienceState::Live : state);
}

void AudienceStates::set(AudienceState state) {
    // No signal for the state already held, so followers do not redo their work.
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT changed(state);
}

} // namespace orvella
