/*
 * Turns the tokens of an RTF text into RtfContent: paragraphs of formatted runs, a font table, a
 * colour table, tables and list formats. parse() pulls tokens, pushes a copy of the current State
 * on each opening brace and pops it on each closing one, so formatting and the current destination
 * last to the end of their group. Control words are found in words() and carried out by apply();
 * text bytes are buffered and decoded with the code page in force at the next flush, then routed
 * by the destination to the paragraph, the font or colour table, list texts or field instructions.
 * Hard limits (nesting depth, paragraphs, runs, the estimated size when written back) set m_error
 * and stop parsing; warnings are kept once each.
 */
#include "text/rtfparser.h"

#include "text/rtfscript.h"
#include "text/rtfsize.h"

#include <QHash>
#include <algorithm>
#include <tuple>
#include <utility>

namespace orvella {

namespace {

// The action of each known control word; controlWord() stores it as an int in a WordAction and
// apply() casts it back.
enum class Word {
    Skip, // a destination whose content is never shown
    FontTable,
    ColorTable,
    StyleSheet,
    Numbering,
    NumberingKind,  // \pnlvlblt, \pnlvlbody: bullets or numbers
    NumberingStyle, // \pndec, \pnucrm, ...
    NumberingStart,
    NumberingTextBefore,
    NumberingTextAfter,
    UnicodePair,
    UnicodeInPair,
    ParagraphEnd,
    Character, // a word that stands for one character
    Unicode,
    UnicodeSkip,
    DocumentCodePage,
    FixedCodePage, // \mac, \pc, \pca: the code page is the word's value
    DefaultFont,
    Font,
    FontCharset,
    FontCodePage,
    // Red, Green and Blue must stay adjacent and in this order: apply() indexes the colour
    // components by a word's distance from Red.
    Red,
    Green,
    Blue,
    Plain,
    Bold,
    Italic,
    Strike,
    Underline,
    UnderlineNone,
    Hidden,
    FontSize,
    Color,
    ScriptSlot, // \loch, \hich, \dbch, \rtlch, \ltrch
    AssociatedFont,
    AssociatedBold,
    AssociatedItalic,
    AssociatedSize,
    ParagraphDefault,
    Alignment,
    LeftIndent,
    ParagraphStyle,
    CharacterStyle,
    OtherStyle, // section and table styles, which are not applied
    BasedOn,
    WordList,      // \lsN
    WordListLevel, // \ilvlN
    ListTable,
    List,
    ListLevel,
    LevelNumberFormat,
    LevelStart,
    LevelText,
    ListId,
    ListOverrideTable,
    ListOverride,
    Field,
    FieldInstruction,
    FieldResult,
    FootnoteNumber,
    InTable,
    RowDefaults,
    CellBoundary,
    Cell,
    Row,
};

// One entry of the word table; value is 0 for words that carry no meaning of their own beyond
// their action.
struct WordInfo {
    Word word;
    int value = 0; // the character, code page, alignment or list kind the word stands for
};

// Built once, on the first call, as a function-local static. Lookups are by the exact word without
// its parameter; words missing here are ignored by controlWord() and skip their group after \*.
const QHash<QByteArray, WordInfo>& words() {
    static const QHash<QByteArray, WordInfo> table = [] {
        QHash<QByteArray, WordInfo> t;
        // Groups started by these words are skipped whole: apply() sets m_skipNesting for
        // Word::Skip.
        for (const char* skipped : {"info",
                                    "pict",
                                    "object",
                                    "nonshppict",
                                    "shp",
                                    "header",
                                    "headerl",
                                    "headerr",
                                    "headerf",
                                    "footer",
                                    "footerl",
                                    "footerr",
                                    "footerf",
                                    "footnote",
                                    "pntext",
                                    "listtext",
                                    "xe",
                                    "tc",
                                    "txe",
                                    "ftnsep",
                                    "ftnsepc",
                                    "ftncn",
                                    "aftnsep",
                                    "aftnsepc",
                                    "aftncn",
                                    "annotation",
                                    "template",
                                    "revtbl",
                                    "rsidtbl",
                                    "filetbl",
                                    "bkmkstart",
                                    "bkmkend",
                                    "themedata",
                                    "datastore",
                                    "latentstyles",
                                    "generator",
                                    "xmlnstbl",
                                    "mmathPr",
                                    "pgdsctbl",
                                    "levelnumbers",
                                    "listname",
                                    "nonesttables",
                                    "colorschememapping"})
            t.insert(skipped, {Word::Skip});
        // \line maps to the line separator so it breaks the line inside the block; \nestcell
        // becomes a tab like \tab.
        const std::pair<const char*, int> characters[] = {
            {"tab", u'\t'},      {"nestcell", u'\t'}, {"line", 0x2028},      {"emdash", 0x2014},
            {"endash", 0x2013},  {"emspace", 0x2003}, {"enspace", 0x2002},   {"qmspace", 0x2005},
            {"lquote", 0x2018},  {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
            {"bullet", 0x2022},  {"zwj", 0x200D},     {"zwnj", 0x200C},      {"ltrmark", 0x200E},
            {"rtlmark", 0x200F},
        };
        for (const auto& [name, character] : characters)
            t.insert(name, {Word::Character, character});
        // \sect and \page end a paragraph as \par does.
        const std::pair<const char*, Word> others[] = {
            {"fonttbl", Word::FontTable},
            {"colortbl", Word::ColorTable},
            {"stylesheet", Word::StyleSheet},
            {"pn", Word::Numbering},
            {"pnstart", Word::NumberingStart},
            {"pntxtb", Word::NumberingTextBefore},
            {"pntxta", Word::NumberingTextAfter},
            {"upr", Word::UnicodePair},
            {"ud", Word::UnicodeInPair},
            {"par", Word::ParagraphEnd},
            {"sect", Word::ParagraphEnd},
            {"page", Word::ParagraphEnd},
            {"u", Word::Unicode},
            {"uc", Word::UnicodeSkip},
            {"ansicpg", Word::DocumentCodePage},
            {"deff", Word::DefaultFont},
            {"f", Word::Font},
            {"fcharset", Word::FontCharset},
            {"cpg", Word::FontCodePage},
            {"red", Word::Red},
            {"green", Word::Green},
            {"blue", Word::Blue},
            {"plain", Word::Plain},
            {"b", Word::Bold},
            {"i", Word::Italic},
            {"strike", Word::Strike},
            {"striked", Word::Strike},
            {"ulnone", Word::UnderlineNone},
            {"v", Word::Hidden},
            {"fs", Word::FontSize},
            {"cf", Word::Color},
            {"af", Word::AssociatedFont},
            {"ab", Word::AssociatedBold},
            {"ai", Word::AssociatedItalic},
            {"afs", Word::AssociatedSize},
            {"pard", Word::ParagraphDefault},
            {"li", Word::LeftIndent},
            {"s", Word::ParagraphStyle},
            {"cs", Word::CharacterStyle},
            {"ds", Word::OtherStyle},
            {"ts", Word::OtherStyle},
            {"sbasedon", Word::BasedOn},
            {"ls", Word::WordList},
            {"ilvl", Word::WordListLevel},
            {"listtable", Word::ListTable},
            {"list", Word::List},
            {"listlevel", Word::ListLevel},
            {"levelnfc", Word::LevelNumberFormat},
            {"levelnfcn", Word::LevelNumberFormat},
            {"levelstartat", Word::LevelStart},
            {"leveltext", Word::LevelText},
            {"listid", Word::ListId},
            {"listoverridetable", Word::ListOverrideTable},
            {"listoverride", Word::ListOverride},
            {"field", Word::Field},
            {"fldinst", Word::FieldInstruction},
            {"fldrslt", Word::FieldResult},
            {"chftn", Word::FootnoteNumber},
            {"intbl", Word::InTable},
            {"trowd", Word::RowDefaults},
            {"cellx", Word::CellBoundary},
            {"cell", Word::Cell},
            {"row", Word::Row},
        };
        for (const auto& [name, word] : others)
            t.insert(name, {word});
        // The value is the code page for the fixed code page words, the Qt alignment flag, 0 for
        // bullets and 1 for numbered paragraphs, the QTextListFormat style, or the script slot
        // that apply() casts to Slot.
        const std::tuple<const char*, Word, int> valued[] = {
            {"mac", Word::FixedCodePage, 10000},
            {"pc", Word::FixedCodePage, 437},
            {"pca", Word::FixedCodePage, 850},
            {"ql", Word::Alignment, Qt::AlignLeft},
            {"qc", Word::Alignment, Qt::AlignHCenter},
            {"qr", Word::Alignment, Qt::AlignRight},
            {"qj", Word::Alignment, Qt::AlignJustify},
            {"pnlvlblt", Word::NumberingKind, 0},
            {"pnlvlbody", Word::NumberingKind, 1},
            {"pndec", Word::NumberingStyle, QTextListFormat::ListDecimal},
            {"pnucltr", Word::NumberingStyle, QTextListFormat::ListUpperAlpha},
            {"pnlcltr", Word::NumberingStyle, QTextListFormat::ListLowerAlpha},
            {"pnucrm", Word::NumberingStyle, QTextListFormat::ListUpperRoman},
            {"pnlcrm", Word::NumberingStyle, QTextListFormat::ListLowerRoman},
            {"loch", Word::ScriptSlot, 1},
            {"hich", Word::ScriptSlot, 1},
            {"ltrch", Word::ScriptSlot, 1},
            {"dbch", Word::ScriptSlot, 2},
            {"rtlch", Word::ScriptSlot, 3},
        };
        for (const auto& [name, word, value] : valued)
            t.insert(name, {word, value});
        // Every form of underline: dotted, double, words only, wave, thick, dashed, ...
        for (const char* underline :
             {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth",
              "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw",
              "ulwave"})
            t.insert(underline, {Word::Underline});
        return t;
    }();
    return table;
}

// The words a style is made of: character and paragraph formatting.
bool isFormatting(Word word) {
    // Only these words are recorded in a style-sheet entry, so applying a style never changes
    // destinations or inserts text.
    switch (word) {
    case Word::NumberingKind:
    case Word::Font:
    case Word::Bold:
    case Word::Italic:
    case Word::Strike:
    case Word::Underline:
    case Word::UnderlineNone:
    case Word::Hidden:
    case Word::FontSize:
    case Word::Color:
    case Word::ScriptSlot:
    case Word::AssociatedFont:
    case Word::AssociatedBold:
    case Word::AssociatedItalic:
    case Word::AssociatedSize:
    case Word::Alignment:
    case Word::LeftIndent:
    case Word::WordList:
    case Word::WordListLevel:
        return true;
    default:
        return false;
    }
}

// Words that a \* before them does not make skipped.
bool isKnownDestination(Word word) {
    // Outside this list, any word after \* skips its group, known or not.
    switch (word) {
    case Word::Numbering:
    case Word::UnicodeInPair:
    case Word::ListTable:
    case Word::ListOverrideTable:
    case Word::FieldInstruction:
    case Word::FieldResult:
    case Word::CharacterStyle:
        return true;
    default:
        return false;
    }
}

// A toggle word without parameter, or with any but 0, turns its property on.
bool toggleOn(const RtfParser::WordAction& word) {
    // \b turns bold on, \b0 off and \b2 on as well.
    return !word.hasParameter || word.parameter != 0;
}

// Characters that would make a block of their own in a QTextDocument (line ends, the paragraph
// separator, Qt's frame marks) or are noise; a paragraph ends only at \par and its kin.
bool isDropped(char16_t c) {
    // The tab is kept; all other C0 controls and the two noncharacters are removed before text
    // reaches a run.
    return (c < 0x20 && c != u'\t') || c == 0xFDD0 || c == 0xFDD1;
}

// What the fallback after \uN counts: a character of text, one \'hh or one \bin block. Control
// words in between are read, as LibreOffice does.
bool isFallbackCharacter(const RtfTokenizer::Token& token) {
    // Escaped backslash and braces count as one fallback character each; other control symbols and
    // words do not use up the count.
    switch (token.kind) {
    case RtfTokenizer::Kind::Text:
    case RtfTokenizer::Kind::HexByte:
    case RtfTokenizer::Kind::Binary:
        return true;
    case RtfTokenizer::Kind::ControlSymbol:
        return token.symbol == '\\' || token.symbol == '{' || token.symbol == '}';
    default:
        return false;
    }
}

} // namespace

QString RtfParser::tooManyParagraphs() {
    return QStringLiteral("The text has more than %1 paragraphs.").arg(maxParagraphs);
}

// The shift turns bytes into whole megabytes, rounded down.
QString RtfParser::tooLargeToWrite() {
    return QStringLiteral("The text would take more than %1 MB as rich text.")
        .arg(maxRichTextBytes >> 20);
}

// Runs until the End token or until closing the outermost group ends the text. Returns false only
// when m_error is set; warnings do not fail the parse.
bool RtfParser::parse() {
    for (RtfTokenizer::Token token = m_tokens.next(); token.kind != RtfTokenizer::Kind::End;
         token = m_tokens.next()) {
        using Kind = RtfTokenizer::Kind;
        // While skipping, braces are only counted; the closing brace seen with m_skipNesting at 0
        // belongs to the skipped group, and closeGroup(true) tells it not to end a font entry
        // there.
        if (m_skipNesting >= 0) {
            if (token.kind == Kind::GroupOpen) {
                ++m_skipNesting;
            } else if (token.kind == Kind::GroupClose && m_skipNesting-- == 0) {
                if (!closeGroup(true))
                    return m_error.isEmpty();
            }
            continue;
        }
        if (token.kind == Kind::GroupOpen) {
            if (!openGroup())
                return false;
            continue;
        }
        if (token.kind == Kind::GroupClose) {
            if (!closeGroup(false))
                return m_error.isEmpty();
            continue;
        }
        // Errors set by the previous token stop the loop here, before anything more is appended.
        if (!m_error.isEmpty())
            return false;
        if (m_stack.isEmpty())
            continue; // the caller starts the data with "{\rtf", so this never holds
        if (m_fallbackToSkip > 0 && isFallbackCharacter(token)) {
            --m_fallbackToSkip;
            continue;
        }
        // \* applies only to the token right after it; exchange clears the flag for every other
        // token too.
        const bool ignorable = std::exchange(m_ignorableNext, false);
        switch (token.kind) {
        case Kind::ControlWord:
            if (ignorable)
                destinationWord(token);
            else
                controlWord(token);
            break;
        case Kind::ControlSymbol:
            controlSymbol(token.symbol);
            break;
        case Kind::HexByte:
        case Kind::Text:
            // Escaped and literal bytes go through the same buffer, so a double-byte character
            // split over both forms is decoded whole.
            appendByte(token.byte);
            break;
        case Kind::BadHexByte:
            warn(QStringLiteral("An invalid character escape was ignored."));
            break;
        default:
            break;
        }
    }
    // An unterminated text still yields its last paragraph and closes an open table.
    if (!m_stack.isEmpty()) {
        warn(QStringLiteral("The rich text ends before all its groups are closed."));
        finish();
    }
    return m_error.isEmpty();
}

bool RtfParser::openGroup() {
    // Buffered bytes are decoded before the group's state changes, so they take the code page and
    // formatting in force where they were written.
    flushBytes();
    // A brace ends any pending Unicode fallback and any \*.
    m_fallbackToSkip = 0;
    m_ignorableNext = false;
    if (m_stack.size() >= maxGroupDepth) {
        m_error =
            QStringLiteral("The rich text is nested more than %1 groups deep.").arg(maxGroupDepth);
        return false;
    }
    // The new group starts as a copy of its parent, so it inherits formatting and destination and
    // drops its changes when it closes.
    m_stack.append(m_stack.isEmpty() ? State{} : m_stack.last());
    State& s = state();
    // These flags mark what this group itself opened; cleared so that closeGroup() acts on each
    // once, for the group that set it.
    s.opensField = s.list = s.listLevel = s.listOverride = s.numberingText = false;
    // Each group of the style sheet describes one style.
    if (s.destination == Destination::StyleSheet) {
        s.destination = Destination::StyleEntry;
        // An entry without \s keeps number 0 and so is stored as paragraph style 0.
        m_styleEntry = {};
        m_styleEntryNumber = 0;
        m_styleEntryIsCharacter = false;
    } else if (s.destination == Destination::StyleEntry) {
        // Groups nested inside a style entry are not part of the style.
        s.destination = Destination::Ignored;
    }
    return true;
}

bool RtfParser::closeGroup(bool skipped) {
    flushBytes();
    m_fallbackToSkip = 0;
    m_ignorableNext = false;
    m_skipNesting = -1;
    // A closing brace before any group opened is ignored.
    if (m_stack.isEmpty())
        return true;
    // A font entry may lack its ";" but not its closing brace; the skipped groups inside an
    // entry ({\*\panose ...}, {\*\falt ...}) do not end it.
    if (state().destination == Destination::FontTable && !skipped)
        endFontEntry();
    // The outermost group closing ends the text; returning false stops parse().
    if (m_stack.size() == 1) {
        finish();
        m_stack.clear();
        if (m_tokens.restHasContent())
            warn(QStringLiteral("Text after the end of the rich text was ignored."));
        return false;
    }
    // closed is the group just ended; state() is now its parent.
    const State closed = m_stack.takeLast();
    // The entry is stored only with a number of 0 or more; \ds and \ts set -1, so section and
    // table styles are dropped. Character styles and paragraph styles go to separate tables.
    if (closed.destination == Destination::StyleEntry &&
        state().destination != closed.destination && m_styleEntryNumber >= 0)
        (m_styleEntryIsCharacter ? m_characterStyles : m_paragraphStyles)
            .insert(m_styleEntryNumber, std::exchange(m_styleEntry, {}));
    if (closed.destination == Destination::ListLevelText)
        m_lists.setLevelText(m_destinationText);
    // Levels end before the list that holds them, matching how the groups nest.
    if (closed.listLevel)
        m_lists.endLevel();
    if (closed.list)
        m_lists.endList();
    if (closed.listOverride)
        m_lists.endOverride();
    // The text of \pntxtb or \pntxta becomes the prefix or the suffix of the enclosing numbering,
    // which is why it is written to the parent state.
    if (closed.numberingText) {
        (closed.numberingTextBefore ? state().paragraph.numbering.prefix
                                    : state().paragraph.numbering.suffix) = m_destinationText;
    }
    // A numbering description inside its own group describes the paragraph around it.
    if (closed.destination == Destination::Numbering &&
        state().destination != Destination::Numbering) {
        ParagraphProps& paragraph = state().paragraph;
        paragraph.numberingBullet = closed.paragraph.numberingBullet;
        paragraph.numberingBody = closed.paragraph.numberingBody;
        paragraph.numbering = closed.paragraph.numbering;
        paragraphPropertiesChanged();
    }
    if (closed.opensField && !m_fields.isEmpty()) {
        // A placeholder of a letter template: MACROBUTTON, the macro's name, then the text shown.
        const Field field = m_fields.takeLast();
        const QStringList words = field.instruction.split(u' ', Qt::SkipEmptyParts);
        // Only a field without a result shows this text: for "MACROBUTTON NoMacro [Click here]"
        // the words after the macro name give "[Click here]".
        if (!field.hasResult && words.size() > 2 &&
            words.first().compare(u"MACROBUTTON", Qt::CaseInsensitive) == 0)
            appendText(words.mid(2).join(u' '));
    }
    return true;
}

// Handles the word after \*.
void RtfParser::destinationWord(const RtfTokenizer::Token& token) {
    const auto found =
        words().constFind(QByteArray::fromRawData(token.word.data(), token.word.size()));
    if (found != words().constEnd() && isKnownDestination(found->word))
        controlWord(token);
    else
        m_skipNesting = 0;
}

void RtfParser::controlWord(const RtfTokenizer::Token& token) {
    const auto found =
        words().constFind(QByteArray::fromRawData(token.word.data(), token.word.size()));
    if (found == words().constEnd())
        return;
    // The word's own value and the token's parameter travel together, so style entries can store
    // the action and replay it later.
    apply({static_cast<int>(found->word), found->value, token.hasParameter, token.parameter});
}

// Applies the style's base first and then its own words, so its own words win.
void RtfParser::applyStyle(const QHash<int, Style>& styles, int number, int depth) {
    const auto style = styles.constFind(number);
    if (style == styles.constEnd())
        return;
    // A style based on another carries the other's formatting first; a chain is cut short, so
    // styles based on each other cannot loop.
    if (style->basedOn >= 0 && style->basedOn != number && depth < 8)
        applyStyle(styles, style->basedOn, depth + 1);
    for (const WordAction& word : style->words)
        apply(word);
}

void RtfParser::apply(const WordAction& action) {
    const Word word = static_cast<Word>(action.action);
    const bool hasValue = action.hasParameter;
    const int value = action.parameter;
    // Text read before this word is flushed with the formatting it was written in.
    flushBytes();
    State& s = state();
    // Inside a style sheet entry nothing takes effect; only the style number, its base and its
    // formatting words are recorded, at most 32 words.
    if (s.destination == Destination::StyleEntry) {
        // A style's own words are kept for the paragraphs and runs that name it.
        if (word == Word::ParagraphStyle || word == Word::CharacterStyle) {
            m_styleEntryNumber = value;
            m_styleEntryIsCharacter = word == Word::CharacterStyle;
        } else if (word == Word::OtherStyle) {
            m_styleEntryNumber = -1;
        } else if (word == Word::BasedOn) {
            m_styleEntry.basedOn = value;
        } else if (isFormatting(word) && m_styleEntry.words.size() < 32) {
            m_styleEntry.words.append(action);
        }
        return;
    }
    RtfCharProps& chars = s.chars;
    // The set that associated properties change when the slot is not Latin: Asian text for \dbch,
    // the complex-script set for any other slot.
    ScriptProps* script = s.slot == Slot::Asian ? &s.asian : &s.complex;
    switch (word) {
    case Word::Skip:
        m_skipNesting = 0;
        break;
    case Word::FontTable:
        s.destination = Destination::FontTable;
        // Text before the first \f of the font table is not stored as a font.
        m_fontEntryNumber = -1;
        break;
    case Word::ColorTable:
        s.destination = Destination::ColorTable;
        break;
    case Word::StyleSheet:
        s.destination = Destination::StyleSheet;
        break;
    case Word::Numbering:
        s.destination = Destination::Numbering;
        break;
    case Word::NumberingKind:
        // Value 0 comes from \pnlvlblt and 1 from \pnlvlbody; both flags are set so one replaces
        // the other.
        s.paragraph.numberingBullet = action.value == 0;
        s.paragraph.numberingBody = action.value == 1;
        paragraphPropertiesChanged();
        break;
    case Word::NumberingStyle:
        s.paragraph.numbering.style = static_cast<QTextListFormat::Style>(action.value);
        break;
    case Word::NumberingStart:
        // A negative start is raised to 0.
        s.paragraph.numbering.start = std::max(value, 0);
        break;
    case Word::NumberingTextBefore:
    case Word::NumberingTextAfter:
        // \pntxtb and \pntxta mean something only inside \pn; anywhere else their group is
        // skipped.
        if (s.destination == Destination::Numbering) {
            s.destination = Destination::NumberingText;
            s.numberingText = true;
            s.numberingTextBefore = word == Word::NumberingTextBefore;
            m_destinationText.clear();
        } else {
            m_skipNesting = 0;
        }
        break;
    case Word::UnicodePair:
        s.unicodeDestination = s.destination;
        s.destination = Destination::Ignored;
        break;
    case Word::UnicodeInPair:
        s.destination = s.unicodeDestination;
        break;
    case Word::ParagraphEnd:
        // \par ends a paragraph only in body text; in tables and descriptions it is ignored.
        if (s.destination == Destination::Text)
            endParagraph();
        break;
    case Word::Character:
        appendCharacter(static_cast<char16_t>(action.value));
        break;
    case Word::Unicode:
        if (hasValue)
            unicodeCharacter(value);
        break;
    case Word::UnicodeSkip:
        // A count beyond a few characters is not a fallback but hostile input.
        s.unicodeSkip = std::clamp(value, 0, 8);
        break;
    case Word::DocumentCodePage:
        m_documentCodePage = value;
        break;
    case Word::FixedCodePage:
        m_documentCodePage = action.value;
        break;
    case Word::DefaultFont:
        m_content.defaultFont = value;
        break;
    case Word::Font:
        // Each \f in the font table starts a new entry and ends the previous one, which may lack
        // its ";".
        if (s.destination == Destination::FontTable) {
            endFontEntry();
            m_fontEntryNumber = value;
        } else if (s.slot == Slot::Asian) {
            s.asian.font = value;
        } else {
            chars.font = value;
        }
        break;
    case Word::FontCharset:
        if (s.destination == Destination::FontTable)
            m_fontEntry.codePage = codePageForCharset(value);
        break;
    case Word::FontCodePage:
        if (s.destination == Destination::FontTable && value > 0)
            m_fontEntry.codePage = value;
        break;
    case Word::Red:
    case Word::Green:
    case Word::Blue:
        // Values are clamped to 0..255; m_colorGiven marks that this entry is a colour and not the
        // automatic one.
        m_colorComponents[static_cast<int>(word) - static_cast<int>(Word::Red)] =
            std::clamp(value, 0, 255);
        m_colorGiven = true;
        break;
    case Word::Plain:
        // \plain resets character formatting and both script sets, and clears the slot.
        chars = {};
        s.asian = {};
        s.complex = {};
        s.slot = Slot::None;
        break;
    case Word::Bold:
        chars.bold = toggleOn(action);
        break;
    case Word::Italic:
        chars.italic = toggleOn(action);
        break;
    case Word::Strike:
        chars.strike = toggleOn(action);
        break;
    case Word::Underline:
        chars.underline = toggleOn(action);
        break;
    case Word::UnderlineNone:
        chars.underline = false;
        break;
    case Word::Hidden:
        chars.hidden = toggleOn(action);
        break;
    case Word::FontSize:
        // Word's own range is 1 to 1638 points; \fs0 and no value mean the default.
        chars.halfPoints = hasValue && value > 0 ? std::min(value, 3276) : 24;
        break;
    case Word::Color:
        // Negative colour indexes become 0.
        chars.color = std::max(value, 0);
        break;
    case Word::ScriptSlot:
        s.slot = static_cast<Slot>(action.value);
        break;
    // Associated properties belong to the script that \loch, \hich, \dbch or \rtlch named
    // before them: those of Latin text are the run's own, the others apply to Asian or to
    // right-to-left and other complex-script text only.
    case Word::AssociatedFont:
        if (s.slot == Slot::Latin)
            chars.font = value;
        else
            script->font = value;
        break;
    case Word::AssociatedBold:
        if (s.slot == Slot::Latin)
            chars.bold = toggleOn(action);
        else
            script->bold = toggleOn(action);
        break;
    case Word::AssociatedItalic:
        if (s.slot == Slot::Latin)
            chars.italic = toggleOn(action);
        else
            script->italic = toggleOn(action);
        break;
    case Word::AssociatedSize: {
        // 3276 half points is 1638 points; \afs0 or no value gives the default 12 points.
        const int halfPoints = hasValue && value > 0 ? std::min(value, 3276) : 24;
        if (s.slot == Slot::Latin)
            chars.halfPoints = halfPoints;
        else
            script->halfPoints = halfPoints;
        break;
    }
    case Word::ParagraphDefault:
        // \pard also clears the list and table flags, so a paragraph after it is outside both
        // until they are named again.
        s.paragraph = {};
        paragraphPropertiesChanged();
        break;
    case Word::Alignment:
        s.paragraph.alignment = Qt::Alignment(action.value);
        paragraphPropertiesChanged();
        break;
    case Word::LeftIndent:
        s.paragraph.leftIndentTwips = value;
        paragraphPropertiesChanged();
        break;
    case Word::ParagraphStyle:
        // Styles take effect only in body text, where their replayed words set the current state.
        if (s.destination == Destination::Text)
            applyStyle(m_paragraphStyles, value, 0);
        break;
    case Word::CharacterStyle:
        if (s.destination == Destination::Text)
            applyStyle(m_characterStyles, value, 0);
        break;
    case Word::OtherStyle:
    case Word::BasedOn:
        break;
    case Word::WordList:
        // In the override table \lsN numbers the override; in text it names the override a
        // paragraph uses.
        if (s.destination == Destination::ListOverrideTable) {
            m_lists.setOverrideNumber(value);
        } else {
            s.paragraph.listOverride = value;
            paragraphPropertiesChanged();
        }
        break;
    case Word::WordListLevel:
        s.paragraph.listLevel = value;
        paragraphPropertiesChanged();
        break;
    case Word::ListTable:
        s.destination = Destination::ListTable;
        break;
    case Word::List:
        if (s.destination == Destination::ListTable) {
            s.list = true;
            m_lists.beginList();
        }
        break;
    case Word::ListLevel:
        if (s.destination == Destination::ListTable) {
            s.listLevel = true;
            m_lists.beginLevel();
        }
        break;
    case Word::LevelNumberFormat:
        if (s.destination == Destination::ListTable)
            m_lists.setLevelNumberFormat(value);
        break;
    case Word::LevelStart:
        if (s.destination == Destination::ListTable)
            m_lists.setLevelStart(value);
        break;
    case Word::LevelText:
        if (s.destination == Destination::ListTable) {
            // The text that follows until the group closes is gathered in m_destinationText and
            // handed to the list table by closeGroup().
            s.destination = Destination::ListLevelText;
            m_destinationText.clear();
        }
        break;
    case Word::ListId:
        // \listid names the list an override points to inside the override table, and the list
        // itself inside the list table.
        if (s.destination == Destination::ListOverrideTable)
            m_lists.setOverrideListId(value);
        else if (s.destination == Destination::ListTable)
            m_lists.setListId(value);
        break;
    case Word::ListOverrideTable:
        s.destination = Destination::ListOverrideTable;
        break;
    case Word::ListOverride:
        if (s.destination == Destination::ListOverrideTable) {
            s.listOverride = true;
            m_lists.beginOverride();
        }
        break;
    case Word::Field:
        // The field's index is kept in the state, so nested instruction and result groups inherit
        // it and find their field.
        if (s.destination == Destination::Text) {
            s.opensField = true;
            s.field = static_cast<int>(m_fields.size());
            m_fields.append(Field{});
        }
        break;
    case Word::FieldInstruction:
        // An instruction outside any field is ignored.
        s.destination = s.field >= 0 ? Destination::FieldInstruction : Destination::Ignored;
        break;
    case Word::FieldResult:
        // A field's result is shown as ordinary text.
        s.destination = Destination::Text;
        break;
    case Word::FootnoteNumber:
        // Footnote marks are numbered in the order read: the first \chftn shows "1".
        appendText(QString::number(++m_footnotes));
        break;
    case Word::InTable:
        s.paragraph.inTable = true;
        paragraphPropertiesChanged();
        break;
    case Word::RowDefaults:
        // \trowd starts a new row definition, so boundaries of the row before are dropped.
        m_cellBoundaries.clear();
        break;
    case Word::CellBoundary:
        // At most maxTableColumns boundaries are kept; more would not match the row's cell count
        // in endRow().
        if (m_cellBoundaries.size() < maxTableColumns)
            m_cellBoundaries.append(value);
        break;
    case Word::Cell:
        if (s.destination == Destination::Text)
            endCell();
        break;
    case Word::Row:
        if (s.destination == Destination::Text) {
            // Text between the last \cell and \row is one more cell.
            if (!m_paragraph.runs.isEmpty())
                endCell();
            endRow();
        }
        break;
    }
}

void RtfParser::controlSymbol(char symbol) {
    // The escaped backslash and braces go into the byte buffer so they join the surrounding bytes
    // in one decode.
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        appendByte(static_cast<unsigned char>(symbol));
        break;
    case '~':
        appendCharacter(0x00A0); // no-break space
        break;
    case '-':
        appendCharacter(0x00AD); // optional hyphen
        break;
    case '_':
        appendCharacter(0x2011); // no-break hyphen
        break;
    case '*':
        // The next control word is read by destinationWord() instead of controlWord().
        m_ignorableNext = true;
        break;
    default:
        break;
    }
}

void RtfParser::unicodeCharacter(int parameter) {
    // Bytes before the character come first in the text.
    flushBytes();
    // The value is a signed 16-bit number; larger values wrap the same way.
    const auto unit = static_cast<char16_t>(parameter & 0xFFFF);
    // Cleared here so that appendText() does not see the held surrogate and add a second
    // replacement character.
    const char16_t high = std::exchange(m_highSurrogate, 0);
    if (QChar::isHighSurrogate(unit)) {
        if (high != 0)
            appendCharacter(QChar::ReplacementCharacter);
        m_highSurrogate = unit;
    } else if (QChar::isLowSurrogate(unit)) {
        if (high != 0)
            appendText(QString(QChar(high)) + QChar(unit));
        else
            appendCharacter(QChar::ReplacementCharacter);
    } else {
        if (high != 0)
            appendCharacter(QChar::ReplacementCharacter);
        appendCharacter(unit);
    }
    m_fallbackToSkip = state().unicodeSkip;
}

void RtfParser::appendCharacter(char16_t character) {
    // Buffered bytes were written before this character, so they go first.
    flushBytes();
    appendText(QString(QChar(character)));
}

void RtfParser::appendByte(unsigned char byte) {
    m_pendingBytes.append(static_cast<char>(byte));
}

// Bytes are decoded together, because a double-byte code page splits a character over two.
void RtfParser::flushBytes() {
    if (m_pendingBytes.isEmpty())
        return;
    const QByteArray bytes = std::exchange(m_pendingBytes, {});
    // The code page is looked up at flush time, which is why every state change flushes first.
    appendText(m_decoder.decode(currentCodePage(), bytes));
}

void RtfParser::appendText(const QString& text) {
    // A high surrogate from \uN that no low one followed.
    if (m_highSurrogate != 0) {
        m_highSurrogate = 0;
        appendCharacter(QChar::ReplacementCharacter);
    }
    // Short texts of table entries and list descriptions; anything longer is not real.
    constexpr qsizetype maxEntryText = 256;
    switch (state().destination) {
    case Destination::Text:
        appendToParagraph(text);
        break;
    case Destination::FontTable:
        fontTableText(text);
        break;
    case Destination::ColorTable:
        colorTableText(text);
        break;
    case Destination::ListLevelText:
    case Destination::NumberingText:
        // Capped at 256 characters in total; once full, left() takes nothing more.
        m_destinationText.append(text.left(maxEntryText - m_destinationText.size()));
        break;
    case Destination::FieldInstruction:
        if (state().field >= 0 && state().field < m_fields.size()) {
            QString& instruction = m_fields[state().field].instruction;
            instruction.append(text.left(maxEntryText - instruction.size()));
        }
        break;
    default:
        break;
    }
}

// Latin and neutral text use the run's own properties. For Asian or complex text only the script
// properties that were given override them: a font or bold and italic flags of 0 or more, or a
// size above 0.
RtfCharProps RtfParser::scriptProps(RtfCharacterClass characterClass) const {
    const State& s = m_stack.last();
    RtfCharProps props = s.chars;
    if (characterClass != RtfCharacterClass::Asian && characterClass != RtfCharacterClass::Complex)
        return props;
    const ScriptProps& script = characterClass == RtfCharacterClass::Asian ? s.asian : s.complex;
    if (script.font >= 0)
        props.font = script.font;
    if (script.halfPoints > 0)
        props.halfPoints = script.halfPoints;
    if (script.bold >= 0)
        props.bold = script.bold != 0;
    if (script.italic >= 0)
        props.italic = script.italic != 0;
    return props;
}

void RtfParser::appendToParagraph(const QString& text) {
    const State& s = state();
    // Hidden text is dropped and does not mark a field as having a result.
    if (s.chars.hidden)
        return;
    if (s.field >= 0 && s.field < m_fields.size())
        m_fields[s.field].hasResult = true;
    if (!m_paragraphPropsSet)
        paragraphPropertiesChanged();
    QString kept = text;
    // U+2029 would end the block without \par: a line break is as close as a paragraph allows.
    kept.replace(QChar::ParagraphSeparator, QChar::LineSeparator);
    kept.removeIf([](QChar c) { return isDropped(c.unicode()); });
    if (kept.isEmpty())
        return;
    const ScriptProps none;
    const auto same = [](const ScriptProps& a, const ScriptProps& b) {
        return a.font == b.font && a.halfPoints == b.halfPoints && a.bold == b.bold &&
               a.italic == b.italic;
    };
    // Without script properties one run takes the whole text.
    if (same(s.asian, none) && same(s.complex, none)) {
        appendRun(s.chars, kept);
        return;
    }
    // Spaces, digits and punctuation go with the script of the letter before them.
    qsizetype start = 0;
    RtfCharacterClass runClass = RtfCharacterClass::Neutral;
    // The loop runs one past the end, where the class stays runClass, so the last piece is
    // flushed; i > start keeps the first character from flushing an empty run.
    for (qsizetype i = 0; i <= kept.size(); ++i) {
        const RtfCharacterClass characterClass =
            i < kept.size() ? resolvedClass(kept[i].unicode(), m_lastClass) : runClass;
        if (i == kept.size() || (i > start && characterClass != runClass)) {
            appendRun(scriptProps(runClass), QStringView(kept).sliced(start, i - start));
            start = i;
        }
        runClass = characterClass;
    }
}

void RtfParser::appendRun(const RtfCharProps& props, QStringView text) {
    // Text is counted toward the written size even when it joins the last run.
    countWritten(RtfWrittenBytes::text(text));
    // Text with the same properties as the last run joins it and does not count as a new run.
    if (!m_paragraph.runs.isEmpty() && m_paragraph.runs.last().props == props) {
        m_paragraph.runs.last().text.append(text);
    } else if (++m_runCount > maxRuns) {
        // The run that passes maxRuns is not added; the error stops the parse.
        m_error = QStringLiteral("The text has more than %1 changes of formatting.").arg(maxRuns);
    } else {
        countWritten(RtfWrittenBytes::perRun);
        countFont(props.font);
        m_paragraph.runs.append({props, text.toString()});
    }
}

// The writer's font table lists the fonts that text uses; the document's default font and the
// Symbol font of bullets are part of its header.
void RtfParser::countFont(int font) {
    // Each font number is counted once; a missing entry counts the default font name's length
    // instead.
    const int number = font < 0 ? m_content.defaultFont : font;
    if (m_usedFonts.contains(number))
        return;
    m_usedFonts.insert(number);
    const auto entry = m_content.fonts.constFind(number);
    countWritten(RtfWrittenBytes::perFont + (entry == m_content.fonts.constEnd()
                                                 ? RtfWrittenBytes::defaultFontName
                                                 : RtfWrittenBytes::text(entry->name)));
}

void RtfParser::fontTableText(const QString& text) {
    for (QChar c : text) {
        // A ";" ends the entry; the name is built from everything else, spaces included, and
        // trimmed in endFontEntry().
        if (c == u';')
            endFontEntry();
        else
            m_fontEntry.name.append(c);
    }
}

void RtfParser::colorTableText(const QString& text) {
    // Each ";" closes one colour: "\red255\green0\blue0;" adds QColor(255, 0, 0), while a ";" with
    // no components before it adds an invalid colour, which charFormat() treats as automatic.
    const qsizetype entries = text.count(u';');
    for (qsizetype i = 0; i < entries; ++i) {
        m_content.colors.append(
            m_colorGiven ? QColor(m_colorComponents[0], m_colorComponents[1], m_colorComponents[2])
                         : QColor());
        // Components reset after each entry, so a later entry does not inherit values it leaves
        // out.
        std::fill(std::begin(m_colorComponents), std::end(m_colorComponents), 0);
        m_colorGiven = false;
        countWritten(RtfWrittenBytes::perColor);
    }
}

void RtfParser::endFontEntry() {
    m_fontEntry.name = m_fontEntry.name.trimmed();
    // Entries without a number or a name are dropped; a number read twice keeps its later entry.
    if (m_fontEntryNumber >= 0 && !m_fontEntry.name.isEmpty())
        m_content.fonts.insert(m_fontEntryNumber, m_fontEntry);
    m_fontEntry = {};
    m_fontEntryNumber = -1;
}

void RtfParser::paragraphPropertiesChanged() {
    // Only changes in body text count; words in tables or list descriptions do not touch the
    // paragraph being read.
    if (state().destination != Destination::Text)
        return;
    m_paragraphProps = state().paragraph;
    m_paragraphPropsSet = true;
}

// cell is true when \cell ends the paragraph; such a paragraph is in a table even without \intbl.
void RtfParser::endParagraph(bool cell) {
    if (m_highSurrogate != 0) {
        m_highSurrogate = 0;
        appendCharacter(QChar::ReplacementCharacter);
    }
    // The properties where the text was written, or set since; a group closed before \par
    // does not undo them.
    const ParagraphProps props = m_paragraphPropsSet ? m_paragraphProps : state().paragraph;
    const bool inTable = cell || props.inTable;
    // The first table paragraph after ordinary ones opens a new table; the first ordinary
    // paragraph after a table closes it, ending its last row.
    if (inTable && m_table < 0) {
        m_table = static_cast<int>(m_content.tables.size());
        m_content.tables.append(RtfTable{});
        m_row = 0;
        m_cell = 0;
    } else if (!inTable && m_table >= 0) {
        closeTable();
    }
    // Cells that the builder will fill with empty paragraphs count toward the limit too.
    if (m_content.paragraphs.size() + m_tableCells >= maxParagraphs) {
        m_error = tooManyParagraphs();
        return;
    }
    m_paragraph.alignment = props.alignment;
    // A Word list (\ls) wins over the older \pn forms; a bulleted \pn comes before a numbered one,
    // and a numbered one without a style is decimal.
    if (props.listOverride > 0) {
        m_paragraph.list = m_lists.format(props.listOverride, props.listLevel);
    } else if (props.numberingBullet) {
        m_paragraph.list.style = QTextListFormat::ListDisc;
    } else if (props.numberingBody) {
        m_paragraph.list = props.numbering;
        if (!m_paragraph.list.isList())
            m_paragraph.list.style = QTextListFormat::ListDecimal;
    }
    // The older form knows one level; the indent tells nested items, 720 twips a level.
    if (props.listOverride <= 0 && m_paragraph.list.isList())
        m_paragraph.list.level = std::clamp(props.leftIndentTwips / 720 - 1, 0, 8);
    if (inTable) {
        m_paragraph.table = m_table;
        m_paragraph.row = m_row;
        // Cells past the last allowed column are merged into it.
        m_paragraph.column = std::min(m_cell, maxTableColumns - 1);
        // A table paragraph ended by \par leaves its cell open, so endRow() still counts that
        // cell.
        m_cellOpen = !cell;
    }
    // The paragraph mark takes the formatting in force at its end.
    m_paragraph.mark = state().chars;
    countFont(m_paragraph.mark.font);
    countWritten(RtfWrittenBytes::perParagraph);
    if (m_paragraph.list.isList())
        countWritten(RtfWrittenBytes::perListItem +
                     2 * (RtfWrittenBytes::text(m_paragraph.list.prefix) +
                          RtfWrittenBytes::text(m_paragraph.list.suffix)));
    // exchange leaves an empty paragraph, with no list or table, for the next one.
    m_content.paragraphs.append(std::exchange(m_paragraph, {}));
    m_paragraphPropsSet = false;
    // Neutral characters at the start of the next paragraph do not take the script of this one's
    // last letter.
    m_lastClass = RtfCharacterClass::Neutral;
}

void RtfParser::endCell() {
    endParagraph(true);
    m_cellOpen = false;
    // The count stops at maxTableColumns, so endParagraph() places later cells in the last column.
    if (m_cell < maxTableColumns)
        ++m_cell;
}

void RtfParser::endRow() {
    // Paragraphs of a cell that no \cell ended count as a cell.
    const int rowCells = std::min(m_cell + (m_cellOpen ? 1 : 0), maxTableColumns);
    m_cellOpen = false;
    // A row with no cells, or outside any table, adds nothing.
    if (m_table < 0 || rowCells == 0)
        return;
    RtfTable& table = m_content.tables[m_table];
    // Widening the table adds cells to every earlier row: 2 rows of 2 columns are 4 cells, and a
    // third row of 3 cells makes 3 * 3 = 9, adding 5.
    const qint64 cellsBefore = static_cast<qint64>(table.rows) * table.columns;
    table.rows = m_row + 1;
    table.columns = std::max(table.columns, rowCells);
    // Widths from the row's cell boundaries where each cell has one and they increase.
    if (table.columnWidthsTwips.isEmpty() && m_cellBoundaries.size() == rowCells) {
        QList<int> widths;
        int left = 0;
        for (int boundary : std::as_const(m_cellBoundaries)) {
            if (boundary <= left)
                break;
            widths.append(boundary - left);
            left = boundary;
        }
        if (widths.size() == rowCells)
            table.columnWidthsTwips = widths;
    }
    const qint64 cells = static_cast<qint64>(table.rows) * table.columns;
    m_tableCells += cells - cellsBefore;
    // Cells that a shorter row lacks are written as empty paragraphs.
    countWritten(RtfWrittenBytes::perTableRow + table.columns * RtfWrittenBytes::perTableCell +
                 (cells - cellsBefore) * RtfWrittenBytes::perParagraph);
    // The next row starts at its first cell.
    ++m_row;
    m_cell = 0;
    if (m_content.paragraphs.size() + m_tableCells > maxParagraphs)
        m_error = tooManyParagraphs();
}

void RtfParser::closeTable() {
    // A row with cells but no \row is ended, so its cells are not lost.
    if (m_cell > 0 || m_cellOpen)
        endRow();
    m_table = -1;
}

void RtfParser::countWritten(qint64 bytes) {
    m_writtenBytes += bytes;
    // The header's size is kept free from the start; the first error is the one reported.
    if (m_writtenBytes > maxRichTextBytes - RtfWrittenBytes::header && m_error.isEmpty())
        m_error = tooLargeToWrite();
}

// A final \par does not open an empty paragraph; text after the last \par is one.
void RtfParser::finish() {
    flushBytes();
    // An empty text yields one empty paragraph.
    if (!m_paragraph.runs.isEmpty() || m_content.paragraphs.isEmpty())
        endParagraph();
    if (m_table >= 0)
        closeTable();
}

int RtfParser::currentCodePage() {
    const State& s = state();
    int codePage = m_documentCodePage;
    // In the font table, the entry being read names its own code page; elsewhere the current font,
    // or the default font, decides.
    if (s.destination == Destination::FontTable) {
        // A font's name is in the document's code page, also for a symbol font.
        if (m_fontEntry.codePage != 0 && m_fontEntry.codePage != symbolCodePage)
            codePage = m_fontEntry.codePage;
    } else {
        const int font = s.chars.font < 0 ? m_content.defaultFont : s.chars.font;
        const auto entry = m_content.fonts.constFind(font);
        if (entry != m_content.fonts.constEnd() && entry->codePage != 0)
            codePage = entry->codePage;
    }
    // A code page the decoder lacks falls back to Windows-1252, with one warning for each code
    // page, since warn() drops repeated messages.
    if (m_decoder.supports(codePage))
        return codePage;
    warn(QStringLiteral("Text in code page %1 was read as Windows-1252.").arg(codePage));
    return 1252;
}

void RtfParser::warn(const QString& message) {
    // Each message is reported once, in the order first seen.
    if (!m_warned.contains(message)) {
        m_warned.insert(message);
        m_warnings.append(message);
    }
}

} // namespace orvella
