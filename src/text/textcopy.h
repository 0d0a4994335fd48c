#pragma once

class QTextDocument;

namespace orvella {

// Replaces the content of `to` with a copy of `from` in memory: the text with its fonts, sizes,
// colours, alignment and bullets, and the default font that governs text without its own.
// The copy leaves nothing to undo, so views that are filled again and again do not grow.
void replaceText(QTextDocument& to, const QTextDocument& from);

} // namespace orvella
