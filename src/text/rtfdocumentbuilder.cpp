#include "text/rtfdocumentbuilder.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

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
    if (props.color > 0 && props.color < content.colors.size() &&
        content.colors[props.color].isValid())
        format.setForeground(content.colors[props.color]);
    return format;
}

QTextListFormat::Style listStyle(RtfList list) {
    return list == RtfList::Numbered ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc;
}

} // namespace

void fillDocument(const RtfContent& content, QTextDocument& document) {
    document.clear();
    // Without undo records and with one change signal, loading stays linear and lean.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    QTextList* list = nullptr;
    RtfList listKind = RtfList::None;
    bool first = true;
    for (const RtfParagraph& paragraph : content.paragraphs) {
        // Fresh formats each time: insertBlock() would otherwise carry the list membership and
        // character format of the block before over.
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(paragraph.props.alignment);
        const QTextCharFormat mark = charFormat(content, paragraph.mark);
        if (first) {
            cursor.setBlockFormat(blockFormat);
            cursor.setBlockCharFormat(mark);
            first = false;
        } else {
            cursor.insertBlock(blockFormat, mark);
        }
        const RtfList kind = paragraph.props.list;
        if (kind == RtfList::None) {
            list = nullptr;
        } else if (list != nullptr && kind == listKind) {
            list->add(cursor.block());
        } else {
            QTextListFormat listFormat;
            listFormat.setStyle(listStyle(kind));
            list = cursor.createList(listFormat);
        }
        listKind = kind;
        for (const RtfRun& run : paragraph.runs)
            cursor.insertText(run.text, charFormat(content, run.props));
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

} // namespace orvella
