#pragma once

#include <QStringView>
#include <QtGlobal>

namespace orvella {

// Rich text larger than this is refused: text documents are small, and the limit bounds the
// memory a hostile file can take (pictures are skipped, but the whole file is read first).
inline constexpr qint64 maxRichTextBytes = 32 * 1024 * 1024;

// The most bytes the writer takes for each piece of a document. The reader adds them up for what
// it reads and refuses text whose written form could pass maxRichTextBytes, so that whatever was
// opened can be saved and opened again.
struct RtfWrittenBytes {
    static constexpr qint64 header = 512;
    static constexpr qint64 perFont = 64; // besides its name
    static constexpr qint64 perColor = 40;
    static constexpr qint64 perParagraph = 160; // besides the text around a list number
    static constexpr qint64 perPlainLine = 64;  // a paragraph of plain text, with its one run
    static constexpr qint64 perRun = 120;
    static constexpr qint64 perTableRow = 32;
    static constexpr qint64 perTableCell = 16;

    // One UTF-16 unit as the writer writes it: ASCII as it is, a few characters as control
    // symbols or words, the rest as \uN with a one-byte fallback (or a \'hh of the code page).
    static qint64 character(char16_t c);
    static qint64 text(QStringView text);
};

} // namespace orvella
