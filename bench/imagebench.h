#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

namespace orvella::bench {

// A picture with the detail of a photograph: soft shapes, edges and sensor noise.
QImage photoPicture(QSize size);

// A 1920 x 1080 desktop: flat windows, lines of text and a photograph in one of them.
QImage desktopFrame();

// Median times of one call of work, in seconds: wall clock, and processor time of this process
// and the programs it ran (the machines are shared, so the wall clock includes waiting).
struct Timing {
    double wall = 0;
    double cpu = 0;
};
Timing measure(int runs, const std::function<void()>& work);

// "12.3 ms (cpu 4.5 ms)"
QString describe(const Timing& timing);

// The first of the programs found on the PATH, else an empty string.
QString findProgram(const QStringList& names);

// Runs the program to its end and aborts the benchmark when it fails.
void runProgram(const QString& program, const QStringList& arguments);

// Stops the benchmark with a message when the condition does not hold.
void require(bool condition, const QString& what);

// The reference tools: cjpeg from libjpeg-turbo and ImageMagick's real convert binary (not a
// wrapper script around it). The benchmark stops when one is missing.
QString requireCjpeg();
QString requireConvert();

// The file's size in megabytes.
double fileMegabytes(const QString& path);

// The time of `cjpeg -quality 90` turning the PPM picture into `out`.
Timing timeCjpeg(const QString& cjpeg, const QString& ppm, const QString& out, int runs);

// Our JPEG and PNG files against those of cjpeg and ImageMagick's convert: times, sizes and the
// ratios the goals are stated in. `label` names what our time covers.
void printJpegComparison(const char* label, const Timing& own, const QString& ownFile,
                         const Timing& cjpeg, const QString& cjpegFile);
void printPngComparison(const char* label, const Timing& own, const QString& ownFile,
                        const Timing& convert, const QString& convertFile);

} // namespace orvella::bench
