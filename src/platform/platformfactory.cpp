#include "platform/nativeplatform.h"
#include "platform/null/nullplatform.h"
#include "platform/platform.h"
#include "platform/platformchoice.h"

#include <cstdio>

namespace orvella {

std::unique_ptr<Platform> createPlatform() {
    const PlatformChoice choice =
        choosePlatform(qEnvironmentVariable("ORVELLA_PLATFORM"), nativePlatformName());
    if (!choice.problem.isEmpty())
        std::fputs(choice.problem.toLocal8Bit().constData(), stderr);
    if (choice.native)
        if (auto platform = createNativePlatform())
            return platform;
    return std::make_unique<NullPlatform>();
}

} // namespace orvella
