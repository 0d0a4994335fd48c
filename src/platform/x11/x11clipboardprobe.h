#pragma once

namespace orvella::x11 {

// Asks the owner of the CLIPBOARD selection for its list of formats on a connection of our
// own and waits at most timeoutMs for the answer. True when it answered or there is no owner.
bool clipboardOwnerAnswers(int timeoutMs);

} // namespace orvella::x11
