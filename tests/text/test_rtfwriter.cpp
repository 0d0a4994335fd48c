#include "text/rtfcontent.h"
#include "text/rtfreader.h"
#include "text/rtfwriter.h"

#include "documentdescription.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace orvella;
using namespace Qt::Literals::StringLiterals;

namespace {

// Arial 12 is the default of every builder method below; the optional callback adds attributes
// such as bold on top of family and size, and an empty std::function is simply skipped.
QTextCharFormat format(const QString& family, double points,
                       std::function<void(QTextCharFormat&)> more = {}) {
    QTextCharFormat f;
    f.setFontFamilies({family});
    f.setFontPointSize(points);
    if (more)
        more(f);
    return f;
}

QTextBlockFormat aligned(Qt::Alignment alignment) {
    QTextBlockFormat f;
    f.setAlignment(alignment);
    return f;
}

// The defaults give a first-level list numbered from 1, with no prefix and a "." suffix.
QTextListFormat listOf(QTextListFormat::Style style, int indent = 1, int start = 1,
                       const QString& prefix = {}, const QString& suffix = u"."_s) {
    QTextListFormat f;
    f.setStyle(style);
    f.setIndent(indent);
    f.setNumberPrefix(prefix);
    f.setNumberSuffix(suffix);
    // The start number is stored only when it differs from 1, so listOf(ListUpperAlpha, 1, 3)
    // carries 3 while a list from 1 carries no start property at all.
    if (start != 1)
        f.setProperty(listStartProperty, start);
    return f;
}

// Builds a document one block at a time; the first block is the one a document always has.
class DocumentMaker {
public:
    // The mark is the block's character format, which is what gives an empty block its font and
    // size; the first call restyles the block the document already has, and later calls insert a
    // new one after the cursor.
    DocumentMaker& block(const QTextBlockFormat& blockFormat = {},
                         const QTextCharFormat& mark = format(u"Arial"_s, 12)) {
        if (m_first) {
            m_cursor.setBlockFormat(blockFormat);
            m_cursor.setBlockCharFormat(mark);
        } else {
            m_cursor.insertBlock(blockFormat, mark);
        }
        m_first = false;
        return *this;
    }
    DocumentMaker& text(const QString& text, const QTextCharFormat& f = format(u"Arial"_s, 12)) {
        m_cursor.insertText(text, f);
        return *this;
    }
    // The style-only overload makes a first-level list numbered from 1 with a "." suffix.
    DocumentMaker& list(QTextListFormat::Style style) { return list(listOf(style)); }
    DocumentMaker& list(const QTextListFormat& listFormat) {
        // createList turns the current block into the first item of a new list; a later block only
        // joins that list through joinList.
        m_cursor.createList(listFormat);
        return *this;
    }
    DocumentMaker& joinList() {
        // Adds the current block to the list of the block before it, so that block must already be
        // in a list; a block made by block() does not join on its own.
        m_cursor.block().previous().textList()->add(m_cursor.block());
        return *this;
    }
    // A table at the end of the block; its cells get the text, the block after it "after".
    DocumentMaker& table(int rows, int columns, const QStringList& cells,
                         const QList<Qt::Alignment>& alignments = {}) {
        QTextTable* table = m_cursor.insertTable(rows, columns);
        // Cells are filled in row-major order: with 3 columns, i = 4 lands in row 1, column 1.
        // Missing alignments default to left and missing texts give an empty cell.
        for (int i = 0; i < rows * columns; ++i) {
            QTextCursor cell = table->cellAt(i / columns, i % columns).firstCursorPosition();
            cell.setBlockFormat(aligned(alignments.value(i, Qt::AlignLeft)));
            cell.setBlockCharFormat(format(u"Arial"_s, 12));
            // A line break in the text starts a second paragraph of the cell.
            const QStringList paragraphs = cells.value(i).split(u'\n');
            for (qsizetype p = 0; p < paragraphs.size(); ++p) {
                if (p > 0)
                    cell.insertBlock(aligned(Qt::AlignLeft), format(u"Arial"_s, 12));
                cell.insertText(paragraphs[p], format(u"Arial"_s, 12));
            }
        }
        // lastCursorPosition lies inside the last cell; moving to the next block reaches the
        // paragraph after the table, which then gets Arial 12 and its text.
        m_cursor = table->lastCursorPosition();
        m_cursor.movePosition(QTextCursor::NextBlock);
        m_cursor.setBlockCharFormat(format(u"Arial"_s, 12));
        m_cursor.insertText(u"after"_s, format(u"Arial"_s, 12));
        return *this;
    }
    QTextDocument& document() { return m_document; }

private:
    // The cursor member is initialised from m_document, so the document has to be declared first.
    QTextDocument m_document;
    QTextCursor m_cursor{&m_document};
    bool m_first = true;
};

} // namespace

TEST(RtfWriter, WhatItWritesReadsBackTheSame) {
    // Each case names itself for failure messages and fills a fresh DocumentMaker.
    struct Case {
        const char* what;
        std::function<void(DocumentMaker&)> make;
    };
    // Shared by several cases to add bold weight through format()'s callback.
    const auto bold = [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); };
    const Case cases[] = {
        {"an empty document", [](DocumentMaker& m) { m.block(); }},
        {"styles, fonts, sizes and colours",
         [&](DocumentMaker& m) {
             // A 24-point bold centred title comes before a paragraph that switches attributes run
             // by run.
             m.block(aligned(Qt::AlignHCenter)).text(u"Title"_s, format(u"Arial"_s, 24, bold));
             m.block()
                 .text(u"plain "_s)
                 .text(u"italic"_s,
                       format(u"Arial"_s, 12, [](QTextCharFormat& f) { f.setFontItalic(true); }))
                 .text(u"under"_s,
                       format(u"Arial"_s, 12, [](QTextCharFormat& f) { f.setFontUnderline(true); }))
                 .text(u"strike"_s,
                       format(u"Arial"_s, 12, [](QTextCharFormat& f) { f.setFontStrikeOut(true); }))
                 .text(u"red"_s,
                       format(u"Arial"_s, 12, [](QTextCharFormat& f) { f.setForeground(Qt::red); }))
                 .text(u"blue Times 10.5"_s,
                       format(u"Times New Roman"_s, 10.5, [](QTextCharFormat& f) {
                           // A colour with no named constant, together with bold, italic and a
                           // fractional size in another family, all in one run.
                           f.setForeground(QColor(0, 102, 204));
                           f.setFontWeight(QFont::Bold);
                           f.setFontItalic(true);
                       }));
         }},
        {"every alignment",
         [](DocumentMaker& m) {
             m.block(aligned(Qt::AlignLeft)).text(u"left"_s);
             m.block(aligned(Qt::AlignHCenter)).text(u"centre"_s);
             m.block(aligned(Qt::AlignRight)).text(u"right"_s);
             m.block(aligned(Qt::AlignJustify)).text(u"justified"_s);
         }},
        {"characters beyond ASCII and the escaped ones",
         [](DocumentMaker& m) {
             // Includes a character outside the Basic Multilingual Plane, which UTF-16 stores as a
             // surrogate pair.
             m.block().text(u"\u00E9t\u00E9 \u20AC \u041F\u0440\u0438 \u05E9 \U0001F600 \u2022"_s);
             // Mixes a tab, a backslash and braces, which are RTF syntax, with characters the
             // writer must escape rather than emit raw.
             m.block().text(u"a\tb\u2028c \\ {x} d\u00A0e\u00ADf\u2011g 10 \u00BD"_s);
         }},
        {"bullets, then a numbered list, then bullets again",
         [](DocumentMaker& m) {
             m.block().text(u"before"_s);
             // Three disc items follow, the third still in the list although it is centred; the
             // decimal list then starts a separate list, and the last createList starts a third
             // list rather than resuming the first.
             m.block().list(QTextListFormat::ListDisc).text(u"first"_s);
             m.block().joinList().text(u"second"_s);
             m.block(aligned(Qt::AlignHCenter)).joinList().text(u"third"_s);
             m.block().list(QTextListFormat::ListDecimal).text(u"one"_s);
             m.block().joinList().text(u"two"_s);
             m.block().list(QTextListFormat::ListDisc).text(u"again"_s);
         }},
        {"numbered lists of every style, nested, from a given number, with text around",
         [](DocumentMaker& m) {
             m.block().list(QTextListFormat::ListDecimal).text(u"one"_s);
             // Indent 2 nests the lettered list under the decimal item.
             m.block().list(listOf(QTextListFormat::ListLowerAlpha, 2)).text(u"a"_s);
             m.block().joinList().text(u"b"_s);
             // Upper-alpha from 3 with "(" and ")" around the number, so this item is numbered
             // (C).
             m.block().list(listOf(QTextListFormat::ListUpperAlpha, 1, 3, u"("_s, u")"_s));
             m.text(u"C"_s);
             m.block().list(listOf(QTextListFormat::ListLowerRoman, 1, 1, {}, u")"_s));
             m.text(u"i"_s);
             // Upper-roman from 4, matching its text IV.
             m.block().list(listOf(QTextListFormat::ListUpperRoman, 1, 4)).text(u"IV"_s);
         }},
        {"a table after a paragraph: cells aligned, two paragraphs in a cell, an empty cell",
         [](DocumentMaker& m) {
             m.block().text(u"before"_s);
             // Six cells in two rows: the third has two paragraphs and the fifth is empty; only
             // three alignments are given, so the second row falls back to left.
             m.table(2, 3, {u"A"_s, u"B"_s, u"C1\nC2"_s, u"\u00E9"_s, {}, u"F"_s},
                     {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight});
         }},
        {"a table first in the document",
         [](DocumentMaker& m) { m.block().table(1, 1, {u"x"_s}); }},
        {"bold Chinese and Arabic text in the chosen fonts",
         [&](DocumentMaker& m) {
             // Runs in different families and sizes, each with scripts beyond Latin, exercise the
             // font and charset choice per run.
             m.block()
                 .text(u"\u4E2D\u6587 "_s, format(u"Noto Sans CJK SC"_s, 14, bold))
                 .text(u"\u0639\u0631\u0628\u064A"_s, format(u"Amiri"_s, 16, bold))
                 .text(u" \u65E5\u672C\u8A9E\u3067\u3059 \uD55C\uAD6D\uC5B4 "
                       u"\u05E2\u05D1\u05E8\u05D9\u05EA"_s,
                       format(u"Arial"_s, 12));
         }},
        {"empty lines keep their size",
         [&](DocumentMaker& m) {
             m.block().text(u"a"_s);
             // Blocks with no text keep only their block character format, so the 30-point Arial
             // and the bold 8-point Times must survive on that alone.
             m.block({}, format(u"Arial"_s, 30));
             m.block({}, format(u"Times New Roman"_s, 8, bold));
             m.block().text(u"b"_s);
         }},
        {"text that begins with a blank or a digit after a control word",
         [&](DocumentMaker& m) {
             // In RTF a space right after a control word is consumed as its delimiter, and a digit
             // reads as its parameter, so the round trip only holds if the writer keeps such text
             // apart from the preceding control word.
             m.block().text(u" lead"_s, format(u"Arial"_s, 12, bold)).text(u"1 2"_s);
         }},
    };
    for (const Case& c : cases) {
        DocumentMaker maker;
        c.make(maker);
        const QByteArray rtf = writeRtf(maker.document());
        // Every byte must be below 0x80, so characters outside ASCII have to appear as escapes.
        EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(),
                                [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }))
            << c.what << ": not 7-bit ASCII";
        QTextDocument readBack;
        // The read must succeed with an empty warning list, not merely succeed.
        const Result<RtfWarnings> result = readRtf(rtf, readBack);
        EXPECT_TRUE(result.ok() && result.value().isEmpty()) << c.what;
        // The RTF is streamed after the case name so a failing comparison can be read against the
        // written text.
        EXPECT_EQ(describe(readBack), describe(maker.document())) << c.what << "\n"
                                                                  << rtf.toStdString();
    }
}

// Text given no font or size in the document takes the document's default font, and that default
// is expected back after the round trip.
TEST(RtfWriter, TextWithoutFontOrSizeTakesTheDocumentDefault) {
    QTextDocument document;
    document.setDefaultFont(QFont(u"Courier New"_s, 15));
    document.setPlainText(u"plain"_s);
    QTextDocument readBack;
    ASSERT_TRUE(readRtf(writeRtf(document), readBack).ok());
    EXPECT_EQ(describe(readBack), u"L|[Courier New 15]plain"_s);
}

TEST(RtfWriter, WritesTheFormOtherProgramsRead) {
    QTextDocument document;
    QTextCursor cursor(&document);
    // The first two characters exist in code page 1252, and the third lies outside the Basic
    // Multilingual Plane.
    cursor.insertText(u"\u00E9\u20AC\U0001F600"_s, format(u"Arial"_s, 12));
    const QByteArray rtf = writeRtf(document);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 ")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\pard\\plain\\ql{\\f")) << rtf.toStdString();
    // Characters of the code page as \\'hh, as other programs write them; the rest as \\uN.
    EXPECT_TRUE(rtf.contains("\\'e9\\'80\\u-10179?\\u-8704?")) << rtf.toStdString();
}

TEST(RtfWriter, WritesScriptsListsAndTablesInTheFormsOfficeSuitesRead) {
    DocumentMaker maker;
    // Each family is expected with its own \fcharset, for example SimSun with 134.
    QTextCharFormat boldChinese = format(u"SimSun"_s, 12);
    boldChinese.setFontWeight(QFont::Bold);
    QTextCharFormat boldArabic = format(u"Amiri"_s, 16);
    boldArabic.setFontWeight(QFont::Bold);
    maker.block()
        .text(u"\u4E2D\u6587"_s, boldChinese)
        .text(u"\u0639\u0631\u0628\u064A"_s, boldArabic)
        .text(u"\u3042"_s, format(u"MS Mincho"_s, 12))
        .text(u"\uD55C"_s, format(u"Batang"_s, 12))
        .text(u"\u05E9"_s, format(u"David"_s, 12))
        .text(u"\u00E9"_s, format(u"SimSun"_s, 12));
    maker.block().list(listOf(QTextListFormat::ListUpperRoman, 1, 3, {}, u")"_s)).text(u"third"_s);
    maker.block().table(1, 2, {u"A"_s, u"B"_s});
    const QByteArray rtf = writeRtf(maker.document());
    // \afs32 is the 16-point Arabic run in half-points; \pnstart3 and \pnucrm come from the
    // upper-roman list from 3, whose number III) is also written in \pntext; each \cellx gives a
    // cell's right edge in twips for the two-column table.
    for (const char* expected :
         {"\\fcharset134 SimSun;", "\\fcharset178 Amiri;", "\\fcharset128 MS Mincho;",
          "\\fcharset129 Batang;", "\\fcharset177 David;",
          // Associated fonts and, for complex scripts, styles and size.
          "\\b\\dbch\\af", "\\rtlch\\af", "\\ab\\afs32\\ltrch",
          // Only fonts of Windows-1252 take its bytes.
          "\\u233?",
          // WordPad's numbered list, with the number for readers without lists.
          "{\\pntext\\f0 III)\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart3\\pnucrm"
          "{\\pntxta )}}",
          "\\trowd\\trgaph108\\cellx4500\\cellx9000", "\\pard\\plain\\intbl\\ql{", "\\cell",
          "\\row"})
        EXPECT_TRUE(rtf.contains(expected)) << expected << "\n" << rtf.toStdString();
}
