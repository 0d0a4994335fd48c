#pragma once

// Every kind of file the program writes, in two versions, written the way the program writes
// it: the kill test's helper writes them in turn until it is killed, and the test itself writes
// the old file and the references to compare with.

#include "base/inifile.h"
#include "imaging/imagecodec.h"
#include "settings/settingsfile.h"
#include "slides/playlist.h"
#include "text/rtfwriter.h"
#include "ticker/scrolltextfile.h"

#include <QImage>
#include <QStringList>
#include <QTextDocument>

namespace orvella::test {

inline const QStringList kWrittenKinds = {"settings", "slidelist", "scrolltext", "richtext",
                                          "image"};

// Large enough that writing takes a while, so that kills land in the middle of it.
inline bool writeVersion(const QString& kind, const QString& path, int version) {
    const QString word = version == 0 ? QStringLiteral("old") : QStringLiteral("new");
    if (kind == "settings") {
        Settings settings;
        settings.controlWindow.left = 100 + version;
        settings.capture.hotKey =
            version == 0 ? QStringLiteral("Ctrl+F11") : QStringLiteral("Alt+F2");
        return saveSettings(path, settings).ok();
    }
    if (kind == "slidelist") {
        QStringList paths;
        for (int i = 0; i < 20000; ++i)
            paths << QStringLiteral("/pictures/%1/slide %2.jpg").arg(word).arg(i);
        return writePlayListFile(path, PlayList::build(version == 1, 5, paths)).ok();
    }
    if (kind == "scrolltext") {
        IniFile ini;
        if (!ini.load(path).ok())
            return false;
        ScrollTextSetting setting;
        setting.text = QStringLiteral("The %1 ticker text. ").arg(word).repeated(20000);
        writeScrollText(ini, setting);
        return ini.save(path).ok();
    }
    if (kind == "richtext") {
        QTextDocument document;
        document.setPlainText(QStringLiteral("The %1 document.\n").arg(word).repeated(3000));
        return writeFileAtomically(path, writeRtf(document)).ok();
    }
    QImage picture(1200, 900, QImage::Format_RGB32);
    picture.fill(version == 0 ? Qt::darkBlue : Qt::yellow);
    return saveImageFile(picture, path, ImageFormat::Bmp).ok();
}

} // namespace orvella::test
