// The value-or-message outcome: what a failure keeps, and that naming the file touches only a
// failure.
#include "base/result.h"

#include <QDir>
#include <QSize>
#include <gtest/gtest.h>

using namespace orvella;

TEST(Result, HoldsAValueOrAMessageAndAStandInOnlyWhenGiven) {
    const Result<QSize> read = QSize(3, 2);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.value(), QSize(3, 2));
    EXPECT_TRUE(read.message().isEmpty());

    const Result<QSize> failed = Failure{QStringLiteral("The file does not exist.")};
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.message(), QStringLiteral("The file does not exist."));
    // The value of a failure is a default QSize, which is invalid.
    EXPECT_FALSE(failed.value().isValid()) << "a failure leaves no value behind";

    // Built from both a value and a Failure, a Result is not ok, yet value() still returns the
    // value it was given.
    const Result<QSize> standIn(QSize(640, 480), Failure{QStringLiteral("Unreadable.")});
    EXPECT_FALSE(standIn.ok());
    EXPECT_EQ(standIn.value(), QSize(640, 480));

    // A default-constructed Result<void> counts as success.
    const Result<void> done;
    EXPECT_TRUE(done.ok());
    EXPECT_FALSE(Result<void>(Failure{QStringLiteral("Disk full.")}).ok());
}

// nameFile puts the verb and the quoted path, with native separators, in front of a failure's
// message. Result<void> behaves the same way. On success it changes nothing, so ok() and the value
// stay as they were.
TEST(Result, NamingTheFileRewordsOnlyAFailure) {
    const QString path = QStringLiteral("/slides/show.vsl");
    const QString named =
        QStringLiteral("Cannot read file \"%1\". Bad data.").arg(QDir::toNativeSeparators(path));

    Result<QSize> failed = Failure{QStringLiteral("Bad data.")};
    EXPECT_EQ(failed.nameFile(u"Cannot read file", path).message(), named);
    Result<void> failedWithout = Failure{QStringLiteral("Bad data.")};
    EXPECT_EQ(failedWithout.nameFile(u"Cannot read file", path).message(), named);

    Result<QSize> read = QSize(3, 2);
    EXPECT_TRUE(read.nameFile(u"Cannot read file", path).ok());
    EXPECT_EQ(read.value(), QSize(3, 2));
    Result<void> done;
    EXPECT_TRUE(done.nameFile(u"Cannot create file", path).ok());
}
