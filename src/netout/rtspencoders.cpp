#include "netout/rtspencoders.h"

namespace orvella {

namespace {

QString encodeChain(const RtspEncoder& encoder, QSize size, int fps) {
    const int kbps = bitRateKbps(size);
    return QString(encoder.chain)
        .replace(QLatin1String("{kbps}"), QString::number(kbps))
        .replace(QLatin1String("{bps}"), QString::number(kbps * 1000))
        .replace(QLatin1String("{keyint}"), QString::number(fps));
}

QString rawCaps(QSize size, int fps) {
    return QStringLiteral("video/x-raw,format=BGRx,width=%1,height=%2,framerate=%3/1")
        .arg(size.width())
        .arg(size.height())
        .arg(fps);
}

// Conversion and encoding after the source.
QString encodeTail(const RtspEncoder& encoder, QSize size, int fps) {
    return QStringLiteral("videoconvert n-threads=2 ! video/x-raw,format=I420 ! ") +
           encodeChain(encoder, size, fps);
}

} // namespace

const QList<RtspEncoder>& knownEncoders() {
    // x264 with sliced threads needs config-interval=1 on the payloader: with -1 the parameter
    // sets are not repeated per frame and every P-frame's first slice decodes as garbage.
    static const QList<RtspEncoder> encoders = {
        {QStringLiteral("x264"),
         QStringLiteral("H.264 (x264)"),
         QStringLiteral("x264enc"),
         {QStringLiteral("rtph264pay")},
         QStringLiteral("gstreamer1.0-plugins-ugly"),
         QStringLiteral(
             "x264enc tune=zerolatency speed-preset=ultrafast bitrate={kbps} "
             "key-int-max={keyint} threads=2 ! video/x-h264,profile=constrained-baseline ! "
             "rtph264pay name=pay0 pt=96 config-interval=1")},
        {QStringLiteral("openh264"),
         QStringLiteral("H.264 (OpenH264)"),
         QStringLiteral("openh264enc"),
         {QStringLiteral("h264parse"), QStringLiteral("rtph264pay")},
         QStringLiteral("gstreamer1.0-plugins-bad"),
         QStringLiteral(
             "openh264enc bitrate={bps} gop-size={keyint} complexity=low rate-control=bitrate ! "
             "h264parse ! rtph264pay name=pay0 pt=96 config-interval=1")},
        // libvpx encodes on one thread: with two, its threads wait for each other row by row,
        // and on a busy machine a frame took up to half a second, so most frames were dropped.
        {QStringLiteral("vp8"),
         QStringLiteral("VP8 (libvpx)"),
         QStringLiteral("vp8enc"),
         {QStringLiteral("rtpvp8pay")},
         QStringLiteral("gstreamer1.0-plugins-good"),
         QStringLiteral(
             "vp8enc deadline=1 cpu-used=16 threads=1 end-usage=cbr target-bitrate={bps} "
             "keyframe-max-dist={keyint} error-resilient=partitions lag-in-frames=0 ! "
             "rtpvp8pay name=pay0 pt=96")},
    };
    return encoders;
}

QList<RtspEncoder> encoderCandidates(const QString& key) {
    if (key.isEmpty())
        return knownEncoders();
    QList<RtspEncoder> chosen;
    for (const RtspEncoder& encoder : knownEncoders())
        if (encoder.key == key)
            chosen << encoder;
    return chosen.isEmpty() ? knownEncoders() : chosen;
}

int bitRateKbps(QSize size) {
    return size.width() * size.height() > 1280 * 720 ? 4000 : 2500;
}

QString launchLine(const RtspEncoder& encoder, QSize size, int fps) {
    // The server stamps each picture with its running time as it hands it over.
    return QStringLiteral("( appsrc name=src is-live=true format=time max-buffers=2 "
                          "leaky-type=downstream block=false caps=%1 ! %2 )")
        .arg(rawCaps(size, fps), encodeTail(encoder, size, fps));
}

QString encoderOnlyLine(const RtspEncoder& encoder, QSize size, int fps, int frames) {
    return QStringLiteral("videotestsrc is-live=true num-buffers=%1 pattern=smpte "
                          "horizontal-speed=8 ! %2 ! %3 "
                          "! fakesink sync=false")
        .arg(frames)
        .arg(rawCaps(size, fps), encodeTail(encoder, size, fps));
}

} // namespace orvella
