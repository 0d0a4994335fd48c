#include "text/rtfreader.h"
#include "text/rtfwriter.h"

#include "documentdescription.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace orvella;
using namespace Qt::Literals::StringLiterals;

namespace {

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

QTextListFormat listOf(QTextListFormat::Style style) {
    QTextListFormat f;
    f.setStyle(style);
    return f;
}

// Builds a document one block at a time; the first block is the one a document always has.
class DocumentMaker {
public:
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
    DocumentMaker& list(QTextListFormat::Style style) {
        m_cursor.createList(listOf(style));
        return *this;
    }
    DocumentMaker& joinList() {
        m_cursor.block().previous().textList()->add(m_cursor.block());
        return *this;
    }
    QTextDocument& document() { return m_document; }

private:
    QTextDocument m_document;
    QTextCursor m_cursor{&m_document};
    bool m_first = true;
};

} // namespace

TEST(RtfWriter, WhatItWritesReadsBackTheSame) {
    struct Case {
        const char* what;
        std::function<void(DocumentMaker&)> make;
    };
    const auto bold = [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); };
    const Case cases[] = {
        {"an empty document", [](DocumentMaker& m) { m.block(); }},
        {"styles, fonts, sizes and colours",
         [&](DocumentMaker& m) {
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
             m.block().text(u"\u00E9t\u00E9 \u20AC \u041F\u0440\u0438 \u05E9 \U0001F600 \u2022"_s);
             m.block().text(u"a\tb\u2028c \\ {x} d\u00A0e\u00ADf\u2011g 10 \u00BD"_s);
         }},
        {"bullets, then a numbered list, then bullets again",
         [](DocumentMaker& m) {
             m.block().text(u"before"_s);
             m.block().list(QTextListFormat::ListDisc).text(u"first"_s);
             m.block().joinList().text(u"second"_s);
             m.block(aligned(Qt::AlignHCenter)).joinList().text(u"third"_s);
             m.block().list(QTextListFormat::ListDecimal).text(u"one"_s);
             m.block().joinList().text(u"two"_s);
             m.block().list(QTextListFormat::ListDisc).text(u"again"_s);
         }},
        {"empty lines keep their size",
         [&](DocumentMaker& m) {
             m.block().text(u"a"_s);
             m.block({}, format(u"Arial"_s, 30));
             m.block({}, format(u"Times New Roman"_s, 8, bold));
             m.block().text(u"b"_s);
         }},
        {"text that begins with a blank or a digit after a control word",
         [&](DocumentMaker& m) {
             m.block().text(u" lead"_s, format(u"Arial"_s, 12, bold)).text(u"1 2"_s);
         }},
    };
    for (const Case& c : cases) {
        DocumentMaker maker;
        c.make(maker);
        const QByteArray rtf = writeRtf(maker.document());
        EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(),
                                [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }))
            << c.what << ": not 7-bit ASCII";
        QTextDocument readBack;
        const RtfReadResult result = readRtf(rtf, readBack);
        EXPECT_TRUE(result.ok() && result.warnings.isEmpty()) << c.what;
        EXPECT_EQ(describe(readBack), describe(maker.document())) << c.what << "\n"
                                                                  << rtf.toStdString();
    }
}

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
    cursor.insertText(u"\u00E9\u20AC\U0001F600"_s, format(u"Arial"_s, 12));
    const QByteArray rtf = writeRtf(document);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 ")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\pard\\plain\\ql{\\f")) << rtf.toStdString();
    // Characters of the code page as \\'hh, as other programs write them; the rest as \\uN.
    EXPECT_TRUE(rtf.contains("\\'e9\\'80\\u-10179?\\u-8704?")) << rtf.toStdString();
}
