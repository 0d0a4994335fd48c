#include "text/rtfwriter.h"

#include "base/textdecode.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QList>
#include <QTextBlock>
#include <QTextFragment>
#include <QTextList>
#include <cmath>

namespace orvella {

namespace {

// The Windows-1252 byte for a character, for readers that do not know \uN; '?' where none.
unsigned char windows1252Byte(char16_t c) {
    if (c >= 0xA0 && c <= 0xFF)
        return static_cast<unsigned char>(c);
    for (int byte = 0x80; byte < 0xA0; ++byte) {
        if (windows1252ToUnicode(static_cast<unsigned char>(byte)) == c)
            return static_cast<unsigned char>(byte);
    }
    return '?';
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
    void text(QStringView text) {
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
                character(c);
                break;
            }
        }
    }
    QByteArray take() { return std::move(m_out); }

private:
    void character(char16_t c) {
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
        word("u", static_cast<qint16>(c));
        hexByte(QChar::isSurrogate(c) ? '?' : windows1252Byte(c));
    }

    QByteArray m_out;
    bool m_needsDelimiter = false;
};

// The fonts and colours the document uses, numbered as the tables list them.
class RtfTables {
public:
    explicit RtfTables(const QTextDocument& document) : m_document(document) {
        m_fonts.append(family(document.defaultFont().family()));
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            add(block.charFormat());
            for (auto it = block.begin(); !it.atEnd(); ++it)
                add(it.fragment().charFormat());
            if (block.textList() != nullptr && isBulletList(block.textList()))
                m_symbolFont = -2;
        }
        if (m_symbolFont == -2)
            m_symbolFont = static_cast<int>(m_fonts.size());
    }

    int symbolFont() const { return m_symbolFont; }
    int fontIndex(const QTextCharFormat& format) const {
        return static_cast<int>(m_fonts.indexOf(family(format)));
    }
    // 0 (automatic) when the format has no colour of its own.
    int colorIndex(const QTextCharFormat& format) const {
        const int index = static_cast<int>(m_colors.indexOf(color(format)));
        return index < 0 ? 0 : index + 1;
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
            out.word("fcharset", 0);
            out.text(m_fonts[i]);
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
    static QString family(const QString& name) {
        QString cleaned = name;
        cleaned.remove(u';'); // it would end the font table entry
        return cleaned.isEmpty() ? QStringLiteral("Arial") : cleaned;
    }
    QString family(const QTextCharFormat& format) const {
        const QStringList families = format.fontFamilies().toStringList();
        return family(families.isEmpty() ? m_document.defaultFont().family() : families.first());
    }
    static QColor color(const QTextCharFormat& format) {
        if (!format.hasProperty(QTextFormat::ForegroundBrush) ||
            format.foreground().style() == Qt::NoBrush)
            return {};
        return format.foreground().color().toRgb();
    }
    void add(const QTextCharFormat& format) {
        const QString name = family(format);
        if (!m_fonts.contains(name))
            m_fonts.append(name);
        const QColor c = color(format);
        if (c.isValid() && !m_colors.contains(c))
            m_colors.append(c);
    }

    const QTextDocument& m_document;
    QStringList m_fonts;
    QList<QColor> m_colors;
    int m_symbolFont = -1;
};

void writeCharacterProperties(RtfOutput& out, const RtfTables& tables,
                              const QTextCharFormat& format) {
    out.word("f", tables.fontIndex(format));
    out.word("fs", std::lround(tables.pointSize(format) * 2));
    if (format.fontWeight() >= QFont::DemiBold)
        out.word("b");
    if (format.fontItalic())
        out.word("i");
    if (format.fontUnderline())
        out.word("ul");
    if (format.fontStrikeOut())
        out.word("strike");
    if (const int color = tables.colorIndex(format); color > 0)
        out.word("cf", color);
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

// Bullets and numbers as WordPad writes them; the indent is what WordPad gives a bullet.
void writeListItem(RtfOutput& out, const RtfTables& tables, const QTextBlock& block) {
    const QTextList* list = block.textList();
    if (isBulletList(list)) {
        out.raw("{\\pntext");
        out.word("f", tables.symbolFont());
        out.raw("\\'b7\\tab}{\\*\\pn\\pnlvlblt");
        out.word("pnf", tables.symbolFont());
        out.raw("\\pnindent0{\\pntxtb\\'b7}}");
    } else {
        out.raw("{\\pntext\\f0 ");
        out.raw(QByteArray::number(list->itemNumber(block) + 1).append('.').constData());
        out.raw("\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}");
    }
    out.word("fi", -360);
    out.word("li", 720);
}

} // namespace

QByteArray writeRtf(const QTextDocument& document) {
    const RtfTables tables(document);
    RtfOutput out;
    out.raw("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n");
    tables.write(out);
    out.raw("\\viewkind4\n");
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        out.raw("\\pard\\plain");
        writeAlignment(out, block.blockFormat().alignment());
        if (block.textList() != nullptr)
            writeListItem(out, tables, block);
        // An empty line keeps its height through the properties of its paragraph mark.
        if (block.length() <= 1)
            writeCharacterProperties(out, tables, block.charFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            out.raw("{");
            writeCharacterProperties(out, tables, fragment.charFormat());
            out.text(fragment.text());
            out.raw("}");
        }
        out.word("par");
        out.raw("\n");
    }
    out.raw("}\n");
    return out.take();
}

} // namespace orvella
