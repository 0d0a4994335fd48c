#include "text/rtfwriter.h"

#include "base/textdecode.h"
#include "text/rtfcontent.h"
#include "text/rtfscript.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <cmath>

namespace orvella {

namespace {

// The Windows-1252 byte for a character; 0 where it has none.
unsigned char windows1252Byte(char16_t c) {
    if (c >= 0xA0 && c <= 0xFF)
        return static_cast<unsigned char>(c);
    for (int byte = 0x80; byte < 0xA0; ++byte) {
        if (windows1252ToUnicode(static_cast<unsigned char>(byte)) == c)
            return static_cast<unsigned char>(byte);
    }
    return 0;
}

bool isBulletList(const QTextList* list) {
    const QTextListFormat::Style style = list->format().style();
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare;
}

// Writes rich text; after a control word a space is added before text that could extend it.
class RtfOutput {
public:
    void word(const char* name) {
        m_out.append('\\').append(name);
        m_needsDelimiter = true;
    }
    void word(const char* name, qint64 value) {
        word(name);
        m_out.append(QByteArray::number(value));
    }
    void raw(const char* text) {
        m_out.append(text);
        m_needsDelimiter = false;
    }
    void hexByte(unsigned char byte) {
        m_out.append("\\'").append(QByteArray::number(byte, 16).rightJustified(2, '0'));
        m_needsDelimiter = false;
    }
    // Windows1252: the text's font reads bytes as Windows-1252, so its characters beyond ASCII
    // can be written as \'hh, as short as other programs write them.
    void text(QStringView text, bool windows1252 = true) {
        for (QChar qc : text) {
            const char16_t c = qc.unicode();
            switch (c) {
            case u'\\':
            case u'{':
            case u'}':
                m_out.append('\\').append(static_cast<char>(c));
                m_needsDelimiter = false;
                break;
            case u'\t':
                word("tab");
                break;
            case 0x2028:
                word("line");
                break;
            case 0x00A0:
                raw("\\~");
                break;
            case 0x00AD:
                raw("\\-");
                break;
            case 0x2011:
                raw("\\_");
                break;
            default:
                character(c, windows1252);
                break;
            }
        }
    }
    QByteArray take() { return std::move(m_out); }

private:
    void character(char16_t c, bool windows1252) {
        // Block separators and the placeholders of embedded objects are not text.
        if (c < 0x20 || c == 0x2029 || c == QChar::ObjectReplacementCharacter)
            return;
        if (c < 0x80) {
            if (m_needsDelimiter)
                m_out.append(' ');
            m_out.append(static_cast<char>(c));
            m_needsDelimiter = false;
            return;
        }
        if (const unsigned char byte = windows1252 ? windows1252Byte(c) : 0; byte != 0) {
            hexByte(byte);
            return;
        }
        // The fallback for readers that do not know \uN; the value ends at the '?'.
        word("u", static_cast<qint16>(c));
        raw("?");
    }

    QByteArray m_out;
    bool m_needsDelimiter = false;
};

// The character set a font is declared with, from the text written in it, so that other word
// processors show Chinese, Japanese, Korean, Arabic, Hebrew and Thai text in the chosen font
// rather than in their own default for the script.
int charsetFor(QStringView text) {
    int charset = 0;
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c >= 0x3040 && c <= 0x30FF)
            return 128; // kana: Japanese
        if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0xAC00 && c <= 0xD7AF))
            return 129; // hangul: Korean
        if (rtfCharacterClass(c) == RtfCharacterClass::Asian)
            charset = 134; // ideographs alone: Chinese
        else if (charset == 0 && c >= 0x0590 && c <= 0x05FF)
            charset = 177;
        else if (charset == 0 && c >= 0x0600 && c <= 0x06FF)
            charset = 178;
        else if (charset == 0 && c >= 0x0E00 && c <= 0x0E7F)
            charset = 222;
    }
    return charset;
}

// Calls visit(block, cell) for each block of the frame in document order; cell is the table
// cell the block is in, or a null cell. Tables inside cells are written as the cell's text.
template <typename Visit>
void visitBlocks(const QTextFrame* frame, const Visit& visit, const QTextTableCell& cell) {
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* child = it.currentFrame())
            visitBlocks(child, visit, cell);
        else
            visit(it.currentBlock(), cell);
    }
}

// The fonts and colours the document uses, numbered as the tables list them.
class RtfTables {
public:
    explicit RtfTables(const QTextDocument& document) : m_document(document) {
        addFont(family(document.defaultFont().family()), {});
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            add(block.charFormat(), {});
            for (auto it = block.begin(); !it.atEnd(); ++it)
                add(it.fragment().charFormat(), it.fragment().text());
            if (block.textList() != nullptr && isBulletList(block.textList()))
                m_symbolFont = -2;
        }
        if (m_symbolFont == -2)
            m_symbolFont = static_cast<int>(m_fonts.size());
    }

    int symbolFont() const { return m_symbolFont; }
    int fontIndex(const QTextCharFormat& format) const { return m_fontIndex.value(family(format)); }
    bool windows1252(int font) const { return m_fonts[font].charset == 0; }
    // 0 (automatic) when the format has no colour of its own.
    int colorIndex(const QTextCharFormat& format) const {
        return m_colorIndex.value(color(format).rgba(), 0);
    }
    double pointSize(const QTextCharFormat& format) const {
        if (format.fontPointSize() > 0)
            return format.fontPointSize();
        const double size = m_document.defaultFont().pointSizeF();
        return size > 0 ? size : 12.0;
    }

    void write(RtfOutput& out) const {
        out.raw("{\\fonttbl");
        for (qsizetype i = 0; i < m_fonts.size(); ++i) {
            out.raw("{");
            out.word("f", i);
            out.word("fnil");
            out.word("fcharset", m_fonts[i].charset);
            out.text(m_fonts[i].name, m_fonts[i].charset == 0);
            out.raw(";}");
        }
        if (m_symbolFont >= 0) {
            out.raw("{");
            out.word("f", m_symbolFont);
            out.raw("\\fnil\\fcharset2 Symbol;}");
        }
        out.raw("}\n{\\colortbl ;");
        for (const QColor& c : m_colors) {
            out.word("red", c.red());
            out.word("green", c.green());
            out.word("blue", c.blue());
            out.raw(";");
        }
        out.raw("}\n");
    }

private:
    struct Font {
        QString name;
        int charset = 0;
    };

    static QString family(const QString& name) {
        QString cleaned = name;
        cleaned.remove(u';'); // it would end the font table entry
        return cleaned.isEmpty() ? QStringLiteral("Arial") : cleaned;
    }
    // A run without a family of its own is in the document's default font, \deff0.
    QString family(const QTextCharFormat& format) const {
        const QStringList families = format.fontFamilies().toStringList();
        return families.isEmpty() ? m_fonts.first().name : family(families.first());
    }
    static QColor color(const QTextCharFormat& format) {
        if (!format.hasProperty(QTextFormat::ForegroundBrush) ||
            format.foreground().style() == Qt::NoBrush)
            return {};
        return format.foreground().color().toRgb();
    }
    void addFont(const QString& name, QStringView text) {
        auto found = m_fontIndex.constFind(name);
        if (found == m_fontIndex.constEnd()) {
            found = m_fontIndex.insert(name, static_cast<int>(m_fonts.size()));
            m_fonts.append({name, 0});
        }
        Font& font = m_fonts[*found];
        // Asian character sets outrank the others: their fonts hold Latin letters too.
        const int charset = charsetFor(text);
        if (charset != 0 && (font.charset == 0 || font.charset == 177 || font.charset == 178 ||
                             font.charset == 222))
            font.charset = charset;
    }
    void add(const QTextCharFormat& format, QStringView text) {
        addFont(family(format), text);
        const QColor c = color(format);
        if (c.isValid() && !m_colorIndex.contains(c.rgba())) {
            m_colors.append(c);
            m_colorIndex.insert(c.rgba(), static_cast<int>(m_colors.size()));
        }
    }

    const QTextDocument& m_document;
    QList<Font> m_fonts;
    QHash<QString, int> m_fontIndex;
    QList<QColor> m_colors;
    QHash<QRgb, int> m_colorIndex; // 1-based, as \cfN counts them
    int m_symbolFont = -1;
};

// The run's font, size and styles; for Chinese, Japanese or Korean text also as the associated
// font of double-byte text, for right-to-left and other complex scripts as the associated font,
// size and styles that Word and LibreOffice use for them.
void writeCharacterProperties(RtfOutput& out, const RtfTables& tables, int font,
                              const QTextCharFormat& format, QStringView text,
                              RtfCharacterClass& lastLetter) {
    const qint64 halfPoints = std::lround(tables.pointSize(format) * 2);
    const bool bold = format.fontWeight() >= QFont::DemiBold;
    out.word("f", font);
    out.word("fs", halfPoints);
    if (bold)
        out.word("b");
    if (format.fontItalic())
        out.word("i");
    if (format.fontUnderline())
        out.word("ul");
    if (format.fontStrikeOut())
        out.word("strike");
    if (const int color = tables.colorIndex(format); color > 0)
        out.word("cf", color);
    RtfCharacterClass last = lastLetter;
    const bool asian = containsScript(text, RtfScript::Asian, last);
    const bool complex = containsScript(text, RtfScript::Complex, lastLetter);
    if (asian) {
        out.word("dbch");
        out.word("af", font);
        out.word("loch");
        out.word("f", font);
    }
    if (complex) {
        out.word("rtlch");
        out.word("af", font);
        if (bold)
            out.word("ab");
        if (format.fontItalic())
            out.word("ai");
        out.word("afs", halfPoints);
        out.word("ltrch");
    }
}

void writeAlignment(RtfOutput& out, Qt::Alignment alignment) {
    switch (alignment & Qt::AlignHorizontal_Mask) {
    case Qt::AlignHCenter:
        out.word("qc");
        break;
    case Qt::AlignRight:
        out.word("qr");
        break;
    case Qt::AlignJustify:
        out.word("qj");
        break;
    default:
        out.word("ql");
        break;
    }
}

// The number as a list of the style shows it: 4, d, D, iv, IV.
QString itemNumber(QTextListFormat::Style style, int number) {
    switch (style) {
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha: {
        QString letters;
        for (int n = std::max(number, 1); n > 0; n = (n - 1) / 26)
            letters.prepend(QChar(u'a' + (n - 1) % 26));
        return style == QTextListFormat::ListUpperAlpha ? letters.toUpper() : letters;
    }
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman: {
        static const std::pair<int, const char*> numerals[] = {
            {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
            {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
        QString roman;
        int n = std::clamp(number, 1, 3999);
        for (const auto& [value, numeral] : numerals) {
            for (; n >= value; n -= value)
                roman += QLatin1String(numeral);
        }
        return style == QTextListFormat::ListUpperRoman ? roman.toUpper() : roman;
    }
    default:
        return QString::number(number);
    }
}

const char* numberingWord(QTextListFormat::Style style) {
    switch (style) {
    case QTextListFormat::ListLowerAlpha:
        return "pnlcltr";
    case QTextListFormat::ListUpperAlpha:
        return "pnucltr";
    case QTextListFormat::ListLowerRoman:
        return "pnlcrm";
    case QTextListFormat::ListUpperRoman:
        return "pnucrm";
    default:
        return "pndec";
    }
}

// Bullets and numbers as WordPad writes them, with the \pntext that readers without lists show;
// 720 twips of indent a level.
void writeListItem(RtfOutput& out, const RtfTables& tables, const QTextBlock& block) {
    const QTextList* list = block.textList();
    const QTextListFormat format = list->format();
    if (isBulletList(list)) {
        out.raw("{\\pntext");
        out.word("f", tables.symbolFont());
        out.raw("\\'b7\\tab}{\\*\\pn\\pnlvlblt");
        out.word("pnf", tables.symbolFont());
        out.raw("\\pnindent0{\\pntxtb\\'b7}}");
    } else {
        const int start =
            format.hasProperty(listStartProperty) ? format.intProperty(listStartProperty) : 1;
        // Qt shows a period where the list names no suffix.
        const QString suffix = format.hasProperty(QTextFormat::ListNumberSuffix)
                                   ? format.numberSuffix()
                                   : QStringLiteral(".");
        out.raw("{\\pntext\\f0 ");
        const bool windows1252 = tables.windows1252(0);
        out.text(format.numberPrefix() +
                     itemNumber(format.style(), start + list->itemNumber(block)) + suffix,
                 windows1252);
        out.word("tab");
        out.raw("}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0");
        out.word("pnstart", start);
        out.word(numberingWord(format.style()));
        if (!format.numberPrefix().isEmpty()) {
            out.raw("{\\pntxtb ");
            out.text(format.numberPrefix(), windows1252);
            out.raw("}");
        }
        out.raw("{\\pntxta ");
        out.text(suffix, windows1252);
        out.raw("}}");
    }
    out.word("fi", -360);
    out.word("li", 720 * std::max(format.indent(), 1));
}

void writeBlock(RtfOutput& out, const RtfTables& tables, const QTextBlock& block, bool inTable) {
    out.raw("\\pard\\plain");
    if (inTable)
        out.word("intbl");
    writeAlignment(out, block.blockFormat().alignment());
    if (block.textList() != nullptr)
        writeListItem(out, tables, block);
    // An empty line keeps its height through the properties of its paragraph mark.
    RtfCharacterClass lastLetter = RtfCharacterClass::Neutral;
    if (block.length() <= 1)
        writeCharacterProperties(out, tables, tables.fontIndex(block.charFormat()),
                                 block.charFormat(), {}, lastLetter);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QString text = fragment.text();
        const QTextCharFormat format = fragment.charFormat();
        const int font = tables.fontIndex(format);
        out.raw("{");
        writeCharacterProperties(out, tables, font, format, text, lastLetter);
        out.text(text, tables.windows1252(font));
        out.raw("}");
    }
}

// A table row by row: the cells' right edges in twips (from fixed column widths, else equal
// shares of a page), then each cell's paragraphs.
void writeTable(RtfOutput& out, const RtfTables& tables, const QTextTable& table) {
    const QList<QTextLength> widths = table.format().columnWidthConstraints();
    QList<qint64> edges;
    qint64 edge = 0;
    for (int column = 0; column < table.columns(); ++column) {
        const bool fixed =
            widths.size() == table.columns() && widths[column].type() == QTextLength::FixedLength;
        edge += fixed ? std::max<qint64>(std::lround(widths[column].rawValue() * 15), 1)
                      : 9000 / table.columns();
        edges.append(edge);
    }
    for (int row = 0; row < table.rows(); ++row) {
        out.word("trowd");
        out.word("trgaph", 108);
        for (qint64 right : std::as_const(edges))
            out.word("cellx", right);
        out.raw("\n");
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            // A cell spanning several is written where it starts; the others stay empty.
            if (cell.row() != row || cell.column() != column) {
                out.raw("\\pard\\plain\\intbl");
                out.word("cell");
                continue;
            }
            bool first = true;
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                const auto writeCellBlock = [&](const QTextBlock& block, const QTextTableCell&) {
                    if (!first)
                        out.word("par");
                    first = false;
                    writeBlock(out, tables, block, true);
                };
                if (const QTextFrame* frame = it.currentFrame())
                    visitBlocks(frame, writeCellBlock, cell);
                else
                    writeCellBlock(it.currentBlock(), cell);
            }
            out.word("cell");
            out.raw("\n");
        }
        out.word("row");
        out.raw("\n");
    }
}

} // namespace

QByteArray writeRtf(const QTextDocument& document) {
    const RtfTables tables(document);
    RtfOutput out;
    out.raw("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n");
    tables.write(out);
    out.raw("\\viewkind4\n");
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* frame = it.currentFrame()) {
            if (const auto* table = qobject_cast<const QTextTable*>(frame)) {
                writeTable(out, tables, *table);
            } else {
                visitBlocks(frame,
                            [&](const QTextBlock& block, const QTextTableCell&) {
                                writeBlock(out, tables, block, false);
                                out.word("par");
                                out.raw("\n");
                            },
                            {});
            }
            continue;
        }
        writeBlock(out, tables, it.currentBlock(), false);
        out.word("par");
        out.raw("\n");
    }
    out.raw("}\n");
    return out.take();
}

} // namespace orvella
