// Reading files from outside: what is refused at the door, and with which reason, before anything
// is read.
#include "base/fileio.h"

#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvella::test {
namespace {

constexpr qint64 kLimit = 1024;

TEST(FileIo, RefusesWhatItMustNotReadWholeWithTheReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A sparse file of 2 GB, which would take seconds and gigabytes to read.
    const QString sparse = dir.filePath("sparse.txt");
    writeAll(sparse, "x");
    ASSERT_EQ(truncate(QFile::encodeName(sparse).constData(), qint64(2) << 30), 0);
    const QString fifo = dir.filePath("pipe.txt");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A name whose bytes are not UTF-8 comes from the system with the bad byte replaced.
    const QByteArray latin1Name = QFile::encodeName(dir.path()) + "/caf\xE9.txt";
    const int fd = open(latin1Name.constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    close(fd);
    const QString latin1 = QFile::decodeName(latin1Name);

    const struct {
        QString path;
        QString reason;
    } cases[] = {
        {sparse, "The file is larger than 1024 bytes."},
        {dir.path(), "It is not a regular file."},
        {fifo, "It is not a regular file."},
        {"/dev/zero", "It is not a regular file."},
        {dir.filePath("missing.txt"), "The file does not exist."},
        {latin1, "The file name is not valid UTF-8 text, so the file cannot be found by it."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const Result<QByteArray> content = readFileBounded(c.path, kLimit);
        EXPECT_EQ(content.message(), QStringLiteral("Cannot open file \"%1\". %2")
                                         .arg(QDir::toNativeSeparators(c.path), c.reason));
        EXPECT_TRUE(content.value().isEmpty());
    }
    // The temporary folder cannot remove what it cannot name.
    unlink(latin1Name.constData());
}

// The limit is what may be read, not what is set aside: a limit far beyond the memory of any
// machine still reads a small file.
TEST(FileIo, ReadsWhatTheFileHoldsUpToTheLimit) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("list.txt");
    for (const QByteArray& bytes : {QByteArray("a.jpg\r\n"), QByteArray(), QByteArray(kLimit, 'x'),
                                    QByteArray(200000, 'y')}) {
        SCOPED_TRACE(bytes.size());
        writeAll(path, bytes);
        const Result<QByteArray> content = readFileBounded(path, qint64(1) << 50);
        EXPECT_TRUE(content.ok()) << content.message().toStdString();
        EXPECT_EQ(content.value(), bytes);
    }
    writeAll(path, QByteArray(kLimit, 'x'));
    EXPECT_TRUE(readFileBounded(path, kLimit).ok()) << "exactly the limit is read";
    writeAll(path, QByteArray(kLimit + 1, 'x'));
    EXPECT_FALSE(readFileBounded(path, kLimit).ok());
}

} // namespace
} // namespace orvella::test
