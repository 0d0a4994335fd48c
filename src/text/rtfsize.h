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
    // Text in no font of the font table is written in the document's default font; its name is
    // one of the system's, which are short.
    static constexpr qint64 defaultFontName = 64;
    static constexpr qint64 perColor = 40;
    static constexpr qint64 perParagraph = 80;
    static constexpr qint64 perListItem = 160; // besides the text around its number, twice
    static constexpr qint64 perRun = 120;
    static constexpr qint64 perTableRow = 32;
    static constexpr qint64 perTableCell = 16;

    // One UTF-16 unit as the writer writes it: ASCII as it is, a few characters as control
    // symbols or words, the rest as \uN with a one-byte fallback (or a \'hh of the code page).
    static qint64 character(char16_t c);
    static qint64 text(QStringView text);
};

} // namespace orvella
