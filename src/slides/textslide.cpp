#include "slides/textslide.h"

#include "base/textdecode.h"

#include <QTextDocument>

namespace orvella {

namespace {

// Far above any text a slide can show; a larger file is refused rather than read into memory.
constexpr qint64 kMaxTextSlideBytes = 32 * 1024 * 1024;

} // namespace

FileStatus loadTextSlide(const QString& path, QTextDocument& document) {
    const FileContent content = readFileBounded(path, kMaxTextSlideBytes);
    if (!content.status.ok())
        return content.status;
    document.setPlainText(decodeText(content.bytes));
    return {};
}

} // namespace orvella
