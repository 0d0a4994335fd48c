#pragma once

#include <QFont>
#include <QString>
#include <optional>

namespace orvella {

class IniFile;

// Bold, italic, underline and strike-out as the bits 1, 2, 4 and 8.
using FontStyleBits = int;

// Everything a scroll text file (section "scroll") holds, as read: missing keys and values that
// are not integers give the defaults; the receiving controls limit the numbers.
struct ScrollTextSetting {
    QString text;
    qint32 backdrop = 8421504;
    qint32 interval = 10;
    qint32 step = 1;
    qint32 backColor = 16777215;
    qint32 height = 20;
    qint32 position = 1; // 0 top, 1 bottom, -1 none
    qint32 fontColor = 0;
    qint32 fontHeight = -11; // negative: character height in pixels
    QString fontName = QStringLiteral("MS Sans Serif");
    qint32 fontSize = 8; // points; applied after the height, so it decides the size
    // Nothing when the file sets no style, which leaves the font's style as it was.
    std::optional<FontStyleBits> styles;
};

ScrollTextSetting readScrollText(const IniFile& ini);
// Replaces only this file's keys in section "scroll"; other sections and keys stay.
void writeScrollText(IniFile& ini, const ScrollTextSetting& setting);

// The font that the file's name, height, size and styles give, starting from `base`.
QFont scrollTextFont(const QFont& base, const ScrollTextSetting& setting);
// Stores the font's name, height, size and styles into the setting.
void storeScrollTextFont(ScrollTextSetting& setting, const QFont& font);

} // namespace orvella
