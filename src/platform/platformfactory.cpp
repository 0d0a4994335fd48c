/*
 * Builds the Platform. It collects the names from the generated table, lets choosePlatform read
 * ORVELLA_PLATFORM, prints any problem to stderr, then tries back ends in table order and falls
 * back to NullPlatform.
 */
#include "platform/nativeplatform.h"
#include "platform/null/nullplatform.h"
#include "platform/platform.h"
#include "platform/platformchoice.h"

#include <cstdio>

namespace orvella {

std::unique_ptr<Platform> createPlatform() {
    QStringList names;
    for (const NativeBackEnd& backEnd : nativeBackEnds())
        names << QString::fromLatin1(backEnd.name);
    const PlatformChoice choice = choosePlatform(qEnvironmentVariable("ORVELLA_PLATFORM"), names);
    if (!choice.problem.isEmpty())
        std::fputs(choice.problem.toLocal8Bit().constData(), stderr);
    if (choice.native)
        for (const NativeBackEnd& backEnd : nativeBackEnds()) {
            // With a back end named, only that one is tried, and it is forced; with none named,
            // each is tried unforced and the first that accepts Qt's window system wins.
            const bool named = choice.backEnd == QLatin1String(backEnd.name);
            if (!choice.backEnd.isEmpty() && !named)
                continue;
            if (auto platform = backEnd.create(named))
                return platform;
        }
    return std::make_unique<NullPlatform>();
}

} // namespace orvella
