#pragma once

#include <QByteArray>
#include <QString>

namespace orvella {

// Outcome of reading or writing a file: success, or a message for the operator that names the
// file and the system's reason.
struct FileStatus {
    QString error;
    bool ok() const { return error.isEmpty(); }
};

struct FileContent {
    QByteArray bytes;
    FileStatus status;
};

// Reads a whole regular file of at most maxBytes bytes. Larger files, and things that are not
// regular files (folders, pipes, devices), are refused so hostile input cannot exhaust memory or
// block the caller.
FileContent readFileBounded(const QString& path, qint64 maxBytes);

// Writes the file whole or not at all: the bytes go to a temporary file in the same folder, which
// then replaces the old file, so a failure leaves the earlier content untouched.
FileStatus writeFileAtomically(const QString& path, const QByteArray& bytes);

// As writeFileAtomically, for callers that word the message themselves: the system's reason text
// when the file cannot be written, else empty.
QString replaceFile(const QString& path, const QByteArray& bytes);

} // namespace orvella
