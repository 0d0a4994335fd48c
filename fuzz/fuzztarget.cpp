/*
 * Helpers the fuzz targets share: an offscreen Qt application made once, scratch files in one
 * temporary folder kept for the whole process, and an abort that marks a finding.
 */
#include "fuzztarget.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace orvella::fuzz {

void startApplication(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The target's warnings would drown the fuzzer's own report.
    qputenv("QT_LOGGING_RULES", "*=false");
    static QGuiApplication application(*argc, *argv);
}

QString scratchPath(const QString& name) {
    // The folder is made on the first call only; every later name gives a path in that same
    // folder.
    static const auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        fail("no temporary folder");
    return folder->filePath(name);
}

void writeScratch(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("cannot write the scratch file");
}

void fail(const char* what) {
    std::fprintf(stderr, "fuzz finding: %s\n", what);
    std::abort();
}

} // namespace orvella::fuzz
