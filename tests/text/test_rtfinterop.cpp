// What the writer writes, LibreOffice opens with its formatting intact: LibreOffice converts our
// file to its own rich text, which the reader (tested on its own against LibreOffice's output)
// reads back into the same document.

#include "text/rtfreader.h"
#include "text/rtfwriter.h"

#include "../support/testfiles.h"
#include "documentdescription.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>

using namespace orvella;
using namespace Qt::Literals::StringLiterals;

namespace {

QTextCharFormat format(const QString& family, double points) {
    QTextCharFormat f;
    f.setFontFamilies({family});
    f.setFontPointSize(points);
    return f;
}

void fillSample(QTextDocument& document) {
    QTextCursor cursor(&document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    QTextCharFormat title = format(u"Liberation Sans"_s, 24);
    title.setFontWeight(QFont::Bold);
    cursor.insertText(u"Programme"_s, title);

    const QTextCharFormat plain = format(u"Liberation Serif"_s, 12);
    cursor.insertBlock(QTextBlockFormat(), plain);
    cursor.insertText(u"Plain "_s, plain);
    QTextCharFormat italic = plain;
    italic.setFontItalic(true);
    cursor.insertText(u"italic "_s, italic);
    QTextCharFormat underline = plain;
    underline.setFontUnderline(true);
    cursor.insertText(u"under "_s, underline);
    QTextCharFormat strike = plain;
    strike.setFontStrikeOut(true);
    cursor.insertText(u"strike "_s, strike);
    QTextCharFormat red = plain;
    red.setForeground(QColor(255, 0, 0));
    cursor.insertText(u"red "_s, red);
    QTextCharFormat small = format(u"Liberation Mono"_s, 10.5);
    small.setForeground(QColor(0, 102, 204));
    cursor.insertText(u"blue mono"_s, small);

    // A list of two items in new paragraphs.
    const auto addList = [&](QTextListFormat::Style style, const QString& first,
                             const QString& second) {
        cursor.insertBlock(QTextBlockFormat(), plain);
        QTextListFormat listFormat;
        listFormat.setStyle(style);
        QTextList* list = cursor.createList(listFormat);
        cursor.insertText(first, plain);
        cursor.insertBlock(QTextBlockFormat(), plain);
        list->add(cursor.block());
        cursor.insertText(second, plain);
    };
    addList(QTextListFormat::ListDisc, u"First item"_s,
            u"Second caf\u00E9 \u20AC \u041F\u0440\u0438 \U0001F600"_s);

    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.insertBlock(right, plain);
    cursor.insertText(u"Right\u2028second line\ttab {x} \\"_s, plain);

    addList(QTextListFormat::ListDecimal, u"One"_s, u"Two"_s);

    // Bold Chinese and Arabic text, each in a font chosen for it.
    cursor.insertBlock(QTextBlockFormat(), plain);
    QTextCharFormat chinese = format(u"Noto Sans CJK SC"_s, 14);
    chinese.setFontWeight(QFont::Bold);
    cursor.insertText(u"\u4E2D\u6587"_s, chinese);
    cursor.insertText(u" "_s, plain);
    QTextCharFormat arabic = format(u"Noto Naskh Arabic"_s, 16);
    arabic.setFontWeight(QFont::Bold);
    cursor.insertText(u"\u0639\u0631\u0628\u064A"_s, arabic);

    // A table of two rows, its cells aligned, then a paragraph after it.
    QTextTable* table = cursor.insertTable(2, 2);
    const QString cells[] = {u"A"_s, u"B"_s, u"C"_s, u"D"_s};
    for (int i = 0; i < 4; ++i) {
        QTextCursor cell = table->cellAt(i / 2, i % 2).firstCursorPosition();
        QTextBlockFormat aligned;
        aligned.setAlignment(i % 2 == 0 ? Qt::AlignLeft : Qt::AlignRight);
        cell.setBlockFormat(aligned);
        cell.setBlockCharFormat(plain);
        cell.insertText(cells[i], plain);
    }
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
    cursor.setBlockCharFormat(plain);
    cursor.insertText(u"After"_s, plain);
}

} // namespace

TEST(RtfInterop, LibreOfficeKeepsTheFormatting) {
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice's soffice is not installed (Debian package "
                        "libreoffice-writer-nogui), so the interoperability test is skipped.";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QTextDocument document;
    fillSample(document);
    writeAll(dir.filePath(u"ours.rtf"_s), writeRtf(document));

    QProcess process;
    process.setWorkingDirectory(dir.path());
    // A profile of its own, so that no other LibreOffice running on the machine takes the job.
    const QString profile = QUrl::fromLocalFile(dir.filePath(u"profile"_s)).toString();
    process.start(soffice,
                  {u"-env:UserInstallation="_s + profile, u"--headless"_s, u"--convert-to"_s,
                   u"rtf"_s, u"--outdir"_s, dir.filePath(u"lo"_s), dir.filePath(u"ours.rtf"_s)});
    ASSERT_TRUE(process.waitForFinished(180000)) << "soffice did not finish";
    // soffice reports success even when it could not load the file; its output tells.
    QTextDocument converted;
    const Result<RtfWarnings> result = readRichTextFile(dir.filePath(u"lo/ours.rtf"_s), converted);
    ASSERT_TRUE(result.ok()) << result.message().toStdString() << "\n"
                             << process.readAllStandardError().toStdString();
    EXPECT_EQ(describe(converted), describe(document));
}
