#pragma once

// A document as compact text, so that tests compare whole documents in one readable string.
//
// One line per block: its alignment (L, C, R, J), then "*" for a bullet item or "#" for a
// numbered one, "|", and its runs (for an empty block, the properties of its mark). A run with
// properties other than the defaults (no font named, 12 points, no styles, no colour) starts with
// them in brackets: the font family, the size, b i u s, the colour as #rrggbb. Lists: "~" starts a
// line whose block joins the list of the block before it. U+2028 (a line break inside a paragraph)
// shows as "/".

#include <QFont>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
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

inline QString describe(const QTextDocument& document) {
    QStringList lines;
    const QTextList* previousList = nullptr;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString line;
        const QTextList* list = block.textList();
        if (list != nullptr && list == previousList)
            line += u'~';
        previousList = list;
        line += describeAlignment(block.blockFormat().alignment());
        if (list != nullptr)
            line += list->format().style() == QTextListFormat::ListDecimal ? u'#' : u'*';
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
