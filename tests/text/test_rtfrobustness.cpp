// Malformed, truncated, hostile and huge rich text: never a crash, a hang or unbounded memory;
// a warning or a clear error instead.

#include "text/rtfreader.h"
#include "text/rtfwriter.h"

#include "../support/testfiles.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace orvella;
using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(ORVELLA_TEST_DATA "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

} // namespace

TEST(RtfRobustness, ReadsEveryTruncationOfASample) {
    const QByteArray sample = fixture("wordpad.rtf");
    ASSERT_GT(sample.size(), 500);
    QTextDocument whole;
    ASSERT_TRUE(readRtf(sample, whole).ok());
    const QString wholeText = whole.toRawText();
    const qsizetype rootEnd = sample.lastIndexOf('}');
    for (qsizetype length = 0; length < sample.size(); ++length) {
        QTextDocument document;
        const Result<RtfWarnings> result = readRtf(sample.left(length), document);
        ASSERT_TRUE(result.ok()) << length;
        if (length >= 5 && length <= rootEnd) {
            // Cut inside the root group: read as far as it goes, with a warning.
            EXPECT_TRUE(
                result.value().contains(u"The rich text ends before all its groups are closed."_s))
                << length;
            // Whatever was read is the start of the whole text, give or take a cut character.
            const QString text = document.toRawText();
            EXPECT_TRUE(wholeText.startsWith(text.chopped(std::min<qsizetype>(text.size(), 2))))
                << length << ": " << text.toStdString();
        }
    }
}

TEST(RtfRobustness, HandlesMalformedInput) {
    struct Case {
        const char* what;
        QByteArray rtf;
        QString text;    // what is read
        QString warning; // empty: none
    };
    const QString unclosed = u"The rich text ends before all its groups are closed."_s;
    const Case cases[] = {
        {"a missing final brace", "{\\rtf1 a\\par b", u"a\u2029b"_s, unclosed},
        {"an extra closing brace stops at the root", "{\\rtf1 a}}b", u"a"_s,
         u"Text after the end of the rich text was ignored."_s},
        {"trailing junk after the root", QByteArray("{\\rtf1 a}\r\n\0junk", 16), u"a"_s,
         u"Text after the end of the rich text was ignored."_s},
        {"trailing line ends are fine", "{\\rtf1 a}\r\n", u"a"_s, {}},
        {"an invalid hex escape", "{\\rtf1 a\\'zzb}", u"azzb"_s,
         u"An invalid character escape was ignored."_s},
        {"a hex escape cut by the end", "{\\rtf1 a\\'4", u"a4"_s,
         u"An invalid character escape was ignored."_s},
        {"a backslash at the end", "{\\rtf1 a\\", u"a"_s, unclosed},
        {"a huge \\bin", "{\\rtf1 a\\bin2000000000 xyz}", u"a"_s, unclosed},
        {"a negative \\bin", "{\\rtf1 a\\bin-5 b}", u"ab"_s, {}},
        {"\\uc99999 is clamped", "{\\rtf1\\uc99999 \\u233 abcdefghijkl}", u"\u00E9ijkl"_s, {}},
        {"an unknown 40-letter word",
         "{\\rtf1 a\\abcdefghijklmnopqrstuvwxyzabcdefghijklmn b}",
         u"ab"_s,
         {}},
        {"a code page no reader knows", "{\\rtf1\\ansicpg12345 \\'e9}", u"\u00E9"_s,
         u"Text in code page 12345 was read as Windows-1252."_s},
        {"an unclosed picture", "{\\rtf1 a{\\pict 0123456789abcdef", u"a"_s, unclosed},
        {"NUL and control bytes", QByteArray("{\\rtf1 a\0\x01\x1f b}", 14), u"a b"_s, {}},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        const Result<RtfWarnings> result = readRtf(c.rtf, document);
        EXPECT_TRUE(result.ok()) << c.what;
        EXPECT_EQ(document.toRawText(), c.text) << c.what;
        if (c.warning.isEmpty())
            EXPECT_TRUE(result.value().isEmpty()) << c.what;
        else
            EXPECT_TRUE(result.value().contains(c.warning))
                << c.what << ": " << result.value().join(u'|').toStdString();
    }
}

// A row of more cells than Word allows keeps the rest in its last cell.
TEST(RtfRobustness, CutsRowsToWordsColumns) {
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < 70; ++i)
        rtf += QByteArray::number(i) + "\\cell ";
    QTextDocument document;
    ASSERT_TRUE(readRtf(rtf + "\\row}", document).ok());
    const QTextTable* table = QTextCursor(document.begin().next()).currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columns(), 63);
    const QTextTableCell last = table->cellAt(0, 62);
    EXPECT_EQ(document.toPlainText().count(u"69"_s), 1);
    EXPECT_EQ(QTextCursor(last.lastCursorPosition()).block().text(), u"69"_s);
}

TEST(RtfRobustness, RefusesDeepNestingAndLeavesTheDocument) {
    QTextDocument document;
    document.setPlainText(u"earlier"_s);
    const QByteArray deep = "{\\rtf1 " + QByteArray(100000, '{') + "x" + QByteArray(100000, '}');
    const Result<RtfWarnings> result = readRtf(deep, document);
    EXPECT_EQ(result.message(), u"The rich text is nested more than 1000 groups deep."_s);
    EXPECT_EQ(document.toPlainText(), u"earlier"_s);

    // Inside a skipped destination nothing is kept per level, so any depth is fine.
    const QByteArray skipped =
        "{\\rtf1 a{\\*\\unknown " + QByteArray(100000, '{') + QByteArray(100000, '}') + "}b}";
    ASSERT_TRUE(readRtf(skipped, document).ok());
    EXPECT_EQ(document.toPlainText(), u"ab"_s);
}

// Each paragraph and each change of format costs far more memory and time than its input bytes.
TEST(RtfRobustness, RefusesTooManyParagraphsOrFormatChanges) {
    const auto repeated = [](const QByteArray& unit, int count) {
        QByteArray rtf = "{\\rtf1 ";
        for (int i = 0; i < count; ++i)
            rtf += unit;
        return rtf + "}";
    };
    QTextDocument document;
    ASSERT_TRUE(readRtf(repeated("\\par ", 100000), document).ok());
    EXPECT_EQ(document.blockCount(), 100000);
    ASSERT_TRUE(readRtf(QByteArray(99999, '\n'), document).ok());
    EXPECT_EQ(document.blockCount(), 100000);

    struct Case {
        QByteArray rtf;
        QString error;
    };
    const Case cases[] = {
        {repeated("\\par ", 100001), u"The text has more than 100000 paragraphs."_s},
        {repeated("\\b a\\b0 a", 100001),
         u"The text has more than 200000 changes of formatting."_s},
        {"plain text:" + QByteArray(50000, '\n') + QByteArray(50000, '\r'),
         u"The text has more than 100000 paragraphs."_s},
    };
    for (const Case& c : cases) {
        document.setPlainText(u"earlier"_s);
        EXPECT_EQ(readRtf(c.rtf, document).message(), c.error);
        EXPECT_EQ(document.toPlainText(), u"earlier"_s);
    }
}

TEST(RtfRobustness, RefusesInputOverTheCap) {
    QTextDocument document;
    document.setPlainText(u"earlier"_s);
    const QByteArray huge = "{\\rtf1 " + QByteArray(maxRichTextBytes, 'a') + "}";
    const Result<RtfWarnings> result = readRtf(huge, document);
    EXPECT_EQ(result.message(), u"The text is larger than 32 MB."_s);
    EXPECT_EQ(document.toPlainText(), u"earlier"_s);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"huge.rtf"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(maxRichTextBytes + 1));
    file.close();
    const Result<RtfWarnings> fromFile = readRichTextFile(path, document);
    EXPECT_TRUE(fromFile.message().contains(u"huge.rtf"_s)) << fromFile.message().toStdString();
    EXPECT_TRUE(fromFile.message().contains(u"larger than"_s)) << fromFile.message().toStdString();
    EXPECT_EQ(document.toPlainText(), u"earlier"_s);
}

TEST(RtfRobustness, FileErrorsNameTheFile) {
    QTemporaryDir dir;
    QTextDocument document;
    const QString missing = dir.filePath(u"missing.rtf"_s);
    const Result<RtfWarnings> absent = readRichTextFile(missing, document);
    EXPECT_TRUE(absent.message().contains(u"missing.rtf"_s)) << absent.message().toStdString();

    const QString deep = dir.filePath(u"deep.rtf"_s);
    writeAll(deep, "{\\rtf1 " + QByteArray(5000, '{'));
    const Result<RtfWarnings> nested = readRichTextFile(deep, document);
    EXPECT_TRUE(nested.message().contains(u"deep.rtf"_s)) << nested.message().toStdString();
    EXPECT_TRUE(nested.message().contains(u"nested"_s)) << nested.message().toStdString();
}

// Random token soup around a real sample: nothing may crash (the sanitizer build checks memory).
TEST(RtfRobustness, SurvivesRandomTokens) {
    const QByteArray pieces[] = {
        "{",
        "}",
        "\\par ",
        "\\u-10179?",
        "\\uc2 ",
        "\\'e9",
        "\\'",
        "\\bin3 ",
        "\\b",
        "\\fs0 ",
        "\\f99 ",
        "\\cf-1 ",
        "\\ls1 ",
        "\\pard",
        "{\\*\\pn ",
        "{\\pict ",
        "\\*",
        "\\",
        "x",
        "\xE9",
        "\t",
        "\r\n",
        "\\ansicpg932 ",
        "\\'81",
        "{\\fonttbl{\\f1\\fcharset128 ;}",
        "{\\colortbl;",
        "\\red300",
        "{\\upr{",
        "\\ud ",
        "\\intbl ",
        "\\cell ",
        "\\row ",
        "\\trowd\\cellx2000 ",
        "{\\*\\listtable{\\list{\\listlevel\\levelnfc4{\\leveltext\\'02(\\'00;}}\\listid1}}",
        "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}",
        "\\ilvl9 ",
        "{\\stylesheet{\\s1\\sbasedon1\\qc\\ls1 a;}",
        "\\s1 ",
        "\\dbch\\af1\\ab ",
        "\\rtlch\\afs99 ",
        "{\\field{\\*\\fldinst MACROBUTTON a b}",
        "\\u8233?",
    };
    QRandomGenerator random(6);
    for (int round = 0; round < 2000; ++round) {
        QByteArray rtf = "{\\rtf1 ";
        const int count = random.bounded(1, 60);
        for (int i = 0; i < count; ++i)
            rtf += pieces[random.bounded(static_cast<int>(std::size(pieces)))];
        QTextDocument document;
        const Result<RtfWarnings> result = readRtf(rtf, document);
        EXPECT_TRUE(result.ok()) << rtf.toStdString();
    }
}

// Characters that Qt would turn into blocks of their own do not get past the paragraph limit.
TEST(RtfRobustness, LineEndCharactersMakeNoBlocks) {
    struct Case {
        const char* what;
        QByteArray rtf;
        QString text;
    };
    const Case cases[] = {
        {"line feed and carriage return as \\'hh", "{\\rtf1 a\\'0ab\\'0dc\\'0d\\'0ad}", u"abcd"_s},
        {"line feed as \\uN", "{\\rtf1 a\\u10?b}", u"ab"_s},
        {"the paragraph separator is a line break", "{\\rtf1 a\\u8233?b}", u"a\u2028b"_s},
        {"Qt's frame marks", "{\\rtf1 a\\u-560?b\\u-559?c}", u"abc"_s},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        ASSERT_TRUE(readRtf(c.rtf, document).ok()) << c.what;
        EXPECT_EQ(document.blockCount(), 1) << c.what;
        EXPECT_EQ(document.toRawText(), c.text) << c.what;
    }
    // A million of them stay one block.
    QByteArray many = "{\\rtf1 ";
    for (int i = 0; i < 1000000; ++i)
        many += "\\'0a";
    QTextDocument document;
    ASSERT_TRUE(readRtf(many + "x}", document).ok());
    EXPECT_EQ(document.blockCount(), 1);
    // In plain text each is a line and counts as one.
    QByteArray separators;
    for (int i = 0; i < 100000; ++i)
        separators += "\xE2\x80\xA9";
    EXPECT_EQ(readRtf(separators, document).message(),
              u"The text has more than 100000 paragraphs."_s);
}

// Inputs that once took time in proportion to the square of their size; at that cost each of
// these would run for minutes.
TEST(RtfRobustness, ReadsLongTablesAndListsInLinearTime) {
    // A warning per code page no reader knows, each listed once.
    QByteArray pages = "{\\rtf1 ";
    for (int i = 0; i < 80000; ++i)
        pages += "\\ansicpg" + QByteArray::number(20000 + i) + " \\'e9\\ansicpg20000 \\'e9";
    QTextDocument document;
    const Result<RtfWarnings> read = readRtf(pages + "}", document);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value().size(), 80000);
    EXPECT_EQ(read.value().first(), u"Text in code page 20000 was read as Windows-1252."_s);

    // A colour table of 160,000 empty entries, then a red one.
    ASSERT_TRUE(readRtf("{\\rtf1{\\colortbl" + QByteArray(160000, ';') + "\\red255;}\\cf160000 x}",
                        document)
                    .ok());
    EXPECT_EQ(document.begin().begin().fragment().charFormat().foreground().color(),
              QColor(Qt::red));

    // 20,000 bullets and 20,000 numbered items, in lists that look like one.
    for (const QByteArray kind : {"\\pnlvlblt", "\\pnlvlbody\\pndec"}) {
        QByteArray items = "{\\rtf1{\\*\\pn" + kind + "}";
        for (int i = 0; i < 20000; ++i)
            items += "item\\par ";
        ASSERT_TRUE(readRtf(items + "}", document).ok());
        ASSERT_EQ(document.blockCount(), 20000);
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            ASSERT_NE(block.textList(), nullptr) << kind.constData() << block.blockNumber();
    }
    // The writer numbers on across the lists the long one is made of.
    const QByteArray written = writeRtf(document);
    EXPECT_TRUE(written.contains("{\\pntext\\f0 1000.\\tab}")) << "1000";
    EXPECT_TRUE(written.contains("{\\pntext\\f0 1001.\\tab}")) << "1001";
    EXPECT_TRUE(written.contains("{\\pntext\\f0 20000.\\tab}")) << "20000";
}

// The writer looks fonts and colours up by hash: 100,000 of each are saved as read.
TEST(RtfRobustness, WritesManyFontsAndColours) {
    constexpr int count = 100000;
    QByteArray rtf = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < count; ++i)
        rtf += "{\\f" + QByteArray::number(i) + " F" + QByteArray::number(i) + ";}";
    rtf += "}{\\colortbl;";
    for (int i = 0; i < count; ++i)
        rtf += "\\red" + QByteArray::number(i % 256) + "\\green" +
               QByteArray::number(i / 256 % 256) + "\\blue" + QByteArray::number(i / 65536) + ";";
    rtf += "}";
    for (int i = 0; i < count; ++i)
        rtf += "\\f" + QByteArray::number(i) + "\\cf" + QByteArray::number(i + 1) + " x";
    QTextDocument document;
    ASSERT_TRUE(readRtf(rtf + "}", document).ok());
    QTextDocument again;
    ASSERT_TRUE(readRtf(writeRtf(document), again).ok());
    int runs = 0;
    for (auto it = again.begin().begin(); !it.atEnd(); ++it, ++runs) {
        const QTextCharFormat format = it.fragment().charFormat();
        ASSERT_EQ(format.fontFamilies().toStringList().value(0), u"F"_s + QString::number(runs));
        ASSERT_EQ(format.foreground().color(), QColor(runs % 256, runs / 256 % 256, runs / 65536))
            << runs;
    }
    EXPECT_EQ(runs, count);
}

// Whatever the reader accepts, the writer writes within the reader's limit: text up to the
// limit is read and written back readable, a character more is refused.
TEST(RtfRobustness, WhatIsReadCanBeWrittenAndReadAgain) {
    // Plain text of Chinese characters, each written as \\uN? in eight bytes, in one paragraph
    // with one run in the default font.
    const qsizetype fitting =
        (maxRichTextBytes - RtfWrittenBytes::header - RtfWrittenBytes::perParagraph -
         RtfWrittenBytes::perRun - RtfWrittenBytes::perFont - RtfWrittenBytes::defaultFontName) /
        8;
    const auto chinese = [](qsizetype characters) {
        return QString(characters, QChar(0x4E2D)).toUtf8();
    };
    QTextDocument document;
    ASSERT_TRUE(readRtf(chinese(fitting), document).ok());
    QByteArray written = writeRtf(document);
    EXPECT_LE(written.size(), maxRichTextBytes);
    EXPECT_GT(written.size(), maxRichTextBytes - 1024);
    ASSERT_TRUE(readRtf(written, document).ok());
    EXPECT_EQ(document.characterCount(), fitting + 1);
    written.clear();

    document.setPlainText(u"earlier"_s);
    EXPECT_EQ(readRtf(chinese(fitting + 1), document).message(),
              u"The text would take more than 32 MB as rich text."_s);
    EXPECT_EQ(document.toPlainText(), u"earlier"_s);

    // \\'e9 is written in proportion, as \\'e9 again.
    QByteArray accents = "{\\rtf1 ";
    for (int i = 0; i < 1024 * 1024; ++i)
        accents += "\\'e9";
    ASSERT_TRUE(readRtf(accents + "}", document).ok());
    written = writeRtf(document);
    EXPECT_LT(written.size(), accents.size() + 1024);
    ASSERT_TRUE(readRtf(written, document).ok());
    EXPECT_EQ(document.characterCount(), 1024 * 1024 + 1);

    // Rich text whose paragraphs are numbered items with long text around their numbers.
    QByteArray items = "{\\rtf1{\\*\\pn\\pnlvlbody\\pnucrm{\\pntxtb " + QByteArray(256, '(') +
                       "}{\\pntxta " + QByteArray(256, ')') + "}}";
    for (int i = 0; i < 30000; ++i)
        items += "x\\par ";
    EXPECT_EQ(readRtf(items + "}", document).message(),
              u"The text would take more than 32 MB as rich text."_s);
}
