// The scroll text file: what reading gives for missing, odd and out-of-range keys, the font it
// yields, and what writing puts in the file.
#include "base/inifile.h"
#include "ticker/scrolltextfile.h"

#include <gtest/gtest.h>

namespace orvella::test {
namespace {

// Parses the literal text as an ini file and reads the scroll setting from it.
ScrollTextSetting readText(const char* fileText) {
    return readScrollText(IniFile::fromBytes(QByteArray(fileText)));
}

// Missing keys give defaults, and xstep=fast, which is not a number, gives the default step of 1;
// the text is trimmed and, with no fstyles key, styles stays empty.
TEST(ScrollTextFile, ReadingGivesDefaultsForWhatIsMissingOrNotANumber) {
    const ScrollTextSetting s = readText("[scroll]\r\ntext=  Welcome  \r\nxstep=fast\r\n");
    EXPECT_EQ(s.text, QStringLiteral("Welcome"));
    EXPECT_EQ(s.backdrop, 8421504);
    EXPECT_EQ(s.interval, 10);
    EXPECT_EQ(s.step, 1);
    EXPECT_EQ(s.backColor, 16777215);
    EXPECT_EQ(s.height, 20);
    EXPECT_EQ(s.position, 1);
    EXPECT_EQ(s.fontColor, 0);
    EXPECT_EQ(s.fontHeight, -11);
    EXPECT_EQ(s.fontName, QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(s.fontSize, 8);
    EXPECT_FALSE(s.styles.has_value());
}

// Every case reads its font onto a default QFont, so the family is always the file's default name;
// the values 2147483647 and -2147483648 check that the largest sizes end at 1638 rather than
// overflowing.
TEST(ScrollTextFile, FontFromTheFile) {
    struct Case {
        const char* file;
        int pointSize; // -1: set in pixels
        int pixelSize;
        bool bold, italic, underline, strikeOut;
    };
    const Case cases[] = {
        // The size is applied after the height, so it decides.
        {"[scroll]\nfheight=-30\nfsize=8\n", 8, -1, false, false, false, false},
        {"[scroll]\nfheight=-30\nfsize=0\n", -1, 30, false, false, false, false},
        // Sizes beyond any font are limited, whatever their sign.
        {"[scroll]\nfheight=-2147483648\nfsize=0\n", -1, 1638, false, false, false, false},
        {"[scroll]\nfheight=2147483647\nfsize=0\n", -1, 1638, false, false, false, false},
        {"[scroll]\nfsize=-2147483648\n", -1, 1638, false, false, false, false},
        {"[scroll]\nfsize=2147483647\n", 1638, -1, false, false, false, false},
        {"[scroll]\nfs2=1\n", 8, -1, false, true, false, false},
        // A later flag replaces the style an earlier one set.
        {"[scroll]\nfs1=1\nfs3=1\n", 8, -1, false, false, true, false},
        {"[scroll]\nfs4=1\n", 8, -1, false, false, false, true},
        // The combination, where the file has it, wins over the single flags.
        {"[scroll]\nfs1=0\nfstyles=3\n", 8, -1, true, true, false, false},
        {"[scroll]\nfs1=1\nfstyles=99\n", 8, -1, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QFont font = scrollTextFont(QFont(), readText(c.file));
        EXPECT_EQ(font.family(), QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(font.pointSize(), c.pointSize);
        EXPECT_EQ(font.pixelSize(), c.pixelSize);
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_EQ(font.italic(), c.italic);
        EXPECT_EQ(font.underline(), c.underline);
        EXPECT_EQ(font.strikeOut(), c.strikeOut);
    }
}

// A flag of 0 only leaves a style as it was; it does not clear bold or italic the base font
// already has.
TEST(ScrollTextFile, NoStyleFlagLeavesTheFontsStyle) {
    QFont boldItalic;
    boldItalic.setBold(true);
    boldItalic.setItalic(true);
    const QFont font = scrollTextFont(boldItalic, readText("[scroll]\nfs1=0\nfs2=0\n"));
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
}

// The existing [scroll] key "mine" is kept, while TEXT=old is replaced by text=News, so the key
// match ignores case. Keys are written in a fixed order after the kept ones: 12 points come out as
// fheight=-16 and bold as fs1=1 with fstyles=1, and each section ends with a blank line.
TEST(ScrollTextFile, WritesItsKeysInOrderAndKeepsTheRest) {
    IniFile ini = IniFile::fromBytes("[other]\r\nkeep=1\r\n[scroll]\r\nmine=2\r\nTEXT=old\r\n");
    ScrollTextSetting s;
    s.text = QStringLiteral("News");
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(12);
    font.setBold(true);
    storeScrollTextFont(s, font);
    writeScrollText(ini, s);
    EXPECT_EQ(ini.toBytes().toStdString(),
              "[other]\r\nkeep=1\r\n\r\n"
              "[scroll]\r\nmine=2\r\ntext=News\r\ngb2=8421504\r\nxinterval=10\r\nxstep=1\r\n"
              "backcolor=16777215\r\nheight=20\r\nposition=1\r\nfcolor=0\r\nfheight=-16\r\n"
              "fname=DejaVu Sans\r\nfpitch=0\r\nfsize=12\r\nfs1=1\r\nfs2=0\r\nfs3=0\r\nfs4=0\r\n"
              "fstyles=1\r\n\r\n");
}

// Italic with underline is a combination, so fs2 and fs3 are written as 0 for readers that know
// only the single flags, and fstyles carries both back.
TEST(ScrollTextFile, CombinedStylesSurviveARoundTripAndOldReadersSeeNoFlag) {
    ScrollTextSetting s;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(30);
    font.setItalic(true);
    font.setUnderline(true);
    storeScrollTextFont(s, font);
    IniFile ini;
    writeScrollText(ini, s);
    EXPECT_EQ(ini.readInteger(QStringLiteral("scroll"), QStringLiteral("fs2"), -1), 0);
    EXPECT_EQ(ini.readInteger(QStringLiteral("scroll"), QStringLiteral("fs3"), -1), 0);

    const QFont back = scrollTextFont(QFont(), readScrollText(ini));
    EXPECT_EQ(back.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(back.pointSize(), 23); // 30 pixels at 96 per inch
    EXPECT_FALSE(back.bold());
    EXPECT_TRUE(back.italic());
    EXPECT_TRUE(back.underline());
}

} // namespace
} // namespace orvella::test
