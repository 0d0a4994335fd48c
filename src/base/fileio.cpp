#include "base/fileio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace orvella {

namespace {

FileStatus openError(const QString& path, const QString& reason) {
    return {
        QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), reason)};
}

FileStatus tooLargeError(const QString& path, qint64 maxBytes) {
    return openError(path, QStringLiteral("The file is larger than %1 bytes.").arg(maxBytes));
}

FileStatus createError(const QString& path, const QString& reason) {
    return {QStringLiteral("Cannot create file \"%1\". %2")
                .arg(QDir::toNativeSeparators(path), reason)};
}

} // namespace

FileContent readFileBounded(const QString& path, qint64 maxBytes) {
    const QFileInfo info(path);
    if (!info.exists())
        return {{}, openError(path, QStringLiteral("The file does not exist."))};
    if (!info.isFile())
        return {{}, openError(path, QStringLiteral("It is not a regular file."))};
    if (info.size() > maxBytes)
        return {{}, tooLargeError(path, maxBytes)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, openError(path, file.errorString())};
    // Memory for what the file holds, not for the limit. The file may have grown since its size
    // was taken: read on in steps, to one byte past the limit, to notice.
    QByteArray bytes = file.read(std::min(info.size(), maxBytes) + 1);
    while (bytes.size() <= maxBytes && file.error() == QFileDevice::NoError) {
        constexpr qint64 step = 1 << 20;
        const QByteArray more = file.read(std::min(maxBytes + 1 - bytes.size(), step));
        if (more.isEmpty())
            break;
        bytes += more;
    }
    if (file.error() != QFileDevice::NoError)
        return {{}, openError(path, file.errorString())};
    if (bytes.size() > maxBytes)
        return {{}, tooLargeError(path, maxBytes)};
    return {bytes, {}};
}

FileStatus writeFileAtomically(const QString& path, const QByteArray& bytes) {
    const QString reason = replaceFile(path, bytes);
    if (!reason.isEmpty())
        return createError(path, reason);
    return {};
}

QString replaceFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // QSaveFile::commit() misses a short write while it flushes its buffer and would put a
    // truncated file in place (seen with a full disk), so the flush is checked here first.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace orvella
