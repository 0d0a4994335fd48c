#pragma once

#include "base/result.h"

#include <QByteArray>
#include <QString>

class QFile;

namespace orvella {

// Whether no file has this name. A name that the system gave with bytes that are not valid UTF-8
// has them replaced, so it names no file, yet the file is there: that is not absent.
bool fileIsAbsent(const QString& path);

// Opens the file (named by fileName()) for reading when it is a regular file of at most maxBytes
// bytes. Larger files, names that are not valid UTF-8 and things that are not regular files
// (folders, pipes, devices) are refused before anything is read, so hostile input can neither
// exhaust memory nor block the caller. Returns the reason for the operator, else empty.
QString openBoundedFile(QFile& file, qint64 maxBytes);

// Reads a whole file that openBoundedFile accepts; memory grows with what the file holds.
Result<QByteArray> readFileBounded(const QString& path, qint64 maxBytes);

// Writes the file whole or not at all: the bytes go to a temporary file in the same folder, which
// then replaces the old file, so a failure, or the process killed at any moment, leaves the
// earlier content untouched.
Result<void> writeFileAtomically(const QString& path, const QByteArray& bytes);

// As writeFileAtomically, for callers that word the message themselves: the system's reason text
// when the file cannot be written, else empty.
QString replaceFile(const QString& path, const QByteArray& bytes);

} // namespace orvella
