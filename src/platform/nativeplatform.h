#pragma once

#include <QString>
#include <memory>

namespace orvella {

class Platform;

// The window-system back end the build chose. Each back end's folder defines these in a factory
// file of its own; a build without one uses the null folder's.

// The back end's name as ORVELLA_PLATFORM names it; empty when the build has none.
QString nativePlatformName();
// The back end for the running Qt platform; none when Qt runs on another window system.
std::unique_ptr<Platform> createNativePlatform();

} // namespace orvella
