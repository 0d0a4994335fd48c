#include "slides/textslide.h"

#include "text/rtfreader.h"

namespace orvella {

Result<void> loadTextSlide(const QString& path, QTextDocument& document) {
    // Rich text when the content is rich text, whatever the extension; plain text otherwise.
    if (const Result<RtfWarnings> read = readRichTextFile(path, document); !read.ok())
        return Failure{read.message()};
    return {};
}

} // namespace orvella
