#pragma once

// A document as compact text, so that tests compare whole documents in one readable string.
//
// One line per block: "T" and its row and column when it is in a table cell ("T0,1 "), its
// alignment (L, C, R, J), then for a list item its style ("*" bullet, "o" circle, "#" decimal,
// "a" "A" letters, "i" "I" roman numerals) followed, where they are not the defaults, by its
// level ("@1"), first number ("=5") and the text around the number ("(%)" for "(" and ")"),
// then "|", and its runs (for an empty block, the properties of its mark). A run with
// properties other than the defaults (no font named, 12 points, no styles, no colour) starts with
// them in brackets: the font family, the size, b i u s, the colour as #rrggbb. Lists: "~" starts a
// line whose block joins the list of the block before it. U+2028 (a line break inside a paragraph)
// shows as "/". A "~" also marks an item that continues a list which paragraphs of other kinds
// interrupted.

#include <QFont>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <QTextTable>
#include <ostream>

// Failed comparisons of QString print the text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline QString describeFormat(const QTextCharFormat& format) {
    QStringList props;
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        props << families.first();
    if (format.fontPointSize() != 12.0)
        props << QString::number(format.fontPointSize());
    if (format.fontWeight() >= QFont::DemiBold)
        props << QStringLiteral("b");
    if (format.fontItalic())
        props << QStringLiteral("i");
    if (format.fontUnderline())
        props << QStringLiteral("u");
    if (format.fontStrikeOut())
        props << QStringLiteral("s");
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        props << format.foreground().color().name();
    return props.isEmpty() ? QString() : QLatin1Char('[') + props.join(u' ') + QLatin1Char(']');
}

inline QString describeAlignment(Qt::Alignment alignment) {
    switch (alignment & Qt::AlignHorizontal_Mask) {
    case Qt::AlignHCenter:
        return QStringLiteral("C");
    case Qt::AlignRight:
        return QStringLiteral("R");
    case Qt::AlignJustify:
        return QStringLiteral("J");
    default:
        return QStringLiteral("L");
    }
}

inline QString describeList(const QTextListFormat& format) {
    QString text;
    switch (format.style()) {
    case QTextListFormat::ListDecimal:
        text = u'#';
        break;
    case QTextListFormat::ListLowerAlpha:
        text = u'a';
        break;
    case QTextListFormat::ListUpperAlpha:
        text = u'A';
        break;
    case QTextListFormat::ListLowerRoman:
        text = u'i';
        break;
    case QTextListFormat::ListUpperRoman:
        text = u'I';
        break;
    case QTextListFormat::ListCircle:
        text = u'o';
        break;
    default:
        text = u'*';
        break;
    }
    if (format.indent() > 1)
        text += u'@' + QString::number(format.indent() - 1);
    // The first number, as the reader keeps it beside Qt's list format.
    if (format.hasProperty(QTextFormat::UserProperty + 1))
        text += u'=' + QString::number(format.intProperty(QTextFormat::UserProperty + 1));
    const bool bullet = text.startsWith(u'*') || text.startsWith(u'o');
    // Qt shows a period where the list names no suffix.
    const QString suffix = format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix()
                                                                             : QStringLiteral(".");
    if (!bullet && (!format.numberPrefix().isEmpty() || suffix != u"."))
        text += u'(' + format.numberPrefix() + u'%' + suffix + u')';
    return text;
}

inline QString describe(const QTextDocument& document) {
    QStringList lines;
    QSet<const QTextList*> lists;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString line;
        if (const QTextTable* table = QTextCursor(block).currentTable()) {
            const QTextTableCell cell = table->cellAt(block.position());
            line += QStringLiteral("T%1,%2 ").arg(cell.row()).arg(cell.column());
        }
        const QTextList* list = block.textList();
        if (list != nullptr && lists.contains(list))
            line += u'~';
        lists.insert(list);
        line += describeAlignment(block.blockFormat().alignment());
        if (list != nullptr)
            line += describeList(list->format());
        line += u'|';
        // An empty line shows the properties of its paragraph mark, which give its height.
        if (block.length() <= 1)
            line += describeFormat(block.charFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            line += describeFormat(fragment.charFormat());
            line += fragment.text().replace(QChar(0x2028), u'/');
        }
        lines << line;
    }
    return lines.join(u'\n');
}
