/*
 * Supplies the benchmarks with test pictures and timing: a seeded photograph-like picture, a
 * desktop-like frame built on it, medians of wall and processor time over repeated runs, and the
 * start and checking of outside encoders. Processor time counts this process and its waited-for
 * children, so a tool started through runProgram is timed by measure() the same way as work done
 * here. A failed check ends the program through require() with a message on standard error, so
 * callers never see an error return. The print functions take Timing values from measure() and
 * files the timed work wrote, and report own against tool.
 */
#include "imagebench.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <vector>

namespace orvella::bench {

// The fixed seed 7 draws the same blobs, lines and noise on every call for the same size, so
// separate runs and tools encode the same picture.
QImage photoPicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QRandomGenerator random(7);
    // A sky-to-ground gradient with soft blobs and a few hard edges over it.
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(90, 140, 210));
    sky.setColorAt(0.55, QColor(200, 210, 220));
    sky.setColorAt(0.6, QColor(70, 110, 50));
    sky.setColorAt(1, QColor(40, 60, 30));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 400; ++i) {
        const QPointF centre(random.bounded(size.width()), random.bounded(size.height()));
        // Radius runs from 20 to 20 + width/12 - 1; for a width of 1920, 20 to 179 pixels.
        const double radius = 20 + random.bounded(size.width() / 12);
        QRadialGradient blob(centre, radius);
        const QColor colour = QColor::fromHsv(random.bounded(360), 80 + random.bounded(150),
                                              60 + random.bounded(190), 200);
        blob.setColorAt(0, colour);
        // The edge stop is the same colour with alpha 0, so each blob fades into what lies under
        // it.
        blob.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
        painter.setBrush(blob);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(centre, radius, radius);
    }
    for (int i = 0; i < 60; ++i) {
        painter.setPen(QPen(QColor::fromHsv(random.bounded(360), 120, 120), 2 + random.bounded(8)));
        painter.drawLine(QPointF(random.bounded(size.width()), random.bounded(size.height())),
                         QPointF(random.bounded(size.width()), random.bounded(size.height())));
    }
    // The painter is ended before the rows are written directly below, so no drawing is still
    // active on the image.
    painter.end();
    // Sensor noise, which is what makes photographs large as JPEG.
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // One 32-bit draw serves a pixel: bits 0-3, 8-11 and 16-19 give red, green and blue
            // each a jitter of -8 to +7, clamped to 0..255; a channel of 250 with nibble 15
            // becomes 257, then 255.
            const quint32 noise = random.generate();
            const auto jitter = [&](int value, int shift) {
                return std::clamp(value + int((noise >> shift) & 15) - 8, 0, 255);
            };
            row[x] =
                qRgb(jitter(qRed(row[x]), 0), jitter(qGreen(row[x]), 8), jitter(qBlue(row[x]), 16));
        }
    }
    return image;
}

QImage desktopFrame() {
    QImage image(1920, 1080, QImage::Format_RGB32);
    image.fill(QColor(30, 60, 100));
    QPainter painter(&image);
    // The 800 x 500 photograph covers x 900..1699, y 120..619, giving the frame picture content
    // beside the flat areas and text.
    painter.drawImage(QPoint(900, 120), photoPicture({800, 500}));
    const QRect windows[] = {{60, 60, 780, 900}, {1000, 680, 860, 360}};
    QFont font(QStringLiteral("DejaVu Sans"), 10);
    painter.setFont(font);
    int line = 0;
    for (const QRect& window : windows) {
        painter.fillRect(window, QColor(246, 246, 246));
        // Adjusting the bottom by -height + 28 leaves the top 28 rows of the window, filled dark
        // as a title bar.
        painter.fillRect(window.adjusted(0, 0, 0, -window.height() + 28), QColor(60, 60, 70));
        painter.setPen(Qt::black);
        // Rows every 18 pixels from 48 below the top; line keeps counting across both windows, so
        // no two rows carry the same text.
        for (int y = window.top() + 48; y < window.bottom() - 10; y += 18, ++line)
            painter.drawText(window.left() + 12, y,
                             QStringLiteral("%1  The presenter shows slide %2 of the list while "
                                            "the ticker runs along the edge.")
                                 .arg(line)
                                 .arg(line % 37));
    }
    // A 40-pixel dark bar across the bottom edge, rows 1040 to 1079.
    painter.fillRect(0, 1040, 1920, 40, QColor(20, 20, 24));
    return image;
}

namespace {

// User and system time of this process plus its children that have been waited for; a child still
// running is not yet counted.
double cpuSeconds() {
    double total = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        total += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    }
    return total;
}

// Sorts a copy, leaving the caller's order; for an even count the upper middle is taken, so of 4
// values the third smallest.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

// Wall and processor medians are taken separately, so the two figures may come from different
// runs.
Timing measure(int runs, const std::function<void()>& work) {
    std::vector<double> walls;
    std::vector<double> cpus;
    for (int i = 0; i < runs; ++i) {
        const double cpuBefore = cpuSeconds();
        QElapsedTimer timer;
        timer.start();
        work();
        walls.push_back(double(timer.nsecsElapsed()) * 1e-9);
        cpus.push_back(cpuSeconds() - cpuBefore);
    }
    return {median(walls), median(cpus)};
}

QString describe(const Timing& timing) {
    return QStringLiteral("%1 ms (cpu %2 ms)")
        .arg(timing.wall * 1e3, 7, 'f', 1)
        .arg(timing.cpu * 1e3, 6, 'f', 1);
}

QString findProgram(const QStringList& names) {
    for (const QString& name : names) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

void runProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // Waits with no time limit; a crash or a non-zero exit stops the benchmark, with the command
    // line and the tool's standard error in the message.
    require(process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
                process.exitCode() == 0,
            program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ") +
                QString::fromLocal8Bit(process.readAllStandardError()));
}

void require(bool condition, const QString& what) {
    if (condition)
        return;
    std::fprintf(stderr, "benchmark stopped: %s\n", qPrintable(what));
    // Exits instead of returning, so code after a require() call can take the condition as true.
    std::exit(1);
}

QString requireCjpeg() {
    const QString cjpeg = findProgram({QStringLiteral("cjpeg")});
    require(!cjpeg.isEmpty(), QStringLiteral("cjpeg (libjpeg-turbo-progs) is not installed"));
    return cjpeg;
}

QString requireConvert() {
    // The versioned name is tried before plain convert; the first one found on the search path is
    // used.
    const QString convert =
        findProgram({QStringLiteral("convert-im6.q16"), QStringLiteral("convert")});
    require(!convert.isEmpty(), QStringLiteral("ImageMagick's convert is not installed"));
    return convert;
}

double fileMegabytes(const QString& path) {
    return double(QFile(path).size()) / 1e6;
}

Timing timeCjpeg(const QString& cjpeg, const QString& ppm, const QString& out, int runs) {
    return measure(runs, [&] {
        runProgram(cjpeg, {QStringLiteral("-quality"), QStringLiteral("90"),
                           QStringLiteral("-outfile"), out, ppm});
    });
}

void printJpegComparison(const char* label, const Timing& own, const QString& ownFile,
                         const Timing& cjpeg, const QString& cjpegFile) {
    // The time ratio is own over cjpeg, so lower is better, while the PNG line below gives convert
    // over own, so higher is better there.
    std::printf("JPEG %s %s %5.2f MB   cjpeg   %s %5.2f MB\n"
                "      time ratio %.2f (goal <= 1.1), cpu %.2f, size ratio %.2f\n",
                label, qPrintable(describe(own)), fileMegabytes(ownFile),
                qPrintable(describe(cjpeg)), fileMegabytes(cjpegFile), own.wall / cjpeg.wall,
                own.cpu / cjpeg.cpu, fileMegabytes(ownFile) / fileMegabytes(cjpegFile));
}

void printPngComparison(const char* label, const Timing& own, const QString& ownFile,
                        const Timing& convert, const QString& convertFile) {
    std::printf("PNG  %s %s %5.2f MB   convert %s %5.2f MB\n"
                "      speed-up %.2f (goal >= 2), cpu %.2f, size ratio %.2f (goal <= 1.2)\n",
                label, qPrintable(describe(own)), fileMegabytes(ownFile),
                qPrintable(describe(convert)), fileMegabytes(convertFile), convert.wall / own.wall,
                convert.cpu / own.cpu, fileMegabytes(ownFile) / fileMegabytes(convertFile));
}

} // namespace orvella::bench
