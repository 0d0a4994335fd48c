#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextListFormat>
#include <Qt>

namespace orvella {

// Rich text as read, before it becomes a QTextDocument: the reader fills this first so that a
// file that cannot be read leaves the document untouched.

struct RtfFont {
    QString name;
    int codePage = 0; // 0: the document's code page
};

// The formatting of a run of text, with the properties that depend on its script (the font,
// size, bold and italic of Chinese or Arabic text, say) already chosen.
struct RtfCharProps {
    int font = -1; // -1: the document's default font
    int halfPoints = 24;
    int color = 0; // index into the colour table
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    bool operator==(const RtfCharProps&) const = default;
};

// The number of a list's first item, kept in its QTextListFormat (Qt shows numbers from 1) so
// that the writer writes it back.
inline constexpr int listStartProperty = QTextFormat::UserProperty + 1;

// A list item's numbering; ListStyleUndefined: the paragraph is no list item.
struct RtfListFormat {
    QTextListFormat::Style style = QTextListFormat::ListStyleUndefined;
    int level = 0; // 0 is the outermost
    int start = 1;
    QString prefix;
    QString suffix = QStringLiteral(".");
    // Items with the same key belong to one list, also with other paragraphs in between; key 0
    // joins only neighbouring items.
    qint64 key = 0;
    bool isList() const { return style != QTextListFormat::ListStyleUndefined; }
    bool operator==(const RtfListFormat&) const = default;
};

struct RtfRun {
    RtfCharProps props;
    QString text;
};

struct RtfParagraph {
    Qt::Alignment alignment = Qt::AlignLeft;
    RtfListFormat list;
    int table = -1; // index into RtfContent::tables, -1 outside tables
    int row = 0;
    int column = 0;
    RtfCharProps mark; // the character properties at the paragraph's end, for an empty line
    QList<RtfRun> runs;
};

struct RtfTable {
    int rows = 0;
    int columns = 0;
    QList<int> columnWidthsTwips; // empty when the rows do not give them
};

struct RtfContent {
    QHash<int, RtfFont> fonts;
    int defaultFont = 0;
    QList<QColor> colors; // an invalid colour is automatic
    QList<RtfParagraph> paragraphs;
    QList<RtfTable> tables;
};

} // namespace orvella
