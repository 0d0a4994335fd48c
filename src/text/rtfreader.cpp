#include "text/rtfreader.h"

#include "base/fileio.h"
#include "base/textdecode.h"
#include "text/rtfdocumentbuilder.h"
#include "text/rtfparser.h"

namespace orvella {

Result<RtfWarnings> readRtf(const QByteArray& data, QTextDocument& document) {
    if (data.size() > maxRichTextBytes)
        return Failure{
            QStringLiteral("The text is larger than %1 MB.").arg(maxRichTextBytes >> 20)};
    if (!data.startsWith("{\\rtf")) {
        const QString text = decodeText(data);
        // Each line becomes a block, as each paragraph of rich text does: LF, CR LF, CR, the
        // paragraph separator and Qt's frame marks end one.
        qsizetype blocks = 1;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if ((c == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')) || c == u'\n' ||
                c == QChar::ParagraphSeparator || c == 0xFDD0 || c == 0xFDD1)
                ++blocks;
        }
        if (blocks > RtfParser::maxParagraphs)
            return Failure{RtfParser::tooManyParagraphs()};
        // Written as rich text, as the reader would count it again: a paragraph with one run
        // in the default font per line.
        if (RtfWrittenBytes::header + RtfWrittenBytes::text(text) +
                blocks * (RtfWrittenBytes::perParagraph + RtfWrittenBytes::perRun) +
                RtfWrittenBytes::perFont + RtfWrittenBytes::defaultFontName >
            maxRichTextBytes)
            return Failure{RtfParser::tooLargeToWrite()};
        document.setPlainText(text);
        return {};
    }
    RtfParser parser(data);
    if (!parser.parse())
        return Failure{parser.error()};
    fillDocument(parser.takeContent(), document);
    return parser.warnings();
}

Result<RtfWarnings> readRichTextFile(const QString& path, QTextDocument& document) {
    const Result<QByteArray> file = readFileBounded(path, maxRichTextBytes);
    if (!file.ok())
        return Failure{file.message()};
    return readRtf(file.value(), document).nameFile(u"Cannot read file", path);
}

} // namespace orvella
