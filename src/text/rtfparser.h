#pragma once

#include "text/codepagedecoder.h"
#include "text/rtfcontent.h"
#include "text/rtftokenizer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace orvella {

// Reads rich text into RtfContent in one pass over the tokens, with the group states on an
// explicit stack (so deep nesting cannot overflow the call stack) and skipped destinations
// streamed past without keeping their content.
class RtfParser {
public:
    // Real documents nest a few dozen groups; the stack holds one state per level.
    static constexpr int maxGroupDepth = 1000;
    // Some two thousand pages; each paragraph becomes a block, which costs time and memory far
    // beyond its few bytes of input.
    static constexpr int maxParagraphs = 100000;
    // Runs of text in one format; each becomes a fragment of the document, as costly as a block.
    static constexpr int maxRuns = 200000;

    explicit RtfParser(QByteArrayView data) : m_tokens(data) {}

    // The error for text with more than maxParagraphs paragraphs.
    static QString tooManyParagraphs();

    // Reads the whole input; false when it cannot be read at all, with the reason in error().
    bool parse();

    const QString& error() const { return m_error; }
    const QStringList& warnings() const { return m_warnings; }
    RtfContent takeContent() { return std::move(m_content); }

private:
    enum class Destination { Text, FontTable, ColorTable, Numbering, Ignored };
    struct State {
        Destination destination = Destination::Text;
        Destination unicodeDestination = Destination::Text; // where \ud inside \upr goes
        RtfCharProps chars;
        RtfParagraphProps paragraph;
        int unicodeSkip = 1;
    };

    bool openGroup();
    // False when the root group closed. Skipped: the group was streamed past unread.
    bool closeGroup(bool skipped);
    void controlWord(const RtfTokenizer::Token& token);
    void destinationWord(const RtfTokenizer::Token& token);
    void controlSymbol(char symbol);
    void unicodeCharacter(int parameter);
    void appendCharacter(char16_t character);
    void appendByte(unsigned char byte);
    void flushBytes();
    void appendText(const QString& text);
    void appendToParagraph(const QString& text);
    void fontTableText(const QString& text);
    void colorTableText(const QString& text);
    void endFontEntry();
    void endParagraph();
    void finish();
    int currentCodePage();
    void warn(const QString& message);

    State& state() { return m_stack.last(); }

    RtfTokenizer m_tokens;
    CodePageDecoder m_decoder;
    QList<State> m_stack;
    RtfContent m_content;
    RtfParagraph m_paragraph;
    QByteArray m_pendingBytes;
    int m_documentCodePage = 1252;
    int m_runCount = 0;
    int m_skipNesting = -1;   // >= 0 while streaming past a skipped destination
    int m_fallbackToSkip = 0; // characters after \uN that stand in for it
    bool m_ignorableNext = false;
    char16_t m_highSurrogate = 0;
    RtfFont m_fontEntry;
    int m_fontEntryNumber = -1;
    int m_colorComponents[3] = {0, 0, 0};
    bool m_colorGiven = false;
    QString m_error;
    QStringList m_warnings;
};

} // namespace orvella
