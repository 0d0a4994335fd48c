#pragma once

// Slide files on disk for the setup window and player tests.

#include "exifsegment.h"
#include "imaging/imagecodec.h"
#include "imaging/jpegwriter.h"
#include "scriptedprompts.h"
#include "testfiles.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

// Strings in test failures as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace orvella::test {

// The answer of a file dialog in which the operator chose these files.
inline ScriptedPrompts::Answer chosenFiles(const QStringList& paths) {
    ScriptedPrompts::Answer answer;
    answer.fileNames = paths;
    return answer;
}

// Colours equal but for the rounding of JPEG coding: the names when they differ more.
inline std::string unlessClose(QColor seen, QColor expected) {
    const bool close = qAbs(seen.red() - expected.red()) <= 8 &&
                       qAbs(seen.green() - expected.green()) <= 8 &&
                       qAbs(seen.blue() - expected.blue()) <= 8;
    return close ? std::string() : (seen.name() + " is not " + expected.name()).toStdString();
}

class SlideFiles {
public:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString dir() const { return m_dir.path(); }

    // A picture of one colour, written by the program's own encoders.
    QString picture(const QString& name, QSize size, QColor colour = Qt::red) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString file = path(name);
        const ImageFormat format =
            name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)   ? ImageFormat::Png
            : name.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) ? ImageFormat::Bmp
                                                                        : ImageFormat::Jpeg;
        EXPECT_TRUE(saveImageFile(image, file, format).ok()) << file.toStdString();
        return file;
    }

    // A camera photograph stored on its side: red on the left, blue on the right, to be turned by
    // its EXIF orientation 6 (a quarter clockwise) so that red comes on top. Its EXIF block holds
    // the same picture at half the size in darker colours.
    QString cameraPhoto(const QString& name, QSize stored) {
        const auto halves = [](QSize size, QColor left, QColor right) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(right);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width() / 2; ++x)
                    image.setPixelColor(x, y, left);
            QByteArray bytes;
            EXPECT_TRUE(encodeJpeg(image, bytes).ok());
            return bytes;
        };
        const QByteArray thumbnail = halves(stored / 2, QColor(128, 0, 0), QColor(0, 0, 128));
        return file(name, withExif(halves(stored, Qt::red, Qt::blue), exifPayload({6, thumbnail})));
    }

    QString file(const QString& name, const QByteArray& bytes) {
        const QString file = path(name);
        writeAll(file, bytes);
        return file;
    }

    QString folder(const QString& name) {
        QDir(m_dir.path()).mkpath(name);
        return path(name);
    }

private:
    QTemporaryDir m_dir;
};

} // namespace orvella::test
