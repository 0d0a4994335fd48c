#include "text/rtfreader.h"

#include "base/fileio.h"
#include "base/textdecode.h"
#include "text/rtfdocumentbuilder.h"
#include "text/rtfparser.h"

#include <QDir>

namespace orvella {

RtfReadResult readRtf(const QByteArray& data, QTextDocument& document) {
    if (data.size() > maxRichTextBytes)
        return {QStringLiteral("The text is larger than %1 MB.").arg(maxRichTextBytes >> 20), {}};
    if (!data.startsWith("{\\rtf")) {
        // Each line becomes a block, as each paragraph of rich text does; LF, CR LF and CR end one.
        const qsizetype lineBreaks = data.count('\n') + data.count('\r') - data.count("\r\n");
        if (lineBreaks >= RtfParser::maxParagraphs)
            return {RtfParser::tooManyParagraphs(), {}};
        document.setPlainText(decodeText(data));
        return {};
    }
    RtfParser parser(data);
    if (!parser.parse())
        return {parser.error(), parser.warnings()};
    fillDocument(parser.takeContent(), document);
    return {{}, parser.warnings()};
}

RtfReadResult readRichTextFile(const QString& path, QTextDocument& document) {
    const FileContent file = readFileBounded(path, maxRichTextBytes);
    if (!file.status.ok())
        return {file.status.error, {}};
    RtfReadResult result = readRtf(file.bytes, document);
    if (!result.ok())
        result.error = QStringLiteral("Cannot read file \"%1\". %2")
                           .arg(QDir::toNativeSeparators(path), result.error);
    return result;
}

} // namespace orvella
