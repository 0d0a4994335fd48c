#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <signal.h>

namespace orvella::test {

// A viewer of an RTSP stream: ffmpeg decodes it on loopback and hands each picture over,
// scaled to `size`, as it arrives.
class RtspViewer {
public:
    RtspViewer(const QString& url, QSize size, const QString& filter = QString()) : m_size(size) {
        const QString scale =
            QStringLiteral("scale=%1:%2:flags=area").arg(size.width()).arg(size.height());
        QObject::connect(&m_ffmpeg, &QProcess::readyReadStandardOutput, [this] { readFrames(); });
        m_ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-nostdin"),
                                                  QStringLiteral("-v"),
                                                  QStringLiteral("error"),
                                                  QStringLiteral("-rtsp_transport"),
                                                  QStringLiteral("tcp"),
                                                  QStringLiteral("-fflags"),
                                                  QStringLiteral("nobuffer"),
                                                  QStringLiteral("-flags"),
                                                  QStringLiteral("low_delay"),
                                                  QStringLiteral("-i"),
                                                  url,
                                                  QStringLiteral("-fps_mode"),
                                                  QStringLiteral("passthrough"),
                                                  QStringLiteral("-vf"),
                                                  filter.isEmpty() ? scale : filter,
                                                  QStringLiteral("-f"),
                                                  QStringLiteral("rawvideo"),
                                                  QStringLiteral("-pix_fmt"),
                                                  QStringLiteral("rgb24"),
                                                  QStringLiteral("pipe:1")});
    }
    ~RtspViewer() { leave(); }
    RtspViewer(const RtspViewer&) = delete;
    RtspViewer& operator=(const RtspViewer&) = delete;

    // Called with each picture as it is decoded.
    std::function<void(const QImage&)> onFrame;

    int frames() const { return m_frames; }
    // Whether the player has ended, as it does on an error.
    bool ended() const { return m_ffmpeg.state() == QProcess::NotRunning; }
    const QImage& last() const { return m_last; }
    QString errors() { return QString::fromLocal8Bit(m_ffmpeg.readAllStandardError()); }

    // Runs the event loop until `done` holds or `ms` pass; returns whether it held.
    static bool waitFor(const std::function<bool()>& done, int ms) {
        QDeadlineTimer deadline(ms);
        QTimer wake; // the loop looks again at least this often
        wake.start(20);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return true;
    }

    bool waitForFrames(int count, int ms) {
        return waitFor([&] { return m_frames >= count; }, ms);
    }

    // Waits for a picture for which `matches` holds.
    bool waitForPicture(const std::function<bool(const QImage&)>& matches, int ms) {
        return waitFor([&] { return !m_last.isNull() && matches(m_last); }, ms);
    }

    // Stops reading, as a hung player does: its connection stays open and fills up.
    void hang() { ::kill(pid_t(m_ffmpeg.processId()), SIGSTOP); }
    // Vanishes without a word, as a crashed player does.
    void vanish() {
        m_ffmpeg.kill();
        m_ffmpeg.waitForFinished(5000);
    }

    // Ends the viewer as a closed player does: its connection goes away.
    void leave() {
        if (m_ffmpeg.state() == QProcess::NotRunning)
            return;
        m_ffmpeg.terminate();
        if (!m_ffmpeg.waitForFinished(5000))
            m_ffmpeg.kill();
        m_ffmpeg.waitForFinished(5000);
    }

private:
    void readFrames() {
        m_buffer += m_ffmpeg.readAllStandardOutput();
        const qsizetype bytes = qsizetype(m_size.width()) * m_size.height() * 3;
        while (m_buffer.size() >= bytes) {
            m_last = QImage(reinterpret_cast<const uchar*>(m_buffer.constData()), m_size.width(),
                            m_size.height(), m_size.width() * 3, QImage::Format_RGB888)
                         .copy();
            m_buffer.remove(0, bytes);
            ++m_frames;
            if (onFrame)
                onFrame(m_last);
        }
    }

    QSize m_size;
    QProcess m_ffmpeg;
    QByteArray m_buffer;
    QImage m_last;
    int m_frames = 0;
};

// What ffprobe says of the stream's video: "codec_name=h264", "width=1280", "height=720".
inline QStringList probeStream(const QString& url) {
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-rtsp_transport"),
                 QStringLiteral("tcp"), QStringLiteral("-select_streams"), QStringLiteral("v:0"),
                 QStringLiteral("-show_entries"), QStringLiteral("stream=codec_name,width,height"),
                 QStringLiteral("-of"), QStringLiteral("default=noprint_wrappers=1"), url});
    if (!RtspViewer::waitFor([&] { return probe.state() == QProcess::NotRunning; }, 20000)) {
        probe.kill();
        probe.waitForFinished();
        return {};
    }
    return QString::fromLocal8Bit(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// The kernel's state of an open TCP connection.
inline constexpr int kEstablished = 1;

// A TCP connection of the kernel's at a server's port: accepted, or still waiting to be.
struct ServerConnection {
    int state;          // kEstablished, 10 listening, ...
    qint64 unsentBytes; // held by the kernel
};

inline QList<ServerConnection> serverConnections(int serverPort) {
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return {};
    QList<ServerConnection> connections;
    table.readLine(); // the header
    while (!table.atEnd()) {
        // "sl local_address rem_address st tx_queue:rx_queue ...", numbers in hexadecimal
        const QList<QByteArray> fields = table.readLine().simplified().split(' ');
        if (fields.size() < 5 || fields[1].split(':').value(1).toInt(nullptr, 16) != serverPort)
            continue;
        connections.append(
            {fields[3].toInt(nullptr, 16), fields[4].split(':').value(0).toLongLong(nullptr, 16)});
    }
    return connections;
}

// Waits at most `ms`, without turning to the program's events, until a viewer's connection to
// the port is open: it waits in the kernel for the program to accept it.
inline void waitForAConnectionWithoutEvents(int port, int ms) {
    const auto open = [](const ServerConnection& connection) {
        return connection.state == kEstablished;
    };
    for (QDeadlineTimer deadline(ms);
         !deadline.hasExpired() && std::ranges::none_of(serverConnections(port), open);)
        QThread::msleep(10);
}

// A picture of 4 x 4 blocks of clearly different colours.
inline QColor blockColor(int column, int row) {
    static const QColor colours[] = {Qt::red,
                                     Qt::green,
                                     Qt::blue,
                                     Qt::white,
                                     Qt::yellow,
                                     Qt::cyan,
                                     Qt::magenta,
                                     Qt::black,
                                     QColor(255, 128, 0),
                                     QColor(128, 0, 255),
                                     QColor(0, 128, 64),
                                     QColor(128, 128, 128),
                                     QColor(64, 32, 0),
                                     QColor(255, 192, 203),
                                     QColor(0, 64, 128),
                                     QColor(192, 255, 128)};
    return colours[(row * 4 + column) % 16];
}

inline QImage blockPicture(QSize size, bool shifted = false) {
    QImage image(size, QImage::Format_RGB32);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            for (int y = row * size.height() / 4; y < (row + 1) * size.height() / 4; ++y)
                for (int x = column * size.width() / 4; x < (column + 1) * size.width() / 4; ++x)
                    image.setPixelColor(x, y, blockColor((column + (shifted ? 1 : 0)) % 4, row));
    return image;
}

// The largest difference of one colour channel between the blocks' centres of two pictures
// of any size.
inline int blockDifference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            const QColor ca =
                a.pixelColor((2 * column + 1) * a.width() / 8, (2 * row + 1) * a.height() / 8);
            const QColor cb =
                b.pixelColor((2 * column + 1) * b.width() / 8, (2 * row + 1) * b.height() / 8);
            worst = std::max({worst, std::abs(ca.red() - cb.red()),
                              std::abs(ca.green() - cb.green()), std::abs(ca.blue() - cb.blue())});
        }
    return worst;
}

// Within what lossy coding of flat areas keeps a colour.
inline constexpr int kCodecTolerance = 40;

} // namespace orvella::test
