/*
 * Tests for the rich text reader. Each case feeds a byte string to readRtf and checks one of two
 * things. readPlain compares the document's raw text. readDescribed compares the summary that
 * describe() gives of paragraph alignment, lists, runs and table cells. The cases sit in arrays of
 * Case, and each failure reports its rule string. The tests cover character decoding, formatting,
 * bullets, skipped destinations, sample files from other programs, office-suite lists, styles and
 * fields, and the column widths of tables.
 */
#include "text/rtfreader.h"

#include "documentdescription.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace orvella;
using namespace Qt::Literals::StringLiterals;

namespace {

// Word's list table with one list of bullets, \\ls1.
#define BULLET_LIST_TABLE                                                                          \
    "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}" \
    "{\\levelnumbers;}\\f3\\fi-360\\li720}\\listid7}}{\\*\\listoverridetable{"                     \
    "\\listoverride\\listid7"                                                                      \
    "\\listoverridecount0\\ls1}}"

// One table-driven case: rule names it in the failure output, rtf is the input bytes, and expected
// is either plain text or a describe() summary, depending on which helper reads it.
struct Case {
    const char* rule;
    QByteArray rtf;
    QString expected;
};

// The read uses EXPECT_TRUE, not ASSERT_TRUE, because gtest's fatal assertions only work in
// functions returning void. After a failed read the text is still returned and compared, so the
// case's rule is reported as well.
QString readPlain(const QByteArray& rtf) {
    QTextDocument document;
    const Result<RtfWarnings> result = readRtf(rtf, document);
    EXPECT_TRUE(result.ok()) << result.message().toStdString();
    // Raw text keeps U+2028 and the no-break space; blocks are separated by U+2029.
    return document.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

// The same as readPlain, but it returns describe(document), so a case can check formats,
// alignment, lists and table cells along with the text.
QString readDescribed(const QByteArray& rtf) {
    QTextDocument document;
    const Result<RtfWarnings> result = readRtf(rtf, document);
    EXPECT_TRUE(result.ok()) << result.message().toStdString();
    return describe(document);
}

} // namespace

TEST(RtfReader, DecodesText) {
    const Case cases[] = {
        {"a control word's space is consumed", "{\\rtf1 \\b bold\\b0  two}", "bold two"},
        {"escaped backslash and braces", "{\\rtf1 a\\\\b\\{c\\}}", "a\\b{c}"},
        {"raw line ends are not text", "{\\rtf1 a\r\nb\nc\rd}", "abcd"},
        {"a backslash before a line end is a paragraph", "{\\rtf1 a\\\nb\\\r\nc}", "a\nb\nc"},
        {"a raw tab is a tab", "{\\rtf1 a\tb}", "a\tb"},
        {"\\tab and \\line", "{\\rtf1 a\\tab b\\line c}", u"a\tb\u2028c"_s},
        {"no-break space, optional hyphen, no-break hyphen", "{\\rtf1 a\\~b\\-c\\_d}",
         u"a\u00A0b\u00ADc\u2011d"_s},
        {"typographic symbols",
         "{\\rtf1 \\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet}",
         u"\u2014\u2013\u2018\u2019\u201C\u201D\u2022"_s},
        {"Windows-1252 by default", "{\\rtf1\\ansi \\'80\\'e9\\'9c}", u"\u20AC\u00E9\u0153"_s},
        {"\\ansicpg1250", "{\\rtf1\\ansi\\ansicpg1250 \\'9a\\'e8\\'f8}", u"\u0161\u010D\u0159"_s},
        {"\\ansicpg1251", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}", u"\u041F\u0440\u0438"_s},
        {"\\ansicpg1253", "{\\rtf1\\ansi\\ansicpg1253 \\'e1\\'e2}", u"\u03B1\u03B2"_s},
        {"\\ansicpg1254", "{\\rtf1\\ansi\\ansicpg1254 \\'f0\\'fe}", u"\u011F\u015F"_s},
        {"\\ansicpg1255", "{\\rtf1\\ansi\\ansicpg1255 \\'f9\\'ec}", u"\u05E9\u05DC"_s},
        {"\\ansicpg1256", "{\\rtf1\\ansi\\ansicpg1256 \\'d3\\'e1}", u"\u0633\u0644"_s},
        {"\\ansicpg1257", "{\\rtf1\\ansi\\ansicpg1257 \\'e0\\'f0}", u"\u0105\u0161"_s},
        {"\\ansicpg1258", "{\\rtf1\\ansi\\ansicpg1258 \\'d2\\'f5}", u"\u0309\u01A1"_s},
        {"the font's \\fcharset wins over \\ansicpg",
         "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset204 "
         "Arial;}}\\f0\\'e9\\f1\\'e9}",
         u"\u00E9\u0439"_s},
        {"Czech WordPad: \\fcharset238 and \\fcharset0 side by side",
         "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 Calibri;}{\\f1\\fnil"
         "\\fcharset0 Calibri;}}\\f0 \\'e8\\f1\\'e8}",
         u"\u010D\u00E8"_s},
        {"\\fcharset1 takes the document's code page",
         "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fcharset1 Arial;}}\\f0\\'9a}", u"\u0161"_s},
        {"double-byte Shift-JIS through \\fcharset128, bytes decoded together",
         "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 \\'82\\'a0\\'93\\'fa}",
         u"\u3042\u65E5"_s},
        {"the Symbol font's bullet",
         "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}\\f1\\'b7\\'61\\f0 a}",
         u"\u2022\u03B1a"_s},
        {"Mac Roman through \\fcharset77", "{\\rtf1{\\fonttbl{\\f0\\fcharset77 Geneva;}}\\f0\\'8e}",
         u"\u00E9"_s},
        {"\\u with its one fallback character", "{\\rtf1 \\u233?x}", u"\u00E9x"_s},
        {"\\u with a negative value", "{\\rtf1 \\u-3913?}", u"\uF0B7"_s},
        {"\\uc0 skips nothing", "{\\rtf1\\uc0 \\u233 x}", u"\u00E9x"_s},
        {"\\uc2 skips two", "{\\rtf1\\uc2 \\u233\\'65\\'3fx}", u"\u00E9x"_s},
        {"a hex byte counts as one", "{\\rtf1 \\u8364\\'80x}", u"\u20ACx"_s},
        {"control words in the fallback are read, not counted", "{\\rtf1 \\u233\\tab ?x}",
         u"\u00E9\tx"_s},
        {"an escaped brace counts as one", "{\\rtf1 \\u233\\}x}", u"\u00E9x"_s},
        {"a brace ends the skip", "{\\rtf1\\uc2 {\\u233 }x}", u"\u00E9x"_s},
        {"\\uc is scoped to its group", "{\\rtf1 {\\uc0 \\u233 }\\u233 xy}", u"\u00E9\u00E9y"_s},
        {"a surrogate pair", "{\\rtf1 \\u-10179?\\u-8704?}", u"\U0001F600"_s},
        {"a lone high surrogate", "{\\rtf1 \\u-10179?x}", u"\uFFFDx"_s},
        {"a lone low surrogate", "{\\rtf1 \\u-8704?x}", u"\uFFFDx"_s},
        {"a parameter is clamped", "{\\rtf1 \\fs99999999999999999999 a\\u99999999999?}",
         u"a\uFFFF"_s},
        {"a 40-letter unknown word is ignored",
         "{\\rtf1 a\\abcdefghijklmnopqrstuvwxyzabcdefghijklmn b}", "ab"},
        {"an unknown word without \\* keeps its text", "{\\rtf1 {\\unknownword text}}", "text"},
        {"hidden text is dropped", "{\\rtf1 a{\\v hidden}b\\v c\\v0 d}", "abd"},
        {"\\bin skips its bytes, braces and all", "{\\rtf1 a{\\bin4 }{\\}b}", "ab"},
        {"a hyperlink shows its result",
         "{\\rtf1 see {\\field{\\*\\fldinst{HYPERLINK \"https://example.org\"}}{\\fldrslt{\\ul "
         "example}}} now}",
         "see example now"},
        {"\\upr takes the Unicode part", "{\\rtf1 {\\upr{a}{\\*\\ud{\\u233?}}}}", u"\u00E9"_s},
        {"not rich text: UTF-8", "caf\xC3\xA9\nline", u"caf\u00E9\nline"_s},
        {"not rich text: Windows-1252", "caf\xE9", u"caf\u00E9"_s},
    };
    // Each case runs on a fresh document, so one failing case does not affect the next.
    for (const Case& c : cases)
        EXPECT_EQ(readPlain(c.rtf), c.expected) << c.rule;
}

// Character and paragraph properties, compared through describe(). \fs counts half points, so
// \fs21 is 10.5. With a colour table that starts empty, \cf1 is the first colour listed.
// \red0\green0 with no \blue gives #000000. \cf0 and an index past the table's end, such as \cf9,
// give no colour.
TEST(RtfReader, ReadsFormatting) {
    // The paragraph cases check what carries over: \par keeps the current alignment, \pard resets
    // it, and a closing brace restores the alignment from before the group. A final \par does not
    // add an empty paragraph at the end.
    const Case cases[] = {
        {"bold on and off", "{\\rtf1 a\\b b\\b0 c}", "L|a[b]bc"},
        {"italic, underline, strike", "{\\rtf1 \\i a\\i0\\ul b\\ulnone\\strike c\\strike0 d}",
         "L|[i]a[u]b[s]cd"},
        {"every underline form", "{\\rtf1 \\uld a\\ul0 \\uldb b\\ul0 \\ulw c\\ul0 \\ulwave d}",
         "L|[u]abcd"},
        {"\\plain resets character properties", "{\\rtf1 \\b\\i\\fs40 a\\plain b}", "L|[20 b i]ab"},
        {"properties end with their group", "{\\rtf1 {\\b a}b}", "L|[b]ab"},
        {"size in half points", "{\\rtf1 \\fs21 a}", "L|[10.5]a"},
        {"font and colour tables",
         "{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
         "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0;}\\f1\\cf1 a\\cf2 b\\cf0 c\\cf9 d"
         "\\plain e}",
         "L|[Times New Roman #ff0000]a[Times New Roman #000000]b[Times New Roman]cd[Arial]e"},
        {"the name of a Symbol font is not in Symbol characters",
         "{\\rtf1{\\fonttbl{\\f1\\fnil\\fcharset2 Symbol;}}\\f1 a}", u"L|[Symbol]\u03B1"_s},
        {"font table entries without braces",
         "{\\rtf1{\\fonttbl\\f0\\fnil Arial;\\f1\\fnil Courier New;}\\f1 a}", "L|[Courier New]a"},
        {"alignment", "{\\rtf1 \\qc a\\par\\qr b\\par\\qj c\\par\\ql d\\par}",
         "C|a\nR|b\nJ|c\nL|d"},
        {"\\par keeps paragraph properties", "{\\rtf1 \\pard\\qc A\\par B\\par}", "C|A\nC|B"},
        {"\\pard resets them", "{\\rtf1 \\qc A\\par\\pard B\\par}", "C|A\nL|B"},
        {"paragraph properties end with their group", "{\\rtf1 {\\pard\\qr E\\par}F}", "R|E\nL|F"},
        {"a final \\par opens no empty paragraph", "{\\rtf1 a\\par}", "L|a"},
        {"empty paragraphs in between stay", "{\\rtf1 a\\par\\par b}", "L|a\nL|\nL|b"},
        {"\\page and \\sect end a paragraph", "{\\rtf1 a\\page b\\sect c}", "L|a\nL|b\nL|c"},
    };
    // Each result is compared as a whole string, so a stray extra paragraph or run shows up as a
    // mismatch.
    for (const Case& c : cases)
        EXPECT_EQ(readDescribed(c.rtf), c.expected) << c.rule;
}

// Bullets and numbers in both forms: the older \pn group and Word's \ls, which needs a list table.
// The \pntext and \listtext groups carry the bullet as typed text, so they must not reach the
// document. As the expected strings show, a leading ~ marks later items of a list.
TEST(RtfReader, ReadsBullets) {
    // Expected: the \fi/\li indent and the \qc alignment are kept on list items, and \pard ends
    // the list, so "three" is a plain paragraph.
    const Case cases[] = {
        {"WordPad: \\pn until \\pard",
         "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}\\pard "
         "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360"
         "\\li720 one\\par{\\pntext\\f1\\'B7\\tab}two\\par\\pard three\\par}",
         "L*|[Arial]one\n~L*|[Arial]two\nL|[Arial]three"},
        {"Word: \\ls with listtext skipped",
         "{\\rtf1" BULLET_LIST_TABLE "{\\listtext\\pard\\plain\\f1 \\'b7\\tab}\\ls1\\ilvl0\\qc one"
         "\\par{\\listtext\\pard\\plain\\f1 \\'b7\\tab}two\\par\\pard three\\par}",
         "C*|one\n~C*|two\nL|three"},
        {"numbered", "{\\rtf1{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}a\\par}",
         "L#|a"},
        {"two lists apart",
         "{\\rtf1{\\*\\pn\\pnlvlblt}a\\par\\pard b\\par{\\*\\pn\\pnlvlblt}c\\par}",
         "L*|a\nL|b\nL*|c"},
    };
    // The cases share readDescribed, so each list item is checked for its list marker as well as
    // its text.
    for (const Case& c : cases)
        EXPECT_EQ(readDescribed(c.rtf), c.expected) << c.rule;
}

// Destinations whose contents are not body text. Each name is wrapped around hidden text, a nested
// bold group and a \par, and only "ab" may come out.
TEST(RtfReader, SkipsDestinations) {
    // Each name is tried on its own, and the name is passed to the failure output.
    for (const char* name :
         {"info",     "stylesheet", "pict",    "object",   "nonshppict", "shp",     "header",
          "headerl",  "headerr",    "headerf", "footer",   "footerl",    "footerr", "footerf",
          "footnote", "pntext",     "pntxta",  "pntxtb",   "listtext",   "xe",      "tc",
          "ftnsep",   "ftnsepc",    "fldinst", "listtable"}) {
        // If the \par inside leaked, the result would be two paragraphs. If the nested bold
        // leaked, a [b] run would appear. So "L|ab" proves the whole group was skipped.
        const QByteArray rtf =
            QByteArray("{\\rtf1 a{\\") + name + " hidden {\\b nested}\\par more}b\\par}";
        EXPECT_EQ(readDescribed(rtf), "L|ab") << name;
    }
    // Skips that depend on more than the name: the \* marker on unknown words, binary data whose
    // bytes include braces, and \pn, whose own font and text must not reach the paragraph it
    // numbers.
    const Case cases[] = {
        {"an unknown \\* destination", "{\\rtf1 a{\\*\\generator Riched20 10.0;}b}", "L|ab"},
        {"an unknown \\* destination with groups inside",
         "{\\rtf1 a{\\*\\themedata {x}{{y}}\\par}b}", "L|ab"},
        {"a picture with braces in its \\bin data", "{\\rtf1 a{\\pict\\bin3 }}{}b}", "L|ab"},
        {"a picture inside \\*\\shppict", "{\\rtf1 a{\\*\\shppict{\\pict 89504e47}}b}", "L|ab"},
        {"the \\info title is not text", "{\\rtf1{\\info{\\title T}{\\author A}}a}", "L|a"},
        {"\\pn text and its own font do not reach the paragraph",
         "{\\rtf1 {\\*\\pn\\pnlvlblt\\pnf1\\fs60{\\pntxtb\\'B7}x}a\\par}", "L*|a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readDescribed(c.rtf), c.expected) << c.rule;
}

// Reads sample files written by other programs from the ORVELLA_TEST_DATA directory. Each must
// read without an error and without any warning, and its description must match.
TEST(RtfReader, ReadsFilesOtherProgramsWrite) {
    struct File {
        const char* name;
        QString expected;
    };
    // Each expected string lists the file's paragraphs in order. The wordpad sample ends with an
    // empty paragraph, so the string ends with a bare "L|[Calibri 11]".
    const File files[] = {
        {"wordpad.rtf",
         u"C|[Calibri 22 b]Programme\n"
         "L|[Calibri 11]Plain [Calibri 11 b]bold[Calibri 11] [Calibri 11 i]italic[Calibri 11] "
         "[Calibri 11 u]under[Calibri 11] [Calibri 11 s]strike[Calibri 11] "
         "[Calibri 11 #ff0000]red[Calibri 11] [Times New Roman 14 #004dbb]blue\n"
         "L*|[Calibri 11]First item\n"
         "~L*|[Calibri 11]Second item: caf\u00E9 \u20AC \u041F\u0440\u0438\n"
         "R|[Calibri 11]Right aligned/second line\n"
         "J|[Calibri 11]Justified text with a\ttab and {braces} and a backslash \\ at the end.\n"
         "L|[Calibri 11]"_s},
        {"wordpad-czech.rtf",
         u"L|[Calibri 11]P\u0159\u00EDli\u0161 \u017Elu\u0165ou\u010Dk\u00FD k\u016F\u0148\n"
         "L|[Calibri 11]caf\u00E8"_s},
        {"wordpad-russian.rtf",
         u"L|[Calibri 11]\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440!\n"
         "L|[Calibri 11]caf\u00E9"_s},
        {"word.rtf",
         u"C|[Calibri 20 b]Programme\n"
         "L|[Calibri 11]Plain [Calibri 11 i]italic[Calibri 11] [Calibri 11 u]under[Calibri 11] "
         "[Calibri 11 s]strike[Calibri 11] [Calibri 11 #ff0000]red[Calibri 11] "
         "[Times New Roman]Times[Calibri 11] \u201Cquoted\u201D \u20AC \u041F\u0440\u0438\n"
         "L*|[Calibri 11]First item\n"
         "~L*|[Calibri 11]Second item\n"
         "L|[Calibri 11]See [Calibri 11 u #0563c1]example[Calibri 11].\n"
         "R|[Calibri 11]Right"_s},
        {"libreoffice.rtf",
         u"C|[Liberation Sans 20 b]Programme\n"
         "L|[Liberation Serif]Plain [Liberation Serif i]italic[Liberation Serif] "
         "[Liberation Serif u]under[Liberation Serif] [Liberation Serif s]strike"
         "[Liberation Serif] [Liberation Serif #ff0000]red[Liberation Serif] caf\u00E9 \u20AC "
         "\u041F\u0440\u0438 \U0001F600\n"
         "L*|[Liberation Serif]First item\n"
         "~L*|[Liberation Serif]Second item\n"
         "R|[Liberation Serif]Right\n"
         "L|[Liberation Serif]See [Liberation Serif u #000080]example[Liberation Serif]."_s},
    };
    // Each file gets a fresh document, so the description holds only that file's content.
    for (const File& f : files) {
        QTextDocument document;
        const Result<RtfWarnings> result = readRichTextFile(
            QStringLiteral(ORVELLA_TEST_DATA "/") + QLatin1String(f.name), document);
        // The warnings are joined with "|" into the failure message, so an unexpected warning is
        // shown by its text.
        EXPECT_TRUE(result.ok() && result.value().isEmpty())
            << f.name << ": " << result.message().toStdString()
            << result.value().join(u'|').toStdString();
        EXPECT_EQ(describe(document), f.expected) << f.name;
    }
}

// Lists, style sheets, associated fonts, fields and tables as Word and LibreOffice write them.
TEST(RtfReader, ReadsWhatOfficeSuitesWrite) {
    // Two levels: decimal "1." and lower letters "(a)" from 3; list 2: a level without numbers.
    const QByteArray lists =
        "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext"
        "\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}{\\listlevel\\levelnfc4\\levelstartat3"
        "{\\leveltext\\'03(\\'01);}{\\levelnumbers\\'02;}\\fi-360\\li1440}\\listid1}{\\list"
        "{\\listlevel\\levelnfc255{\\leveltext\\'00;}}\\listid2}{\\list{\\listlevel\\levelnfc1"
        "\\levelstartat4{\\leveltext\\'02\\'00);}}\\listid3}}{\\*\\listoverridetable{\\listoverride"
        "\\listid1\\listoverridecount0\\ls1}{\\listoverride\\listid2\\listoverridecount0\\ls2}"
        "{\\listoverride\\listid3\\listoverridecount0\\ls3}}";
    // Two fonts with their own \fcharset, used by the cases below that choose a font through \dbch
    // or \rtlch with \af. In "associated bold and size of Arabic text", \afs32 is half points, so
    // the Arabic run is 16, while the Latin "abc" keeps [Arial] with no bold.
    const QByteArray fonts = "{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil\\fcharset134 SimSun;}"
                             "{\\f2\\fnil\\fcharset178 Arabic Typesetting;}}";
    // Table cases expect one empty paragraph before the table and one after it. T row,column
    // prefixes each cell paragraph, and a row's \trowd may come after its cells.
    const Case cases[] = {
        {"a numbered list", "{\\rtf1" + lists + "\\pard\\ls1 one\\par}", "L#|one"},
        {"levels, a list continued after other paragraphs, a level without numbers",
         "{\\rtf1" + lists +
             "\\pard\\ls1 a\\par\\pard\\ls1\\ilvl1 b\\par\\pard c\\par\\pard\\ls1\\ilvl0 d\\par"
             "\\pard\\ls2 heading\\par\\pard\\ls3 iv\\par}",
         "L#|a\nLa@1=3((%))|b\nL|c\n~L#|d\nL|heading\nLI=4(%))|iv"},
        {"\\ls without a list table is a plain paragraph", "{\\rtf1\\pard\\ls1 one\\par}", "L|one"},
        {"the older form: numbers, letters, roman numerals, start, text around",
         "{\\rtf1{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}a\\par\\pard{\\*\\pn\\pnlvlbody\\pnlcltr"
         "\\pnstart2{\\pntxtb (}{\\pntxta )}}b\\par\\pard{\\*\\pn\\pnlvlbody\\pnucrm}\\li1440 c"
         "\\par}",
         "L#|a\nLa=2((%))|b\nLI@1|c"},
        {"a paragraph style with its base",
         "{\\rtf1{\\stylesheet{\\s0\\fs22 Normal;}{\\s17\\sbasedon0\\qr Sender;}}\\pard\\plain"
         "\\s17 x\\par\\pard\\plain\\s17\\ql\\fs30 y\\par}",
         "R|[11]x\nL|[15]y"},
        {"a character style, and styles based on each other",
         "{\\rtf1{\\stylesheet{\\*\\cs10\\additive\\b\\ul Strong;}{\\s1\\sbasedon2\\qc A;}{\\s2"
         "\\sbasedon1\\i B;}}{\\cs10 a}b\\par\\pard\\s1 c\\par}",
         "L|[b u]ab\nC|[i]c"},
        {"associated bold and font of Chinese text",
         "{\\rtf1" + fonts + "{\\dbch\\f1\\ab \\u20013?\\u25991?}}", u"L|[SimSun b]\u4E2D\u6587"_s},
        {"associated bold and size of Arabic text, Latin text beside it as it was",
         "{\\rtf1" + fonts +
             "\\f0{\\rtlch\\af2\\ab\\afs32 \\ltrch abc \\u1593?\\u1585?\\u1576?\\u1610?}}",
         u"L|[Arial]abc [Arabic Typesetting 16 b]\u0639\u0631\u0628\u064A"_s},
        {"Word's run properties for Latin text",
         "{\\rtf1" + fonts +
             "{\\rtlch\\fcs1 \\af2\\afs22\\ab \\ltrch\\fcs0 \\f0\\fs22 \\hich\\af0\\dbch\\af1\\loch"
             "\\f0 Hello}}",
         "L|[Arial 11]Hello"},
        {"a hyperlink's result written with \\*",
         "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"https://example.org\"}{\\*\\fldrslt{\\ul the "
         "link}}}}",
         "L|[u]the link"},
        {"a template's placeholder",
         "{\\rtf1 Dear {\\field{\\*\\fldinst {MACROBUTTON NoMacro Your name}}{\\fldrslt }},}",
         "L|Dear Your name,"},
        {"footnote references show their numbers",
         "{\\rtf1 a{\\super\\chftn}{\\footnote{\\super\\chftn} one}b{\\super\\chftn}{\\footnote"
         "\\pard{\\super\\chftn} two}}",
         "L|a1b2"},
        {"a table row of two cells",
         "{\\rtf1\\trowd\\cellx2000\\cellx4000\\pard\\intbl\\ql A\\cell\\pard\\intbl\\qr B\\cell"
         "\\row}",
         "L|\nT0,0 L|A\nT0,1 R|B\nL|"},
        {"rows with the definition at their end, paragraphs in a cell, text after the table",
         "{\\rtf1 before\\par\\pard\\intbl A\\cell\\pard\\intbl\\qc B1\\par B2\\cell{\\trowd"
         "\\cellx1000\\cellx2000\\row}\\pard\\intbl {\\b "
         "C}\\cell\\cell{\\trowd\\cellx1000\\cellx2000"
         "\\row}\\pard after\\par}",
         "L|before\nT0,0 L|A\nT0,1 C|B1\nT0,1 C|B2\nT1,0 L|[b]C\nT1,1 L|\nL|after"},
        {"table paragraphs that no \\cell ends",
         "{\\rtf1\\intbl a\\cell\\row\\intbl b\\par\\intbl c\\par\\pard d}",
         "L|\nT0,0 L|a\nT1,0 L|b\nT1,0 L|c\nL|d"},
        {"paragraph properties in a group closed before \\par",
         "{\\rtf1 {\\pard\\plain\\qj\\fs22 text}{\\par}}", "J|[11]text"},
        {"\\cf0 is the first colour when the table has no empty entry",
         "{\\rtf1{\\colortbl\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\cf0 a\\cf1 b}",
         "L|[#ff0000]a[#0000ff]b"},
        {"\\cf0 with an empty first entry is automatic",
         "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 a\\cf0 b}", "L|[#ff0000]ab"},
    };
    // These cases share readDescribed. The column width check below needs the QTextTable itself,
    // so it reads its own document.
    for (const Case& c : cases)
        EXPECT_EQ(readDescribed(c.rtf), c.expected) << c.rule;

    // The cell boundaries are \cellx2000 and \cellx5000. Each is a right edge in twips, so the
    // columns are 2000 and 5000 − 2000 = 3000 twips wide.
    QTextDocument document;
    ASSERT_TRUE(
        readRtf("{\\rtf1\\trowd\\cellx2000\\cellx5000\\intbl A\\cell B\\cell\\row}", document)
            .ok());
    // The table comes after the empty first block, so the cursor is placed at the second block to
    // find it.
    const QTextTable* table = QTextCursor(document.begin().next()).currentTable();
    ASSERT_NE(table, nullptr);
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    // Fifteen twips make one pixel at 96 dots per inch (1440 / 96), so the first width is 2000 /
    // 15 ≈ 133.3.
    EXPECT_DOUBLE_EQ(widths[0].rawValue(), 2000 / 15.0);
    // The second width, 3000 / 15 = 200, shows that each width is measured from the previous
    // \cellx and not from zero.
    EXPECT_DOUBLE_EQ(widths[1].rawValue(), 3000 / 15.0);
}
