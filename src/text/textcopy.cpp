/*
 * Clears `to` with undo recording off, gives it `from`'s default font, inserts all of `from` as
 * one fragment, then restores the earlier undo setting.
 */
#include "text/textcopy.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace orvella {

void replaceText(QTextDocument& to, const QTextDocument& from) {
    const bool undo = to.isUndoRedoEnabled();
    to.setUndoRedoEnabled(false);
    to.clear();
    to.setDefaultFont(from.defaultFont());
    QTextCursor(&to).insertFragment(QTextDocumentFragment(&from));
    to.setUndoRedoEnabled(undo);
}

} // namespace orvella
