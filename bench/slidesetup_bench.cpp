// Adding photographs to the slide show setup list: 100 photographs of 3000 x 2000 pixels added
// with the setup window's own routine (file name, size, type and Dimensions from the header),
// against the reference of decoding the same 100 files fully, measured in the same run.
//
// Usage: slidesetup_bench [runs]   (default 3; runs under QT_QPA_PLATFORM=offscreen)

#include "imaging/imagecodec.h"
#include "slides/uss.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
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
            if (orvella::decodeImageFile(path).image.size() != QSize(3000, 2000))
                std::exit(1);
    });
    std::printf("adding %d photos to the setup list: %.1f ms; decoding them fully: %.1f ms; "
                "decode / add %.1f\n",
                kPhotos, adding, decoding, decoding / adding);
    return 0;
}
