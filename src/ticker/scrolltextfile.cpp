#include "ticker/scrolltextfile.h"

#include "base/inifile.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orvella {

namespace {

const QString section = QStringLiteral("scroll");

// Font heights and sizes convert at the 96 pixels per inch that such files assume.
constexpr double pixelsPerInch = 96.0;

// "fs1" to "fs4" flag one style each; the file writes a flag only for a font with that style
// alone. "fstyles" holds the whole combination, so bold italic survives a save and a load.
const std::array<QString, 4> styleKeys = {QStringLiteral("fs1"), QStringLiteral("fs2"),
                                          QStringLiteral("fs3"), QStringLiteral("fs4")};
const QString combinedStylesKey = QStringLiteral("fstyles");
constexpr FontStyleBits allStyles = 15;

std::optional<FontStyleBits> readStyles(const IniFile& ini) {
    const qint32 combined = ini.readInteger(section, combinedStylesKey, -1);
    if (combined >= 0 && combined <= allStyles)
        return combined;
    // Each flag that is 1 replaces the style set before it.
    std::optional<FontStyleBits> styles;
    for (std::size_t i = 0; i < styleKeys.size(); ++i) {
        if (ini.readInteger(section, styleKeys[i], 0) == 1)
            styles = FontStyleBits(1 << i);
    }
    return styles;
}

// Font heights and sizes take either sign and are limited to the largest size a font dialog
// offers: larger ones only slow the ticker down, and the most negative integer cannot be negated.
constexpr qint32 maxFontMeasure = 1638;

qint32 readFontMeasure(const IniFile& ini, const QString& key, qint32 fallback) {
    return std::clamp(ini.readInteger(section, key, fallback), -maxFontMeasure, maxFontMeasure);
}

FontStyleBits stylesOf(const QFont& font) {
    return (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) |
           (font.strikeOut() ? 8 : 0);
}

} // namespace

ScrollTextSetting readScrollText(const IniFile& ini) {
    ScrollTextSetting s;
    s.text = ini.readString(section, QStringLiteral("text"), s.text);
    s.backdrop = ini.readInteger(section, QStringLiteral("gb2"), s.backdrop);
    s.interval = ini.readInteger(section, QStringLiteral("xinterval"), s.interval);
    s.step = ini.readInteger(section, QStringLiteral("xstep"), s.step);
    s.backColor = ini.readInteger(section, QStringLiteral("backcolor"), s.backColor);
    s.height = ini.readInteger(section, QStringLiteral("height"), s.height);
    s.position = ini.readInteger(section, QStringLiteral("position"), s.position);
    s.fontColor = ini.readInteger(section, QStringLiteral("fcolor"), s.fontColor);
    s.fontHeight = readFontMeasure(ini, QStringLiteral("fheight"), s.fontHeight);
    s.fontName = ini.readString(section, QStringLiteral("fname"), s.fontName);
    s.fontSize = readFontMeasure(ini, QStringLiteral("fsize"), s.fontSize);
    s.styles = readStyles(ini);
    return s;
}

void writeScrollText(IniFile& ini, const ScrollTextSetting& s) {
    ini.writeString(section, QStringLiteral("text"), s.text);
    ini.writeInteger(section, QStringLiteral("gb2"), s.backdrop);
    ini.writeInteger(section, QStringLiteral("xinterval"), s.interval);
    ini.writeInteger(section, QStringLiteral("xstep"), s.step);
    ini.writeInteger(section, QStringLiteral("backcolor"), s.backColor);
    ini.writeInteger(section, QStringLiteral("height"), s.height);
    ini.writeInteger(section, QStringLiteral("position"), s.position);
    ini.writeInteger(section, QStringLiteral("fcolor"), s.fontColor);
    ini.writeInteger(section, QStringLiteral("fheight"), s.fontHeight);
    ini.writeString(section, QStringLiteral("fname"), s.fontName);
    ini.writeInteger(section, QStringLiteral("fpitch"), s.fontColor);
    ini.writeInteger(section, QStringLiteral("fsize"), s.fontSize);
    const FontStyleBits styles = s.styles.value_or(0);
    for (std::size_t i = 0; i < styleKeys.size(); ++i)
        ini.writeBool(section, styleKeys[i], styles == FontStyleBits(1 << i));
    ini.writeInteger(section, combinedStylesKey, styles);
}

QFont scrollTextFont(const QFont& base, const ScrollTextSetting& s) {
    QFont font = base;
    font.setFamily(s.fontName);
    if (s.fontHeight != 0)
        font.setPixelSize(std::abs(s.fontHeight));
    if (s.fontSize > 0)
        font.setPointSize(s.fontSize);
    else if (s.fontSize < 0)
        font.setPixelSize(-s.fontSize);
    if (s.styles) {
        const FontStyleBits bits = *s.styles;
        font.setBold(bits & 1);
        font.setItalic(bits & 2);
        font.setUnderline(bits & 4);
        font.setStrikeOut(bits & 8);
    }
    return font;
}

void storeScrollTextFont(ScrollTextSetting& s, const QFont& font) {
    s.fontName = font.family();
    if (font.pixelSize() > 0) {
        s.fontHeight = -font.pixelSize();
        s.fontSize = int(std::lround(font.pixelSize() * 72.0 / pixelsPerInch));
    } else {
        s.fontHeight = -int(std::lround(font.pointSizeF() * pixelsPerInch / 72.0));
        s.fontSize = int(std::lround(font.pointSizeF()));
    }
    s.styles = stylesOf(font);
}

} // namespace orvella
