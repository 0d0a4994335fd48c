#pragma once

#include "text/rtfsize.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextDocument>

namespace orvella {

// Outcome of reading rich text: a message for the operator when nothing could be read (the
// document is then left as it was), and notes on what was read but not quite as written.
struct RtfReadResult {
    QString error;
    QStringList warnings;
    bool ok() const { return error.isEmpty(); }
};

// Replaces the document's content with the rich text in data: text, paragraphs, fonts, sizes,
// colours, bold, italic, underline, strike-out, alignment, style sheets, lists and tables. Data
// that does not start with "{\rtf" is plain text (UTF-8, else Windows-1252). Text that the
// writer could not write within maxRichTextBytes is refused.
RtfReadResult readRtf(const QByteArray& data, QTextDocument& document);

// Reads the file (at most maxRichTextBytes) and then as readRtf; errors name the file.
RtfReadResult readRichTextFile(const QString& path, QTextDocument& document);

} // namespace orvella
