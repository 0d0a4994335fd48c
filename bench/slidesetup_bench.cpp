// Adding photographs to the slide show setup list: 100 photographs of 3000 x 2000 pixels added
// with the setup window's own routine (file name, size, type and Dimensions from the header),
// against the reference of decoding the same 100 files fully, measured in the same run. Then the
// setup window's preview of a 6000 x 4000 camera photograph that carries a 320 x 213 picture in
// its EXIF block, against the full decode of that photograph.
//
// Usage: slidesetup_bench [runs]   (default 3; runs under QT_QPA_PLATFORM=offscreen)

#include "exifsegment.h"
#include "imagebench.h"
#include "imaging/imagecodec.h"
#include "imaging/jpegwriter.h"
#include "slides/uss.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

constexpr int kPhotos = 100;

// The setup window asks nothing while files are added; any question would be a failure here.
class SilentPrompts final : public orvella::Prompts {
public:
    void message(const QString&, const QString& text, orvella::PromptIcon) override {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        std::exit(1);
    }
    bool askYesNo(const QString&, const QString&, orvella::PromptIcon,
                  orvella::PromptDefault) override {
        return false;
    }
    bool messageWithCheckBox(const QString&, const QString&, orvella::PromptIcon, const QString&,
                             bool&) override {
        return false;
    }
    orvella::PromptAnswer askYesNoCancel(const QString&, const QString&,
                                         orvella::PromptIcon) override {
        return orvella::PromptAnswer::Cancel;
    }
    bool askPrintSetup(QPrinter&) override { return false; }
    int showModal(QDialog&) override { return 0; }
    void beep() override {}
    std::optional<QColor> chooseColor(const QColor&) override { return std::nullopt; }
    std::optional<QFont> chooseFont(const QFont&) override { return std::nullopt; }
    QString openFileName(const orvella::FileDialogRequest&) override { return {}; }
    QStringList openFileNames(const orvella::FileDialogRequest&) override { return {}; }
    QString saveFileName(const orvella::FileDialogRequest&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
};

// The best of `runs` wall times in milliseconds.
double best(int runs, const std::function<void()>& work) {
    double fastest = 1e300;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        fastest = std::min(fastest, double(timer.nsecsElapsed()) / 1e6);
    }
    return fastest;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    QTemporaryDir dir;
    QImage photo(3000, 2000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb(x * 255 / photo.width(), y * 255 / photo.height(), (x ^ y) & 0xFF);
    }
    const QString first = dir.filePath(QStringLiteral("photo000.jpg"));
    if (!orvella::saveImageFile(photo, first, orvella::ImageFormat::Jpeg).ok())
        return 1;
    QStringList paths{first};
    for (int i = 1; i < kPhotos; ++i) {
        paths << dir.filePath(QStringLiteral("photo%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
        QFile::copy(first, paths.back());
    }

    SilentPrompts prompts;
    orvella::Tfss setup(prompts);
    const double adding = best(runs, [&] {
        setup.tabela()->clear();
        for (const QString& path : paths)
            setup.AddSlideFile(path, orvella::Tfss::AddMode::Adding);
    });
    if (setup.tabela()->topLevelItemCount() != kPhotos ||
        setup.tabela()->topLevelItem(0)->text(4) != QStringLiteral("3000 X 2000"))
        return 1;
    const double decoding = best(runs, [&] {
        for (const QString& path : paths)
            if (orvella::decodeImageFile(path).value().size() != QSize(3000, 2000))
                std::exit(1);
    });
    std::printf("adding %d photos to the setup list: %.1f ms; decoding them fully: %.1f ms; "
                "decode / add %.1f\n",
                kPhotos, adding, decoding, decoding / adding);

    // A camera photograph: the picture and, in its EXIF block, the same picture reduced.
    const QImage camera = orvella::bench::photoPicture({6000, 4000});
    QByteArray photoBytes, thumbnailBytes;
    if (!orvella::encodeJpeg(camera, photoBytes).ok() ||
        !orvella::encodeJpeg(
             camera.scaled(320, 213, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
             thumbnailBytes)
             .ok())
        return 1;
    const QString cameraFile = dir.filePath(QStringLiteral("camera.jpg"));
    QFile out(cameraFile);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(orvella::test::withExif(photoBytes,
                                          orvella::test::exifPayload({1, thumbnailBytes}))) < 0)
        return 1;
    out.close();
    setup.tabela()->clear();
    setup.AddSlideFile(cameraFile, orvella::Tfss::AddMode::Adding);
    setup.tabela()->topLevelItem(0)->setSelected(true);
    const double preview = best(runs, [&] { setup.tabelaDblClick(); });
    if (setup.slika()->pixmap().size() != QSize(209, 139))
        return 1;
    const double fullDecode = best(runs, [&] {
        if (orvella::decodeImageFile(cameraFile).value().size() != QSize(6000, 4000))
            std::exit(1);
    });
    std::printf(
        "setup window preview of a 6000x4000 camera photograph with a 320x213 EXIF "
        "picture: %.2f ms; its full decode: %.1f ms; decode / preview %.0f   (goal >= 20)\n",
        preview, fullDecode, fullDecode / preview);
    return 0;
}
