#include "text/rtfdocumentbuilder.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>

namespace orvella {

namespace {

QTextCharFormat charFormat(const RtfContent& content, const RtfCharProps& props) {
    QTextCharFormat format;
    const auto font = content.fonts.constFind(props.font < 0 ? content.defaultFont : props.font);
    if (font != content.fonts.constEnd())
        format.setFontFamilies(QStringList{font->name});
    // Always set: a format without a size reports 0, which the writer could not write back.
    format.setFontPointSize(props.halfPoints / 2.0);
    format.setFontWeight(props.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(props.italic);
    format.setFontUnderline(props.underline);
    format.setFontStrikeOut(props.strike);
    // \cf0 is the table's first colour, unless that entry is empty (automatic).
    if (props.color >= 0 && props.color < content.colors.size() &&
        content.colors[props.color].isValid())
        format.setForeground(content.colors[props.color]);
    return format;
}

QTextTableFormat tableFormat(const RtfTable& table) {
    QTextTableFormat format;
    format.setCellPadding(2);
    format.setCellSpacing(0);
    if (!table.columnWidthsTwips.isEmpty()) {
        QList<QTextLength> widths;
        for (int twips : table.columnWidthsTwips)
            widths.append(QTextLength(QTextLength::FixedLength, twips / 15.0)); // 96 per inch
        format.setColumnWidthConstraints(widths);
    }
    return format;
}

// Joins list items into QTextLists: items with the same key into one list, items without a key
// when they follow each other.
class ListJoiner {
public:
    void place(QTextCursor& cursor, const RtfListFormat& format) {
        if (!format.isList()) {
            m_neighbour = {};
            return;
        }
        Open& open = format.key == 0 ? m_neighbour : m_keyed[format.key];
        // QTextList::add takes time in proportion to the list's length, so a very long list is
        // made of several lists that look the same.
        if (open.list != nullptr && open.format == format && open.items < itemsPerList) {
            open.list->add(cursor.block());
            ++open.items;
            return;
        }
        QTextListFormat listFormat;
        listFormat.setStyle(format.style);
        listFormat.setIndent(format.level + 1);
        listFormat.setNumberPrefix(format.prefix);
        listFormat.setNumberSuffix(format.suffix);
        const int start =
            open.list != nullptr && open.format == format ? open.start + open.items : format.start;
        if (start != 1)
            listFormat.setProperty(listStartProperty, start);
        open = {cursor.createList(listFormat), 1, start, format};
    }

private:
    static constexpr int itemsPerList = 1000;
    struct Open {
        QTextList* list = nullptr;
        int items = 0;
        int start = 1;
        RtfListFormat format;
    };
    Open m_neighbour;
    QHash<qint64, Open> m_keyed;
};

} // namespace

void fillDocument(const RtfContent& content, QTextDocument& document) {
    document.clear();
    // Without undo records and with one change signal, loading stays linear and lean.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    ListJoiner lists;
    QTextTable* table = nullptr;
    int tableIndex = -1;
    int row = -1;
    int column = -1;
    bool blockFree = true; // the cursor's block is still empty: the next paragraph goes there
    for (const RtfParagraph& paragraph : content.paragraphs) {
        if (paragraph.table != tableIndex) {
            if (table != nullptr) {
                // Qt keeps a block after every table.
                cursor = table->lastCursorPosition();
                cursor.movePosition(QTextCursor::NextBlock);
                cursor.setBlockCharFormat(charFormat(content, {}));
                blockFree = true;
                table = nullptr;
            }
            tableIndex = paragraph.table;
            if (tableIndex >= 0 && tableIndex < content.tables.size()) {
                // A table goes after the block it is inserted at the end of; where there is
                // none, Qt leaves an empty block before it, which gets the default format.
                if (blockFree)
                    cursor.setBlockCharFormat(charFormat(content, {}));
                const RtfTable& read = content.tables[tableIndex];
                table = cursor.insertTable(std::max(read.rows, 1), std::max(read.columns, 1),
                                           tableFormat(read));
                row = column = -1;
            }
        }
        // Fresh formats each time: insertBlock() would otherwise carry the list membership and
        // character format of the block before over.
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(paragraph.alignment);
        const QTextCharFormat mark = charFormat(content, paragraph.mark);
        const bool newCell =
            table != nullptr && (paragraph.row != row || paragraph.column != column);
        if (newCell) {
            row = paragraph.row;
            column = paragraph.column;
            cursor = table->cellAt(row, column).firstCursorPosition();
        }
        if (newCell || blockFree) {
            cursor.setBlockFormat(blockFormat);
            cursor.setBlockCharFormat(mark);
            blockFree = false;
        } else {
            cursor.insertBlock(blockFormat, mark);
        }
        lists.place(cursor, paragraph.list);
        for (const RtfRun& run : paragraph.runs)
            cursor.insertText(run.text, charFormat(content, run.props));
    }
    if (table != nullptr) {
        cursor = table->lastCursorPosition();
        cursor.movePosition(QTextCursor::NextBlock);
        cursor.setBlockCharFormat(charFormat(content, {}));
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

} // namespace orvella
