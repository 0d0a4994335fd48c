// The network output: processor time per served frame at 720p and 1080p and 5, 15 and 30
// frames per second, with one viewer (ffmpeg on loopback) decoding, against GStreamer's own
// pipeline converting and encoding a moving test picture of the same size with the same
// encoder; and the end-to-end latency read from a frame counter drawn into the frames.
#include "benchclock.h"
#include "netout/rtspserver.h"
#include "rtspviewer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <gst/gst.h>
#include <vector>

using namespace orvella;
using orvella::test::RtspViewer;

namespace {

constexpr int kBits = 24;        // frame counter bits in the strip
constexpr int kStripHeight = 16; // the strip at the top that carries them
constexpr double kMeasureSeconds = 6;

// A frame: the moving block picture with the counter as black and white blocks at the top.
class FrameMaker {
public:
    explicit FrameMaker(QSize size)
        : m_size(size), m_base(size.width() * 2, size.height(), QImage::Format_RGB32) {
        QPainter painter(&m_base);
        const QImage blocks = test::blockPicture(size);
        painter.drawImage(0, 0, blocks);
        painter.drawImage(size.width(), 0, blocks);
    }

    QImage make(int counter) const {
        const int offset = (counter * 8) % m_size.width();
        QImage frame = m_base.copy(offset, 0, m_size.width(), m_size.height());
        QPainter painter(&frame);
        const int block = m_size.width() / kBits;
        for (int bit = 0; bit < kBits; ++bit)
            painter.fillRect(bit * block, 0, block, kStripHeight,
                             (counter >> (kBits - 1 - bit)) & 1 ? Qt::white : Qt::black);
        return frame;
    }

    // The counter read back from a decoded strip of the frame's width.
    int read(const QImage& strip) const {
        const int block = m_size.width() / kBits;
        int counter = 0;
        for (int bit = 0; bit < kBits; ++bit)
            counter = counter << 1 |
                      (qGray(strip.pixel(bit * block + block / 2, kStripHeight / 2)) > 128);
        return counter;
    }

private:
    QSize m_size;
    QImage m_base;
};

struct Served {
    double cpuPerFrameMs = 0;
    double cpuShare = 0; // of one core
    double decodedFps = 0;
    double takenFps = 0; // frames the encoder's queue took
    double latencyMedianMs = 0;
    double latencyP95Ms = 0;
};

Served serve(const RtspEncoder& encoder, QSize size, int fps) {
    RtspServer server;
    RtspConfig config;
    config.port = 0;
    config.size = size;
    config.fps = fps;
    config.encoders = {encoder};
    if (const QString problem = server.start(config); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        std::exit(1);
    }
    const FrameMaker maker(size);
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> pushedAtNs;
    QTimer feeder;
    feeder.setTimerType(Qt::PreciseTimer);
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        const int counter = int(pushedAtNs.size());
        pushedAtNs.push_back(clock.nsecsElapsed());
        server.pushFrame(maker.make(counter));
    });
    feeder.start(1000 / fps);

    std::vector<double> latencies;
    bool measuring = false;
    RtspViewer viewer(viewerAddress(QStringLiteral("127.0.0.1"), server.boundPort()),
                      {size.width(), kStripHeight},
                      QStringLiteral("crop=%1:%2:0:0").arg(size.width()).arg(kStripHeight));
    viewer.onFrame = [&](const QImage& strip) {
        const int counter = maker.read(strip);
        if (measuring && counter < int(pushedAtNs.size()))
            latencies.push_back(double(clock.nsecsElapsed() - pushedAtNs[counter]) / 1e6);
    };
    if (!viewer.waitForFrames(1, 30000)) {
        std::fprintf(stderr, "no frame decoded: %s\n", qPrintable(viewer.errors()));
        std::exit(1);
    }
    RtspViewer::waitFor([] { return false; }, 2000); // past the start
    measuring = true;
    const double cpuStart = bench::ownCpuSeconds();
    const qint64 pushedStart = server.framesPushed();
    const int decodedStart = viewer.frames();
    RtspViewer::waitFor([] { return false; }, int(kMeasureSeconds * 1000));
    Served served;
    const double cpu = bench::ownCpuSeconds() - cpuStart;
    // Frames dropped before the encoder cost little: per frame that reached the viewer.
    const int decoded = viewer.frames() - decodedStart;
    served.cpuPerFrameMs = cpu * 1000 / std::max(1, decoded);
    served.cpuShare = cpu / kMeasureSeconds;
    served.decodedFps = decoded / kMeasureSeconds;
    served.takenFps = double(server.framesPushed() - pushedStart) / kMeasureSeconds;
    std::sort(latencies.begin(), latencies.end());
    if (!latencies.empty()) {
        served.latencyMedianMs = latencies[latencies.size() / 2];
        served.latencyP95Ms = latencies[latencies.size() * 95 / 100];
    }
    return served;
}

// Processor time per frame of the conversion and encoding alone, paced at the frame rate as a
// live source is.
double encoderAloneMs(const RtspEncoder& encoder, QSize size, int fps) {
    const int frames = 4 * fps;
    GError* error = nullptr;
    GstElement* pipeline =
        gst_parse_launch(encoderOnlyLine(encoder, size, fps, frames).toUtf8().constData(), &error);
    if (!pipeline) {
        std::fprintf(stderr, "%s\n", error ? error->message : "no pipeline");
        std::exit(1);
    }
    const double cpuStart = bench::ownCpuSeconds();
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* end = gst_bus_timed_pop_filtered(
        bus, GST_CLOCK_TIME_NONE, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const double cpu = bench::ownCpuSeconds() - cpuStart;
    gst_message_unref(end);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return cpu * 1000 / frames;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("ORVELLA_NETOUT_MODULE"))
        qputenv("ORVELLA_NETOUT_MODULE", ORVELLA_NETOUT_MODULE_FILE);
    gst_init(&argc, &argv);
    QGuiApplication app(argc, argv);
    const RtspEncoder& encoder = knownEncoders().front();
    std::printf("encoder %s; one viewer (ffmpeg, loopback); processor time of this process\n",
                qPrintable(encoder.title));
    std::printf("%-10s %4s | %13s %13s %6s | %9s | %8s %7s | %s\n", "size", "fps", "served ms/fr",
                "encoder ms/fr", "ratio", "CPU share", "taken/s", "dec/s",
                "latency median / p95 ms");
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)})
        for (const int fps : {5, 15, 30}) {
            const double alone = encoderAloneMs(encoder, size, fps);
            const Served served = serve(encoder, size, fps);
            std::printf(
                "%4dx%-5d %4d | %13.2f %13.2f %6.2f | %8.1f%% | %8.1f %7.1f | %.0f / %.0f\n",
                size.width(), size.height(), fps, served.cpuPerFrameMs, alone,
                served.cpuPerFrameMs / alone, served.cpuShare * 100, served.takenFps,
                served.decodedFps, served.latencyMedianMs, served.latencyP95Ms);
            std::fflush(stdout);
        }
    return 0;
}
