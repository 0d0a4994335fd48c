#pragma once

#include "base/result.h"
#include "text/rtfsize.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextDocument>

namespace orvella {

// Notes on what was read but not quite as written.
using RtfWarnings = QStringList;

// Replaces the document's content with the rich text in data: text, paragraphs, fonts, sizes,
// colours, bold, italic, underline, strike-out, alignment, style sheets, lists and tables. Data
// that does not start with "{\rtf" is plain text (UTF-8, else Windows-1252). Text that the
// writer could not write within maxRichTextBytes is refused. When nothing could be read, the
// document is left as it was.
Result<RtfWarnings> readRtf(const QByteArray& data, QTextDocument& document);

// Reads the file (at most maxRichTextBytes) and then as readRtf; errors name the file.
Result<RtfWarnings> readRichTextFile(const QString& path, QTextDocument& document);

} // namespace orvella
