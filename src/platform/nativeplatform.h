#pragma once

#include <memory>
#include <span>

namespace orvella {

class Platform;

// One window-system back end the build chose. Each back end's folder defines its factory in a
// file of its own; the build lists them all in a generated table.
struct NativeBackEnd {
    const char* name; // as ORVELLA_PLATFORM names it
    // The back end; none when Qt runs on another window system, unless `forced` asks for it
    // whatever Qt runs on.
    std::unique_ptr<Platform> (*create)(bool forced);
};

// The window-system back ends of this build, in the order they are tried; empty when the build
// has none.
std::span<const NativeBackEnd> nativeBackEnds();

} // namespace orvella
