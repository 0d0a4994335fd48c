#pragma once

// What every fuzz target shares: the input as Qt bytes, the Qt application some readers need, and
// a file in a private folder for the readers that take a path.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace orvella::fuzz {

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Starts a Qt application on the offscreen platform (fonts and text documents need one).
void startApplication(int* argc, char*** argv);

// A path in a private temporary folder with the given name, removed when the process ends.
QString scratchPath(const QString& name);

// Puts the bytes in the file at path; aborts when that fails, which is no finding of the target.
void writeScratch(const QString& path, const QByteArray& bytes);

// Ends the run as a finding, naming what did not hold.
[[noreturn]] void fail(const char* what);

} // namespace orvella::fuzz
