#include "base/fileio.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvella;
using namespace Qt::Literals::StringLiterals;

// A read takes memory for what the file holds, not for the limit it is read under.
TEST(FileIo, ReadsWhatTheFileHolds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"small.txt"_s);
    ASSERT_TRUE(writeFileAtomically(path, "seven b").ok());
    const FileContent small = readFileBounded(path, 32 * 1024 * 1024);
    ASSERT_TRUE(small.status.ok()) << small.status.error.toStdString();
    EXPECT_EQ(small.bytes, "seven b");
    EXPECT_LT(small.bytes.capacity(), 1024);

    // At the limit the file is read whole; a byte more is refused.
    ASSERT_TRUE(writeFileAtomically(path, QByteArray(3000, 'x')).ok());
    EXPECT_EQ(readFileBounded(path, 3000).bytes.size(), 3000);
    EXPECT_TRUE(readFileBounded(path, 2999).status.error.contains(u"larger than 2999 bytes"_s));
}
