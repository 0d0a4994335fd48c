#pragma once

#include "text/rtfcontent.h"

#include <QTextDocument>

namespace orvella {

// Replaces the document's content with the rich text read: one block per paragraph, consecutive
// bullet (or numbered) paragraphs joined into one list.
void fillDocument(const RtfContent& content, QTextDocument& document);

} // namespace orvella
