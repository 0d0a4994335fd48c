// Slide decoding against references measured in the same run, on pictures made here:
//  - full JPEG decode of a 6000 x 4000 photograph against djpeg (libjpeg-turbo) on the same file;
//  - the slide preview decode (DCT scaling for a 283 x 197 box) against the full decode, beside
//    the same ratio for djpeg -scale 1/8, which shows how much of the time is the entropy
//    decoding that no scaling avoids;
//  - full PNG decode of the same picture, for reference;
//  - the sizes of 100 photographs by header read against decoding them fully.
// The tools start as processes; their start is part of their time, as opening the file is part
// of ours.
//
// Usage: imagedecode_bench [runs]   (default 5; medians of the runs are printed)

#include "imagebench.h"
#include "imaging/imagecodec.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace orvella;
using namespace orvella::bench;

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QString djpeg = findProgram({QStringLiteral("djpeg")});
    require(!djpeg.isEmpty(), QStringLiteral("djpeg (libjpeg-turbo-progs) is not installed"));

    QTemporaryDir dir;
    const QString jpeg = dir.filePath(QStringLiteral("photo.jpg"));
    const QString png = dir.filePath(QStringLiteral("photo.png"));
    {
        const QImage photo = photoPicture({6000, 4000});
        require(saveImageFile(photo, jpeg, ImageFormat::Jpeg).ok(), QStringLiteral("save JPEG"));
        require(saveImageFile(photo, png, ImageFormat::Png).ok(), QStringLiteral("save PNG"));
    }
    std::printf("6000 x 4000 photograph: JPEG %.1f MB, PNG %.1f MB; medians of %d runs\n",
                double(QFile(jpeg).size()) / 1e6, double(QFile(png).size()) / 1e6, runs);

    const Timing full =
        measure(runs, [&] { require(decodeImageFile(jpeg).ok(), QStringLiteral("decode JPEG")); });
    const Timing reference = measure(runs, [&] {
        runProgram(djpeg, {QStringLiteral("-outfile"), QStringLiteral("/dev/null"), jpeg});
    });
    std::printf("JPEG full decode     %s   djpeg %s   ratio %.2f, cpu %.2f (goal <= 1.1)\n",
                qPrintable(describe(full)), qPrintable(describe(reference)),
                full.wall / reference.wall, full.cpu / reference.cpu);

    const QSize box(283, 197);
    QSize previewSize;
    const Timing preview = measure(runs, [&] {
        const Result<QImage> result = decodePreviewFile(jpeg, box);
        require(result.ok(), QStringLiteral("preview JPEG"));
        previewSize = result.value().size();
    });
    const Timing referenceEighth = measure(runs, [&] {
        runProgram(djpeg, {QStringLiteral("-scale"), QStringLiteral("1/8"),
                           QStringLiteral("-outfile"), QStringLiteral("/dev/null"), jpeg});
    });
    std::printf("JPEG preview decode  %s   (%d x %d)   full / preview %.1f, cpu %.1f (goal >= 4)\n",
                qPrintable(describe(preview)), previewSize.width(), previewSize.height(),
                full.wall / preview.wall, full.cpu / preview.cpu);
    std::printf("djpeg -scale 1/8     %s   djpeg full / 1/8 %.1f, cpu %.1f\n",
                qPrintable(describe(referenceEighth)), reference.wall / referenceEighth.wall,
                reference.cpu / referenceEighth.cpu);

    const Timing pngFull =
        measure(runs, [&] { require(decodeImageFile(png).ok(), QStringLiteral("decode PNG")); });
    std::printf("PNG full decode      %s\n", qPrintable(describe(pngFull)));

    // The setup list reads Dimensions of each added photograph; 100 of them, as files of their
    // own, at 3000 x 2000.
    QStringList photos;
    {
        const QString first = dir.filePath(QStringLiteral("small.jpg"));
        require(saveImageFile(photoPicture({3000, 2000}), first, ImageFormat::Jpeg).ok(),
                QStringLiteral("save small JPEG"));
        for (int i = 0; i < 100; ++i) {
            photos << dir.filePath(QStringLiteral("photo%1.jpg").arg(i));
            require(QFile::copy(first, photos.back()), QStringLiteral("copy photo"));
        }
    }
    const Timing headers = measure(runs, [&] {
        for (const QString& photo : photos)
            require(readImageSize(photo).value() == QSize(3000, 2000), QStringLiteral("header"));
    });
    const Timing decodes = measure(std::min(runs, 3), [&] {
        for (const QString& photo : photos)
            require(decodeImageFile(photo).ok(), QStringLiteral("decode photo"));
    });
    std::printf("100 photos, sizes    %s   full decodes %s   decode / header %.0f, cpu %.0f\n",
                qPrintable(describe(headers)), qPrintable(describe(decodes)),
                decodes.wall / headers.wall, decodes.cpu / std::max(headers.cpu, 1e-3));
    return 0;
}
