// Frame encoding for the capture to files, on a 1920 x 1080 desktop frame made here, from the
// picture in memory to the file on disk, against references measured in the same run:
//  - JPEG (quality 90, baseline) against cjpeg -quality 90 from libjpeg-turbo, time and size;
//  - PNG against ImageMagick's convert, time and size;
//  - BMP, for reference.
// The tools start as processes and read the frame from a PPM file; their start is part of their
// time, as reading the picture from memory is part of ours.
//
// Usage: imageencode_bench [runs]   (default 15; medians of the runs are printed)

#include "imagebench.h"
#include "imaging/imagecodec.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace orvella;
using namespace orvella::bench;

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const QString cjpeg = requireCjpeg();
    const QString convert = requireConvert();

    QTemporaryDir dir;
    const QImage frame = desktopFrame();
    const QString ppm = dir.filePath(QStringLiteral("frame.ppm"));
    require(frame.save(ppm, "PPM"), QStringLiteral("write PPM"));
    std::printf("1920 x 1080 desktop frame; median of %d runs; %s, %s\n", runs, qPrintable(cjpeg),
                qPrintable(convert));

    const QString ownJpeg = dir.filePath(QStringLiteral("own.jpg"));
    const QString toolJpeg = dir.filePath(QStringLiteral("tool.jpg"));
    const Timing jpeg = measure(runs, [&] {
        require(saveImageFile(frame, ownJpeg, ImageFormat::Jpeg).ok(), QStringLiteral("JPEG"));
    });
    const Timing cjpegTime = timeCjpeg(cjpeg, ppm, toolJpeg, runs);
    printJpegComparison("save", jpeg, ownJpeg, cjpegTime, toolJpeg);

    const QString ownPng = dir.filePath(QStringLiteral("own.png"));
    const QString toolPng = dir.filePath(QStringLiteral("tool.png"));
    const Timing png = measure(runs, [&] {
        require(saveImageFile(frame, ownPng, ImageFormat::Png).ok(), QStringLiteral("PNG"));
    });
    const Timing convertTime = measure(runs, [&] { runProgram(convert, {ppm, toolPng}); });
    printPngComparison("save", png, ownPng, convertTime, toolPng);

    const QString ownBmp = dir.filePath(QStringLiteral("own.bmp"));
    const Timing bmp = measure(runs, [&] {
        require(saveImageFile(frame, ownBmp, ImageFormat::Bmp).ok(), QStringLiteral("BMP"));
    });
    std::printf("BMP   %s %5.2f MB\n", qPrintable(describe(bmp)), fileMegabytes(ownBmp));
    return 0;
}
