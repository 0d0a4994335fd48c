#pragma once

// Slide files on disk for the setup window and player tests.

#include "imaging/imagecodec.h"
#include "scriptedprompts.h"
#include "testfiles.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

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
