#pragma once

#include "base/result.h"

class QTextDocument;

namespace orvella {

// Loads a text slide (".txt" or ".rtf") into `document`: rich text for rich-text content, plain
// text otherwise. The one place where slide files become text, for the setup window's preview
// and the player alike. On failure the document is left as it was.
Result<void> loadTextSlide(const QString& path, QTextDocument& document);

} // namespace orvella
