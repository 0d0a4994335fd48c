/*
 * Reads whole files under a size cap and turns file replacement into a Result. readFileBounded
 * lets openBoundedFile check existence, kind and size and open the file. It then reads in chunks
 * up to one byte past the cap, so a file that grew after the size check is still refused.
 * writeFileAtomically turns replaceFile's reason text into a message that names the file.
 */
#include "base/fileio.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace orvella {

namespace {

Failure openError(const QString& path, const QString& reason) {
    return {fileMessage(u"Cannot open file", path, reason)};
}

QString tooLargeReason(qint64 maxBytes) {
    return QStringLiteral("The file is larger than %1 bytes.").arg(maxBytes);
}

constexpr qint64 kReadChunk = 64 * 1024;

} // namespace

bool fileIsAbsent(const QString& path) {
    // A path holding U+FFFD came from bytes that were not UTF-8, so not finding it by that name
    // does not prove the file is missing.
    return !QFileInfo::exists(path) && !path.contains(QChar::ReplacementCharacter);
}

QString openBoundedFile(QFile& file, qint64 maxBytes) {
    const QFileInfo info(file.fileName());
    if (fileIsAbsent(file.fileName()))
        return QStringLiteral("The file does not exist.");
    // Only reached when fileIsAbsent said no, so a name that does not exist here is the
    // replaced-character case.
    if (!info.exists())
        return QStringLiteral("The file name is not valid UTF-8 text, so the file cannot be "
                              "found by it.");
    if (!info.isFile())
        return QStringLiteral("It is not a regular file.");
    // Size and kind are checked before opening, so a folder, pipe or device is never opened and
    // cannot block the read.
    if (info.size() > maxBytes)
        return tooLargeReason(maxBytes);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString() + QLatin1Char('.');
    return {};
}

Result<QByteArray> readFileBounded(const QString& path, qint64 maxBytes) {
    QFile file(path);
    if (const QString reason = openBoundedFile(file, maxBytes); !reason.isEmpty())
        return openError(path, reason);
    // Read in chunks rather than asking for the whole limit at once, which would allocate it; the
    // file may also have grown since its size was checked.
    QByteArray bytes;
    // Reserves the size seen now, not maxBytes, so a small file with a large cap allocates little.
    bytes.reserve(qsizetype(file.size()));
    while (bytes.size() <= maxBytes) {
        // Asks for at most one byte past the cap. With maxBytes 100000, the second chunk asks for
        // min(65536, 100001 - 65536) = 34465; if all of them come, the size is 100001, the loop
        // ends and the file is too large.
        const qint64 wanted = std::min(kReadChunk, maxBytes + 1 - bytes.size());
        const qsizetype start = bytes.size();
        bytes.resize(start + qsizetype(wanted));
        const qint64 read = file.read(bytes.data() + start, wanted);
        if (read < 0)
            return openError(path, file.errorString());
        // Shrinks back to what was really read, so a short read leaves no unfilled tail.
        bytes.resize(start + qsizetype(read));
        // A read of zero means end of file, and the file stayed within the cap.
        if (read == 0)
            return bytes;
    }
    return openError(path, tooLargeReason(maxBytes));
}

Result<void> writeFileAtomically(const QString& path, const QByteArray& bytes) {
    // replaceFile gives an empty reason on success.
    const QString reason = replaceFile(path, bytes);
    if (reason.isEmpty())
        return {};
    return Failure{fileMessage(u"Cannot create file", path, reason)};
}

} // namespace orvella
