#include "netout/rtspserver.h"
#include "rtspviewer.h"

#include <QRandomGenerator>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>

namespace orvella::test {
namespace {

QString urlOf(const RtspServer& server) {
    return viewerAddress(QStringLiteral("127.0.0.1"), server.boundPort());
}

// Pushes pictures in turn at a steady rate, as a live source does, and counts its turns.
class Feeder {
public:
    Feeder(RtspServer& server, const QList<QImage>& pictures, int fps) {
        QObject::connect(&m_timer, &QTimer::timeout, [this, &server, pictures] {
            server.pushFrame(pictures.at(m_ticks++ % pictures.size()));
        });
        m_timer.start(1000 / fps);
    }

    int ticks() const { return m_ticks; }

private:
    QTimer m_timer;
    int m_ticks = 0;
};

// Pictures of random pixels, which no encoder can make small: the stream runs at its full bit
// rate.
QList<QImage> noisePictures(QSize size, int count) {
    QList<QImage> pictures;
    for (int i = 0; i < count; ++i) {
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(image.scanLine(y)),
                                                  size.width());
        pictures << image;
    }
    return pictures;
}

// The most bytes the kernel holds unsent on one of the server's connections to its viewers.
qint64 largestUnsentBytes(int serverPort) {
    qint64 largest = 0;
    for (const ServerConnection& connection : serverConnections(serverPort))
        largest = std::max(largest, connection.unsentBytes);
    return largest;
}

RtspConfig configFor(QSize size, int fps, QList<RtspEncoder> encoders = knownEncoders()) {
    RtspConfig config;
    config.port = 0; // any free port
    config.size = size;
    config.fps = fps;
    config.encoders = std::move(encoders);
    return config;
}

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct StreamCase {
    const char* encoder;
    QSize size;
    int fps;
    const char* codec;
};

// Every encoder: ffprobe sees the size and the codec, a viewer decodes the pictures at the rate
// they are pushed, and the decoded picture is the pushed one within what the coding keeps.
TEST(RtspServer, StreamHasTheSizeRateAndPicturePushed) {
    const StreamCase cases[] = {
        {"x264", {1280, 720}, 30, "h264"},
        {"x264", {1920, 1080}, 15, "h264"},
        {"openh264", {640, 360}, 25, "h264"},
        {"vp8", {640, 360}, 10, "vp8"},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.encoder);
        RtspServer server;
        ASSERT_EQ(server.start(
                      configFor(c.size, c.fps, encoderCandidates(QString::fromLatin1(c.encoder)))),
                  QString());
        ASSERT_EQ(server.encoder().key, QString::fromLatin1(c.encoder));
        const QImage picture = blockPicture(c.size);
        Feeder feeder(server, {picture}, c.fps);

        const QStringList stream = probeStream(urlOf(server));
        EXPECT_TRUE(stream.contains(QStringLiteral("codec_name=%1").arg(c.codec)))
            << stream.join(' ').toStdString();
        EXPECT_TRUE(stream.contains(QStringLiteral("width=%1").arg(c.size.width())));
        EXPECT_TRUE(stream.contains(QStringLiteral("height=%1").arg(c.size.height())));

        RtspViewer viewer(urlOf(server), {320, 180});
        ASSERT_TRUE(viewer.waitForFrames(5, 20000)) << viewer.errors().toStdString();
        EXPECT_LE(blockDifference(viewer.last(), picture), kCodecTolerance);
        const int before = viewer.frames();
        RtspViewer::waitFor([] { return false; }, 3000);
        const double rate = (viewer.frames() - before) / 3.0;
        // Never a picture more than were pushed: a viewer catching up after a stall on a loaded
        // machine decodes a burst above the rate, but no more pictures than it was sent.
        EXPECT_LE(viewer.frames(), feeder.ticks());
        // Below the rate pushed only by what a loaded machine drops.
        EXPECT_GE(rate, c.fps * 0.5);
    }
}

// The first viewer of each new start gets pictures. Once in about fifty starts the first picture
// came out of the encoder hours ahead on the clock, and a stream that waited for its time sent
// nothing at all.
TEST(RtspServer, TheFirstViewerOfEveryStartGetsPictures) {
    const QSize size(640, 360);
    const QImage picture = blockPicture(size);
    for (int start = 0; start < 30; ++start) {
        SCOPED_TRACE(start);
        RtspServer server;
        ASSERT_EQ(server.start(configFor(size, 30)), QString());
        Feeder feeder(server, {picture}, 30);
        RtspViewer viewer(urlOf(server), {160, 90});
        ASSERT_TRUE(viewer.waitForFrames(3, 15000)) << viewer.errors().toStdString();
        EXPECT_LE(blockDifference(viewer.last(), picture), kCodecTolerance);
        viewer.vanish(); // quicker than a player's goodbye, which this test is not about
    }
}

// One encoder serves both viewers; a viewer that hangs or vanishes leaves the other playing,
// and the last leaving stops the encoding.
TEST(RtspServer, ViewersShareOneStreamAndTheLastLeavingStopsEncoding) {
    const QSize size(1280, 720);
    RtspServer server;
    ASSERT_EQ(server.start(configFor(size, 30)), QString());
    QList<int> viewerCounts;
    QObject::connect(&server, &RtspServer::viewersChanged,
                     [&](int viewers) { viewerCounts << viewers; });
    const QImage picture = blockPicture(size);
    Feeder feeder(server, {picture}, 30);
    EXPECT_FALSE(server.encoding());
    EXPECT_FALSE(server.pushFrame(picture)) << "nothing is encoded while no one watches";

    auto first = std::make_unique<RtspViewer>(urlOf(server), QSize(320, 180));
    auto second = std::make_unique<RtspViewer>(urlOf(server), QSize(320, 180));
    ASSERT_TRUE(first->waitForFrames(30, 20000)) << first->errors().toStdString();
    ASSERT_TRUE(second->waitForFrames(30, 20000)) << second->errors().toStdString();
    EXPECT_EQ(server.viewers(), 2);
    EXPECT_TRUE(server.encoding());
    EXPECT_LE(blockDifference(second->last(), picture), kCodecTolerance);

    const double servingStart = processCpuSeconds();
    RtspViewer::waitFor([] { return false; }, 2000);
    const double servingCpu = processCpuSeconds() - servingStart;

    second->hang();
    EXPECT_TRUE(first->waitForFrames(first->frames() + 60, 10000)) << "a hung viewer stalls no one";
    second->vanish();
    second.reset();
    ASSERT_TRUE(RtspViewer::waitFor([&] { return server.viewers() == 1; }, 10000));
    EXPECT_TRUE(first->waitForFrames(first->frames() + 30, 10000)) << "the other viewer plays on";
    EXPECT_TRUE(server.encoding());

    first.reset();
    EXPECT_TRUE(RtspViewer::waitFor([&] { return !server.encoding(); }, 10000));
    EXPECT_TRUE(RtspViewer::waitFor([&] { return server.viewers() == 0; }, 10000));
    EXPECT_TRUE(RtspViewer::waitFor(
        [&] { return viewerCounts.value(viewerCounts.size() - 1, -1) == 0; }, 5000))
        << "the control window hears of the last viewer leaving";
    const qint64 pushed = server.framesPushed();
    const double idleStart = processCpuSeconds();
    RtspViewer::waitFor([] { return false; }, 2000);
    const double idleCpu = processCpuSeconds() - idleStart;
    EXPECT_EQ(server.framesPushed(), pushed) << "no pictures are taken once no one watches";
    std::printf("process CPU over 2 s: %.0f %% of a core serving two viewers at 720p30, "
                "%.0f %% with no viewer\n",
                servingCpu * 50, idleCpu * 50);
}

// A viewer that asks for the stream while the last one is leaving, so that its request meets
// the stream being taken down, gets pictures, however often that happens.
TEST(RtspServer, AViewerJoiningAsTheLastLeavesGetsPictures) {
    const QSize size(640, 360);
    RtspServer server;
    ASSERT_EQ(server.start(configFor(size, 30)), QString());
    const QImage picture = blockPicture(size);
    Feeder feeder(server, {picture}, 30);
    auto leaving = std::make_unique<RtspViewer>(urlOf(server), QSize(320, 180));
    ASSERT_TRUE(leaving->waitForFrames(5, 20000)) << leaving->errors().toStdString();
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        auto joining = std::make_unique<RtspViewer>(urlOf(server), QSize(320, 180));
        // The joining viewer has connected and is about to ask for the stream: the last one
        // leaves now.
        ASSERT_TRUE(RtspViewer::waitFor([&] { return server.viewers() == 2; }, 10000));
        leaving->vanish();
        ASSERT_TRUE(joining->waitForFrames(5, 20000)) << joining->errors().toStdString();
        EXPECT_LE(blockDifference(joining->last(), picture), kCodecTolerance);
        leaving = std::move(joining);
    }
}

// A viewer that stops reading while a changing picture streams at the full bit rate: its
// connection fills up until the kernel holds what it cannot send, and still the pictures are
// taken without waiting and the other viewer plays on.
TEST(RtspServer, AViewerWhoseConnectionIsFullStallsNoOne) {
    const QSize size(640, 360);
    RtspServer server;
    ASSERT_EQ(server.start(configFor(size, 30)), QString());
    Feeder feeder(server, noisePictures(size, 8), 30);
    RtspViewer steady(urlOf(server), {160, 90});
    RtspViewer hung(urlOf(server), {160, 90});
    ASSERT_TRUE(steady.waitForFrames(10, 20000)) << steady.errors().toStdString();
    ASSERT_TRUE(hung.waitForFrames(10, 20000)) << hung.errors().toStdString();

    hung.hang();
    constexpr qint64 kFull = 256 * 1024;
    EXPECT_TRUE(
        RtspViewer::waitFor([&] { return largestUnsentBytes(server.boundPort()) >= kFull; }, 40000))
        << "the hung viewer's connection holds " << largestUnsentBytes(server.boundPort())
        << " unsent bytes";

    const int ticks = feeder.ticks();
    const qint64 pushed = server.framesPushed();
    EXPECT_TRUE(steady.waitForFrames(steady.frames() + 60, 10000))
        << "the other viewer plays on while the connection is full";
    EXPECT_GE(largestUnsentBytes(server.boundPort()), kFull) << "and it stays full";
    // Every turn of the source's timer came and handed its picture over.
    EXPECT_GT(feeder.ticks() - ticks, 30);
    EXPECT_GT(server.framesPushed() - pushed, 30);
    hung.vanish();
}

TEST(RtspServer, ProblemsAreReportedSoThePresenterCanActOnThem) {
    RtspServer holder;
    ASSERT_EQ(holder.start(configFor({640, 360}, 30)), QString());
    RtspConfig samePort = configFor({640, 360}, 30);
    samePort.port = holder.boundPort();

    RtspEncoder missing = knownEncoders().front();
    missing.element = QStringLiteral("orvellanosuchenc");
    missing.package = QStringLiteral("gstreamer1.0-plugins-nowhere");

    struct Case {
        const char* what;
        RtspConfig config;
        QStringList said;
    };
    const Case cases[] = {
        {"port in use",
         samePort,
         {QStringLiteral("Port %1 is in use").arg(holder.boundPort()),
          QStringLiteral("Choose another port")}},
        {"encoder missing",
         configFor({640, 360}, 30, {missing}),
         {QStringLiteral("\"orvellanosuchenc\" is not installed"),
          QStringLiteral("gstreamer1.0-plugins-nowhere")}},
        {"no encoder at all",
         configFor({640, 360}, 30, {missing, missing}),
         {QStringLiteral("No video encoder plug-in is installed")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RtspServer server;
        const QString problem = server.start(c.config);
        for (const QString& part : c.said)
            EXPECT_TRUE(problem.contains(part)) << problem.toStdString();
        EXPECT_FALSE(server.running());
    }
    EXPECT_TRUE(holder.running()) << "the failed starts leave the running output alone";
}

} // namespace
} // namespace orvella::test
