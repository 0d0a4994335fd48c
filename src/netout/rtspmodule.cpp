#include "netout/rtspmodule.h"

#include <QCoreApplication>
#include <QLibrary>

namespace orvella {

#ifdef ORVELLA_NETOUT_MODULE

namespace {

QString modulePath() {
    const QString chosen = qEnvironmentVariable("ORVELLA_NETOUT_MODULE");
    if (!chosen.isEmpty())
        return chosen;
    // The module's place relative to the program is the same in the build and the install.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/" ORVELLA_NETOUT_MODULE);
}

} // namespace

RtspModule loadRtspModule() {
    // The module stays loaded for the life of the process: its code runs until the last of
    // the server's queued calls.
    QLibrary library(modulePath());
    if (!library.load())
        return {nullptr,
                QStringLiteral("The network output is unavailable: GStreamer or its RTSP server "
                               "is missing (packages libgstreamer1.0-0, "
                               "libgstrtspserver-1.0-0). %1")
                    .arg(library.errorString())};
    const auto create = reinterpret_cast<RtspBackendFactory>(library.resolve(kRtspBackendEntry));
    if (!create)
        return {nullptr, QStringLiteral("The network output is unavailable: %1 is not the "
                                        "network output module of this version of Orvella.")
                             .arg(library.fileName())};
    return {create, {}};
}

#else

RtspModule loadRtspModule() {
    return {nullptr, QStringLiteral("This build of Orvella has no network output: GStreamer's "
                                    "development files were missing when it was built.")};
}

#endif

} // namespace orvella
