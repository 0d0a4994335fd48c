/*
 * Turns an update rate into a timer interval in milliseconds.
 */
#include "capture/updaterate.h"

#include <algorithm>

namespace orvella {

int updateIntervalMs(int rate) {
    return 1000 / std::clamp(rate, 1, 1000);
}

} // namespace orvella
