#pragma once

#include "netout/rtspbackend.h"

namespace orvella {

// The module that does the network output's work with GStreamer, or why it cannot be had.
struct RtspModule {
    RtspBackendFactory create = nullptr;
    QString problem;
};

// Loads the module from the file that ORVELLA_NETOUT_MODULE names, else from its place beside
// the program. A module that cannot be loaded (GStreamer missing) is reported, never fatal.
RtspModule loadRtspModule();

} // namespace orvella
