#pragma once

#include "text/codepagedecoder.h"
#include "text/rtfcontent.h"
#include "text/rtflisttable.h"
#include "text/rtfscript.h"
#include "text/rtftokenizer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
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
    // Some two thousand pages; each paragraph (and each table cell) becomes a block, which costs
    // time and memory far beyond its few bytes of input.
    static constexpr int maxParagraphs = 100000;
    // Runs of text in one format; each becomes a fragment of the document, as costly as a block.
    static constexpr int maxRuns = 200000;
    // Word's own limit for the columns of a table.
    static constexpr int maxTableColumns = 63;

    explicit RtfParser(QByteArrayView data) : m_tokens(data) {}

    // The error for text with more than maxParagraphs paragraphs.
    static QString tooManyParagraphs();
    // The error for text whose written form would pass maxRichTextBytes.
    static QString tooLargeToWrite();

    // Reads the whole input; false when it cannot be read at all, with the reason in error().
    bool parse();

    const QString& error() const { return m_error; }
    const QStringList& warnings() const { return m_warnings; }
    RtfContent takeContent() { return std::move(m_content); }

    // One formatting word, as the reader knows it: what it does and its built-in value.
    struct WordAction {
        int action = 0;
        int value = 0;
        bool hasParameter = false;
        int parameter = 0;
    };

private:
    enum class Destination {
        Text,
        FontTable,
        ColorTable,
        StyleSheet,
        StyleEntry,
        Numbering,     // the older \pn form of a list paragraph
        NumberingText, // the text before or after its number
        ListTable,
        ListLevelText,
        ListOverrideTable,
        FieldInstruction,
        Ignored,
    };
    enum class Slot { None, Latin, Asian, Complex }; // which script \f, \af, \ab... describe
    // Formatting of Asian or complex-script text where it differs from the run's own.
    struct ScriptProps {
        int font = -1;
        int halfPoints = 0;
        int bold = -1; // -1: as the run's own
        int italic = -1;
    };
    struct ParagraphProps {
        Qt::Alignment alignment = Qt::AlignLeft;
        bool inTable = false;
        int leftIndentTwips = 0;
        int listOverride = 0; // \lsN
        int listLevel = 0;    // \ilvlN
        bool numberingBullet = false;
        bool numberingBody = false;
        RtfListFormat numbering; // from \pn
    };
    struct State {
        Destination destination = Destination::Text;
        Destination unicodeDestination = Destination::Text; // where \ud inside \upr goes
        RtfCharProps chars;
        ScriptProps asian;
        ScriptProps complex;
        Slot slot = Slot::None;
        ParagraphProps paragraph;
        int unicodeSkip = 1;
        int field = -1;          // the field whose group this is, -1 outside fields
        bool opensField = false; // this group is the field's own
        bool listLevel = false;  // this group describes a level of a list
        bool list = false;       // ... a list
        bool listOverride = false;
        bool numberingText = false;
        bool numberingTextBefore = false;
    };
    struct Style {
        QList<WordAction> words;
        int basedOn = -1;
    };
    struct Field {
        QString instruction;
        bool hasResult = false;
    };

    bool openGroup();
    // False when the root group closed. Skipped: the group was streamed past unread.
    bool closeGroup(bool skipped);
    void controlWord(const RtfTokenizer::Token& token);
    void destinationWord(const RtfTokenizer::Token& token);
    void apply(const WordAction& word);
    void applyStyle(const QHash<int, Style>& styles, int number, int depth);
    void controlSymbol(char symbol);
    void unicodeCharacter(int parameter);
    void appendCharacter(char16_t character);
    void appendByte(unsigned char byte);
    void flushBytes();
    void appendText(const QString& text);
    void appendToParagraph(const QString& text);
    void appendRun(const RtfCharProps& props, QStringView text);
    RtfCharProps scriptProps(RtfCharacterClass characterClass) const;
    void fontTableText(const QString& text);
    void colorTableText(const QString& text);
    void endFontEntry();
    void paragraphPropertiesChanged();
    // Cell: the paragraph ends a table cell.
    void endParagraph(bool cell = false);
    void endCell();
    void endRow();
    void closeTable();
    void countWritten(qint64 bytes);
    void countFont(int font);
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
    // The paragraph properties in force where the current paragraph's text was written, which a
    // closing group may have undone before its \par.
    ParagraphProps m_paragraphProps;
    bool m_paragraphPropsSet = false;
    // The script of the paragraph's last letter, for the spaces and digits after it.
    RtfCharacterClass m_lastClass = RtfCharacterClass::Neutral;
    QHash<int, Style> m_paragraphStyles;
    QHash<int, Style> m_characterStyles;
    Style m_styleEntry;
    int m_styleEntryNumber = 0;
    bool m_styleEntryIsCharacter = false;
    RtfListTable m_lists;
    QString m_destinationText; // level text or numbering text being read
    QList<Field> m_fields;
    int m_footnotes = 0;
    int m_table = -1; // the table being read, -1 outside tables
    int m_row = 0;
    int m_cell = 0;
    bool m_cellOpen = false;     // a paragraph of the current cell ended, the cell has not
    QList<int> m_cellBoundaries; // \cellx of the current row, in twips
    qint64 m_tableCells = 0;
    qint64 m_writtenBytes = 0; // the most the writer takes for what was read
    QSet<int> m_usedFonts;
    QString m_error;
    QStringList m_warnings;
    QSet<QString> m_warned;
};

} // namespace orvella
