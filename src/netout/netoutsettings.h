#pragma once

#include <QSize>
#include <QString>

namespace orvella {

// The network output's choices, kept in the settings file in a section of their own.
struct NetworkOutputSettings {
    bool enabled = false;
    int port = 8554;
    int maxFps = 30;            // frames per second at most, 1..60
    int sizeIndex = 0;          // 0 the audience window's, 1 1280 x 720, 2 1920 x 1080
    QString encoder;            // an encoder's key; empty for the first one GStreamer has
    bool allInterfaces = false; // false: loopback only

    bool operator==(const NetworkOutputSettings&) const = default;
};

inline constexpr char kAudiencePath[] = "/audience";

// The picture size the stream carries for a size choice: the window's, rounded down to even
// numbers since the encoders work on 2 x 2 blocks of colour, or a fixed size.
QSize outputSize(int sizeIndex, QSize windowSize);

// The address a viewer opens: the host is the machine's name when every interface listens.
QString viewerAddress(const QString& host, int port);

// What the control window says about the output: off, the viewers, or why it does not run.
QString viewerCountText(int viewers);

} // namespace orvella
