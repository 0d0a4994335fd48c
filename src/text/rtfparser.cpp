#include "text/rtfparser.h"

#include <QHash>
#include <algorithm>
#include <tuple>
#include <utility>

namespace orvella {

namespace {

enum class Word {
    Skip, // a destination whose content is never shown
    FontTable,
    ColorTable,
    Numbering,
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
    ParagraphDefault,
    Alignment,
    ListLevel, // WordPad's bullets and numbers
    WordList,
};

struct WordInfo {
    Word word;
    int value = 0; // the character, code page, alignment or list kind the word stands for
};

const QHash<QByteArray, WordInfo>& words() {
    static const QHash<QByteArray, WordInfo> table = [] {
        QHash<QByteArray, WordInfo> t;
        for (const char* skipped : {"info",
                                    "stylesheet",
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
                                    "pntxta",
                                    "pntxtb",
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
                                    "fldinst",
                                    "annotation",
                                    "template",
                                    "listtable",
                                    "listoverridetable",
                                    "revtbl",
                                    "rsidtbl",
                                    "filetbl",
                                    "bkmkstart",
                                    "bkmkend",
                                    "themedata",
                                    "colorschememapping",
                                    "datastore",
                                    "latentstyles",
                                    "generator",
                                    "xmlnstbl",
                                    "mmathPr",
                                    "pgdsctbl"})
            t.insert(skipped, {Word::Skip});
        const std::pair<const char*, int> characters[] = {
            {"tab", u'\t'},      {"cell", u'\t'},     {"line", 0x2028},      {"emdash", 0x2014},
            {"endash", 0x2013},  {"emspace", 0x2003}, {"enspace", 0x2002},   {"qmspace", 0x2005},
            {"lquote", 0x2018},  {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
            {"bullet", 0x2022},  {"zwj", 0x200D},     {"zwnj", 0x200C},      {"ltrmark", 0x200E},
            {"rtlmark", 0x200F},
        };
        for (const auto& [name, character] : characters)
            t.insert(name, {Word::Character, character});
        const std::pair<const char*, Word> others[] = {
            {"fonttbl", Word::FontTable},
            {"colortbl", Word::ColorTable},
            {"pn", Word::Numbering},
            {"upr", Word::UnicodePair},
            {"ud", Word::UnicodeInPair},
            {"par", Word::ParagraphEnd},
            {"sect", Word::ParagraphEnd},
            {"page", Word::ParagraphEnd},
            {"row", Word::ParagraphEnd},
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
            {"pard", Word::ParagraphDefault},
            {"ls", Word::WordList},
        };
        for (const auto& [name, word] : others)
            t.insert(name, {word});
        const std::tuple<const char*, Word, int> valued[] = {
            {"mac", Word::FixedCodePage, 10000},
            {"pc", Word::FixedCodePage, 437},
            {"pca", Word::FixedCodePage, 850},
            {"ql", Word::Alignment, Qt::AlignLeft},
            {"qc", Word::Alignment, Qt::AlignHCenter},
            {"qr", Word::Alignment, Qt::AlignRight},
            {"qj", Word::Alignment, Qt::AlignJustify},
            {"pnlvlblt", Word::ListLevel, static_cast<int>(RtfList::Bullet)},
            {"pnlvlbody", Word::ListLevel, static_cast<int>(RtfList::Numbered)},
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

// A toggle word without parameter, or with any but 0, turns its property on.
bool toggleOn(const RtfTokenizer::Token& token) {
    return !token.hasParameter || token.parameter != 0;
}

// What the fallback after \uN counts: a character of text, one \'hh or one \bin block. Control
// words in between are read, as LibreOffice does.
bool isFallbackCharacter(const RtfTokenizer::Token& token) {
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

bool RtfParser::parse() {
    for (RtfTokenizer::Token token = m_tokens.next(); token.kind != RtfTokenizer::Kind::End;
         token = m_tokens.next()) {
        using Kind = RtfTokenizer::Kind;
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
        if (!m_error.isEmpty())
            return false;
        if (m_stack.isEmpty())
            continue; // the caller starts the data with "{\rtf", so this never holds
        if (m_fallbackToSkip > 0 && isFallbackCharacter(token)) {
            --m_fallbackToSkip;
            continue;
        }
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
            appendByte(token.byte);
            break;
        case Kind::BadHexByte:
            warn(QStringLiteral("An invalid character escape was ignored."));
            break;
        default:
            break;
        }
    }
    if (!m_stack.isEmpty()) {
        warn(QStringLiteral("The rich text ends before all its groups are closed."));
        finish();
    }
    return m_error.isEmpty();
}

bool RtfParser::openGroup() {
    flushBytes();
    m_fallbackToSkip = 0;
    m_ignorableNext = false;
    if (m_stack.size() >= maxGroupDepth) {
        m_error =
            QStringLiteral("The rich text is nested more than %1 groups deep.").arg(maxGroupDepth);
        return false;
    }
    m_stack.append(m_stack.isEmpty() ? State{} : m_stack.last());
    return true;
}

bool RtfParser::closeGroup(bool skipped) {
    flushBytes();
    m_fallbackToSkip = 0;
    m_ignorableNext = false;
    m_skipNesting = -1;
    if (m_stack.isEmpty())
        return true;
    // A font entry may lack its ";" but not its closing brace; the skipped groups inside an
    // entry ({\*\panose ...}, {\*\falt ...}) do not end it.
    if (state().destination == Destination::FontTable && !skipped)
        endFontEntry();
    if (m_stack.size() == 1) {
        finish();
        m_stack.clear();
        if (m_tokens.restHasContent())
            warn(QStringLiteral("Text after the end of the rich text was ignored."));
        return false;
    }
    const State closed = m_stack.takeLast();
    // A numbering description inside its own group describes the paragraph around it.
    if (closed.destination == Destination::Numbering)
        state().paragraph.list = closed.paragraph.list;
    return true;
}

void RtfParser::destinationWord(const RtfTokenizer::Token& token) {
    const auto found =
        words().constFind(QByteArray::fromRawData(token.word.data(), token.word.size()));
    const bool known = found != words().constEnd() &&
                       (found->word == Word::Numbering || found->word == Word::UnicodeInPair);
    if (known)
        controlWord(token);
    else
        m_skipNesting = 0;
}

void RtfParser::controlWord(const RtfTokenizer::Token& token) {
    const auto found =
        words().constFind(QByteArray::fromRawData(token.word.data(), token.word.size()));
    if (found == words().constEnd())
        return;
    const bool hasValue = token.hasParameter;
    const int value = token.parameter;
    flushBytes();
    State& s = state();
    RtfCharProps& chars = s.chars;
    switch (found->word) {
    case Word::Skip:
        m_skipNesting = 0;
        break;
    case Word::FontTable:
        s.destination = Destination::FontTable;
        m_fontEntryNumber = -1;
        break;
    case Word::ColorTable:
        s.destination = Destination::ColorTable;
        break;
    case Word::Numbering:
        s.destination = Destination::Numbering;
        break;
    case Word::UnicodePair:
        s.unicodeDestination = s.destination;
        s.destination = Destination::Ignored;
        break;
    case Word::UnicodeInPair:
        s.destination = s.unicodeDestination;
        break;
    case Word::ParagraphEnd:
        if (s.destination == Destination::Text)
            endParagraph();
        break;
    case Word::Character:
        appendCharacter(static_cast<char16_t>(found->value));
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
        m_documentCodePage = found->value;
        break;
    case Word::DefaultFont:
        m_content.defaultFont = value;
        break;
    case Word::Font:
        if (s.destination == Destination::FontTable) {
            endFontEntry();
            m_fontEntryNumber = value;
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
        m_colorComponents[static_cast<int>(found->word) - static_cast<int>(Word::Red)] =
            std::clamp(value, 0, 255);
        m_colorGiven = true;
        break;
    case Word::Plain:
        chars = {};
        break;
    case Word::Bold:
        chars.bold = toggleOn(token);
        break;
    case Word::Italic:
        chars.italic = toggleOn(token);
        break;
    case Word::Strike:
        chars.strike = toggleOn(token);
        break;
    case Word::Underline:
        chars.underline = toggleOn(token);
        break;
    case Word::UnderlineNone:
        chars.underline = false;
        break;
    case Word::Hidden:
        chars.hidden = toggleOn(token);
        break;
    case Word::FontSize:
        // Word's own range is 1 to 1638 points; \fs0 and no value mean the default.
        chars.halfPoints = hasValue && value > 0 ? std::min(value, 3276) : 24;
        break;
    case Word::Color:
        chars.color = std::max(value, 0);
        break;
    case Word::ParagraphDefault:
        s.paragraph = {};
        break;
    case Word::Alignment:
        s.paragraph.alignment = Qt::Alignment(found->value);
        break;
    case Word::ListLevel:
        s.paragraph.list = static_cast<RtfList>(found->value);
        break;
    case Word::WordList:
        if (value > 0)
            s.paragraph.list = RtfList::Bullet;
        break;
    }
}

void RtfParser::controlSymbol(char symbol) {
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
        m_ignorableNext = true;
        break;
    default:
        break;
    }
}

void RtfParser::unicodeCharacter(int parameter) {
    flushBytes();
    // The value is a signed 16-bit number; larger values wrap the same way.
    const auto unit = static_cast<char16_t>(parameter & 0xFFFF);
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
    appendText(m_decoder.decode(currentCodePage(), bytes));
}

void RtfParser::appendText(const QString& text) {
    // A high surrogate from \uN that no low one followed.
    if (m_highSurrogate != 0) {
        m_highSurrogate = 0;
        appendCharacter(QChar::ReplacementCharacter);
    }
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
    case Destination::Numbering:
    case Destination::Ignored:
        break;
    }
}

void RtfParser::appendToParagraph(const QString& text) {
    const RtfCharProps& chars = state().chars;
    if (chars.hidden)
        return;
    if (!m_paragraph.runs.isEmpty() && m_paragraph.runs.last().props == chars) {
        m_paragraph.runs.last().text.append(text);
    } else if (++m_runCount > maxRuns) {
        m_error = QStringLiteral("The text has more than %1 changes of formatting.").arg(maxRuns);
    } else {
        m_paragraph.runs.append({chars, text});
    }
}

void RtfParser::fontTableText(const QString& text) {
    for (QChar c : text) {
        if (c == u';')
            endFontEntry();
        else
            m_fontEntry.name.append(c);
    }
}

void RtfParser::colorTableText(const QString& text) {
    for (int i = 0; i < text.count(u';'); ++i) {
        m_content.colors.append(
            m_colorGiven ? QColor(m_colorComponents[0], m_colorComponents[1], m_colorComponents[2])
                         : QColor());
        std::fill(std::begin(m_colorComponents), std::end(m_colorComponents), 0);
        m_colorGiven = false;
    }
}

void RtfParser::endFontEntry() {
    m_fontEntry.name = m_fontEntry.name.trimmed();
    if (m_fontEntryNumber >= 0 && !m_fontEntry.name.isEmpty())
        m_content.fonts.insert(m_fontEntryNumber, m_fontEntry);
    m_fontEntry = {};
    m_fontEntryNumber = -1;
}

void RtfParser::endParagraph() {
    if (m_highSurrogate != 0) {
        m_highSurrogate = 0;
        appendCharacter(QChar::ReplacementCharacter);
    }
    if (m_content.paragraphs.size() >= maxParagraphs) {
        m_error = tooManyParagraphs();
        return;
    }
    m_paragraph.props = state().paragraph;
    m_paragraph.mark = state().chars;
    m_content.paragraphs.append(std::exchange(m_paragraph, {}));
}

// A final \par does not open an empty paragraph; text after the last \par is one.
void RtfParser::finish() {
    flushBytes();
    if (!m_paragraph.runs.isEmpty() || m_content.paragraphs.isEmpty())
        endParagraph();
}

int RtfParser::currentCodePage() {
    const State& s = state();
    int codePage = m_documentCodePage;
    if (s.destination == Destination::FontTable) {
        if (m_fontEntry.codePage != 0)
            codePage = m_fontEntry.codePage;
    } else {
        const int font = s.chars.font < 0 ? m_content.defaultFont : s.chars.font;
        const auto entry = m_content.fonts.constFind(font);
        if (entry != m_content.fonts.constEnd() && entry->codePage != 0)
            codePage = entry->codePage;
    }
    if (m_decoder.supports(codePage))
        return codePage;
    warn(QStringLiteral("Text in code page %1 was read as Windows-1252.").arg(codePage));
    return 1252;
}

void RtfParser::warn(const QString& message) {
    if (!m_warnings.contains(message))
        m_warnings.append(message);
}

} // namespace orvella
