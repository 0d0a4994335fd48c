// Files are written whole or not at all: the process killed at random moments while it writes each
// kind of file leaves the old file or the new one, never a mixture, and no temporary file that the
// next run would trip over.
#include "killwrites.h"

#include "../support/testfiles.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>

namespace orvella::test {
namespace {

constexpr int kKills = 12;

QByteArray versionBytes(const QString& kind, int version) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reference"));
    for (int v = 0; v <= version; ++v)
        EXPECT_TRUE(writeVersion(kind, path, v));
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                  QDir::System);
}

TEST(KillWhileWriting, LeavesTheOldFileOrTheNewOneAndNothingElse) {
    for (const QString& kind : kWrittenKinds) {
        SCOPED_TRACE(kind.toStdString());
        const QByteArray old = versionBytes(kind, 0);
        const QByteArray fresh = versionBytes(kind, 1);
        ASSERT_FALSE(old.isEmpty());
        ASSERT_NE(old, fresh);
        int leftOld = 0;
        int leftTemporary = 0;
        for (int kill = 0; kill < kKills; ++kill) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("file"));
            ASSERT_TRUE(writeVersion(kind, path, 0));
            QProcess writer;
            writer.start(QStringLiteral(ORVELLA_KILLWRITER), {kind, path});
            ASSERT_TRUE(writer.waitForReadyRead(10000)) << "the writer did not start";
            QThread::usleep(QRandomGenerator::global()->bounded(100000));
            writer.kill();
            ASSERT_TRUE(writer.waitForFinished(10000));
            ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << "it stopped before the kill";
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            EXPECT_TRUE(bytes == old || bytes == fresh)
                << "kill " << kill << ": " << bytes.size() << " bytes, neither version";
            leftOld += bytes == old;
            // Only a kill in the moment between naming the new file and renaming it over the
            // old one leaves the one hidden name, which the next save takes over.
            const QStringList left = entries(dir.path());
            EXPECT_TRUE(left == QStringList{"file"} ||
                        left == QStringList({".file~saving", "file"}))
                << left.join(' ').toStdString();
            leftTemporary += left.size() > 1;
            ASSERT_TRUE(writeVersion(kind, path, 1));
            EXPECT_EQ(entries(dir.path()), QStringList{"file"});
        }
        std::printf("%s: %d of %d kills left the old file, %d the hidden temporary name\n",
                    qPrintable(kind), leftOld, kKills, leftTemporary);
    }
}

} // namespace
} // namespace orvella::test
