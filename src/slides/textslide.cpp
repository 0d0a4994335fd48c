#include "slides/textslide.h"

#include "text/rtfreader.h"

namespace orvella {

FileStatus loadTextSlide(const QString& path, QTextDocument& document) {
    // Rich text when the content is rich text, whatever the extension; plain text otherwise.
    const RtfReadResult read = readRichTextFile(path, document);
    return {read.error};
}

} // namespace orvella
