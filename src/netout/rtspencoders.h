#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace orvella {

// An encoder the network output can use, with the GStreamer elements it needs after the
// conversion to I420 and the Debian package that holds the encoder.
struct RtspEncoder {
    QString key;               // as kept in the settings
    QString title;             // as the options window lists it
    QString element;           // the encoder element
    QStringList extraElements; // parser and payloader
    QString package;
    // The chain from the encoder to the payloader named pay0, with {kbps} and {bps} for the bit
    // rate and {keyint} for the frames between key frames.
    QString chain;
};

// The encoders in the order of preference: x264, openh264, VP8.
const QList<RtspEncoder>& knownEncoders();

// The encoders to try for a setting: the one named, else (automatic, or a name no longer
// known) all of them.
QList<RtspEncoder> encoderCandidates(const QString& key);

// The bit rate for a picture size: more for larger pictures.
int bitRateKbps(QSize size);

// The pipeline from BGRx pictures of `size` at up to `fps` through `encoder` to pay0, for the
// media factory: it starts with an appsrc named src that drops old frames rather than block.
QString launchLine(const RtspEncoder& encoder, QSize size, int fps);

// The same conversion and encoding fed by GStreamer's own test picture into a sink that
// discards, to measure the encoder alone.
QString encoderOnlyLine(const RtspEncoder& encoder, QSize size, int fps, int frames);

} // namespace orvella
