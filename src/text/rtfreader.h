#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextDocument>

namespace orvella {

// Rich text larger than this is refused: text documents are small, and the limit bounds the
// memory a hostile file can take (pictures are skipped, but the whole file is read first).
inline constexpr qint64 maxRichTextBytes = 32 * 1024 * 1024;

// Outcome of reading rich text: a message for the operator when nothing could be read (the
// document is then left as it was), and notes on what was read but not quite as written.
struct RtfReadResult {
    QString error;
    QStringList warnings;
    bool ok() const { return error.isEmpty(); }
};

// Replaces the document's content with the rich text in data: text, paragraphs, fonts, sizes,
// colours, bold, italic, underline, strike-out, alignment and bullets. Data that does not start
// with "{\rtf" is plain text (UTF-8, else Windows-1252).
RtfReadResult readRtf(const QByteArray& data, QTextDocument& document);

// Reads the file (at most maxRichTextBytes) and then as readRtf; errors name the file.
RtfReadResult readRichTextFile(const QString& path, QTextDocument& document);

} // namespace orvella
