/*
 * Keeps the slide show as its list file lines and moves it between text, bytes and disk. build and
 * fromText make a PlayList, and toFileBytes writes each line back followed by CR LF.
 * readPlayListFile reads the file under a size bound and decodes it before splitting it, and
 * writePlayListFile hands the bytes to an atomic write.
 */
#include "slides/playlist.h"

#include "base/fileio.h"
#include "base/numbertext.h"
#include "base/textdecode.h"

#include <algorithm>

namespace orvella {

namespace {

// A list of many thousands of paths is far below this; anything larger is not a slide list.
constexpr qint64 kMaxListFileBytes = 16 * 1024 * 1024;

} // namespace

PlayList PlayList::build(bool loop, int durationSeconds, const QStringList& paths) {
    QStringList lines;
    // kFirstSlide equals the two header lines, so the reserve covers them plus one line per path.
    lines.reserve(paths.size() + kFirstSlide);
    lines << (loop ? QStringLiteral("1") : QStringLiteral("0")) << QString::number(durationSeconds);
    lines << paths;
    return PlayList(std::move(lines));
}

PlayList PlayList::fromText(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        // CR LF counts as one break: "a\r\nb" gives "a" and "b", with no empty line between them.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Text that ends without a break still gives its last line, while "a\n" gives only "a".
    if (start < text.size())
        lines << text.mid(start);
    return PlayList(std::move(lines));
}

std::optional<int> PlayList::durationSeconds() const {
    if (m_lines.size() < 2)
        return std::nullopt;
    const std::optional<qint32> value = parseInteger(m_lines[1]);
    if (!value)
        return std::nullopt;
    // A parsed 250 becomes 100 and -3 becomes 0; a line that fails to parse stays nothing instead
    // of being clamped.
    return std::clamp(*value, 0, kMaxDuration);
}

QString PlayList::durationError() const {
    return QStringLiteral("'%1' is not a valid integer value").arg(m_lines.value(1));
}

QByteArray PlayList::toFileBytes() const {
    QByteArray bytes;
    for (const QString& line : m_lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

Result<PlayList> readPlayListFile(const QString& path) {
    // A read failure keeps its message and yields no list; a file over the bound is not decoded at
    // all.
    const Result<QByteArray> content = readFileBounded(path, kMaxListFileBytes);
    if (!content.ok())
        return Failure{content.message()};
    return PlayList::fromText(decodeText(content.value()));
}

Result<void> writePlayListFile(const QString& path, const PlayList& list) {
    return writeFileAtomically(path, list.toFileBytes());
}

} // namespace orvella
