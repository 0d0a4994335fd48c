/*
 * Derives the stream's picture size, the viewers' address and the viewer line from the network
 * output's choices.
 */
#include "netout/netoutsettings.h"

#include <algorithm>

namespace orvella {

QSize outputSize(int sizeIndex, QSize windowSize) {
    switch (sizeIndex) {
    case 1:
        return {1280, 720};
    case 2:
        return {1920, 1080};
    default:
        // Any index but 1 or 2 takes the window's size with its low bit cleared, so 1023 x 577
        // gives 1022 x 576; an empty window gives 2 x 2.
        return {std::max(2, windowSize.width() & ~1), std::max(2, windowSize.height() & ~1)};
    }
}

QString viewerAddress(const QString& host, int port) {
    return QStringLiteral("rtsp://%1:%2%3").arg(host).arg(port).arg(QLatin1String(kAudiencePath));
}

QString viewerCountText(int viewers) {
    return viewers == 1 ? QStringLiteral("Network: 1 viewer")
                        : QStringLiteral("Network: %1 viewers").arg(viewers);
}

} // namespace orvella
