/*
 * Tests the conversion of sixteen custom colour slots to CR LF text lines named ColorA to ColorP
 * and back, and their storage under the CustomColors key of a QSettings file. A slot holding -1 is
 * unset and is formatted as FFFFFFFF. Parsing accepts loose text, and any line it cannot read
 * gives -1. Writing a list with every slot unset stores an empty text.
 */
#include "settings/customcolors.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvella;

namespace {

// Every test starts from a list with all slots at -1, the unset value, and sets only the slots it
// checks.
CustomColorList allUnset() {
    CustomColorList colors;
    colors.fill(-1);
    return colors;
}

} // namespace

TEST(CustomColors, FormatsSixteenLinesOfHexadecimal) {
    CustomColorList colors = allUnset();
    colors[0] = 0x000000FF;
    colors[1] = 0;
    colors[2] = 0x00ABCDEF;
    colors[3] = 0x01000005; // a system colour number keeps all its digits
    // A set colour is padded to six digits, so 0xFF becomes 0000FF, while -1 shows as its 32-bit
    // pattern FFFFFFFF.
    EXPECT_EQ(formatCustomColors(colors),
              "ColorA=0000FF\r\nColorB=000000\r\nColorC=ABCDEF\r\nColorD=1000005\r\n"
              "ColorE=FFFFFFFF\r\nColorF=FFFFFFFF\r\nColorG=FFFFFFFF\r\nColorH=FFFFFFFF\r\n"
              "ColorI=FFFFFFFF\r\nColorJ=FFFFFFFF\r\nColorK=FFFFFFFF\r\nColorL=FFFFFFFF\r\n"
              "ColorM=FFFFFFFF\r\nColorN=FFFFFFFF\r\nColorO=FFFFFFFF\r\nColorP=FFFFFFFF\r\n");
    // Parsing the formatted text must give back the same list, the system colour number included.
    EXPECT_EQ(parseCustomColors(formatCustomColors(colors)), colors);
}

TEST(CustomColors, ParsesAnyTextIntoSixteenSlots) {
    struct Case {
        const char* what;
        QString text;
        qsizetype slot;
        qint32 expected;
    };
    // Each case reads one slot. In the LF case, slot 1 is ColorB, and the blanks around its name
    // and value are skipped, giving 0xFF. In the last case the second ColorA line is ignored, so
    // slot 0 holds 1.
    const Case cases[] = {
        {"upper-case hexadecimal", "ColorC=ABCDEF\r\n", 2, 0x00ABCDEF},
        {"names and digits in any case", "colorp=abcdef", 15, 0x00ABCDEF},
        {"LF line ends and blanks", "ColorA=1\n ColorB = 0000FF \n", 1, 0xFF},
        {"eight F digits are unset", "ColorA=FFFFFFFF", 0, -1},
        {"a missing line is unset", "ColorA=123456", 1, -1},
        {"the empty text of a dialog never opened", "", 0, -1},
        {"not hexadecimal", "ColorA=12G", 0, -1},
        {"no digits", "ColorA=", 0, -1},
        {"a sign is not a digit", "ColorA=-1", 0, -1},
        {"too many digits", "ColorA=123456789", 0, -1},
        {"no slot Q", "ColorQ=123456", 0, -1},
        {"the first line of a name counts", "ColorA=000001\r\nColorA=000002", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parseCustomColors(c.text)[c.slot], c.expected);
    }
}

TEST(CustomColors, StoredInTheUserSettings) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Orvella.conf");
    CustomColorList colors = allUnset();
    colors[5] = 0x00102030;
    {
        QSettings settings(path, QSettings::IniFormat);
        // A file without the key reads as nullopt, which differs from a list of unset slots.
        EXPECT_EQ(readCustomColors(settings), std::nullopt) << "never written";
        const Result<void> status = writeCustomColors(settings, colors);
        EXPECT_TRUE(status.ok()) << status.message().toStdString();
    }
    QSettings settings(path, QSettings::IniFormat);
    EXPECT_EQ(settings.value("CustomColors").toString(), formatCustomColors(colors));
    EXPECT_EQ(readCustomColors(settings), colors);
}

// A dialog that never held a custom colour stores an empty text, which reads back as all unset.
TEST(CustomColors, AllUnsetIsStoredAsAnEmptyText) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings settings(dir.filePath("Orvella.conf"), QSettings::IniFormat);
    ASSERT_TRUE(writeCustomColors(settings, allUnset()).ok());
    EXPECT_EQ(settings.value("CustomColors"), QString());
    EXPECT_EQ(readCustomColors(settings), allUnset());
}
