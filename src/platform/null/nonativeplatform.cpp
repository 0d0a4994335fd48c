#include "platform/nativeplatform.h"
#include "platform/platform.h"

namespace orvella {

// This build has no window-system back end; the null one serves everywhere.
QString nativePlatformName() {
    return {};
}

std::unique_ptr<Platform> createNativePlatform() {
    return nullptr;
}

} // namespace orvella
