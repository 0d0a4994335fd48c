/*
 * Unit tests of the slide models that need no window. They cover how a file name maps to a slide
 * kind and how play list text splits into lines that give the loop flag and the duration. They
 * also cover how play list files are written and read back, how a slide row describes, sorts and
 * sizes a file, and how a text slide loads. Each table-driven test runs every case and prints its
 * input on failure.
 */
#include "slides/filekind.h"
#include "slides/playlist.h"
#include "slides/sliderow.h"
#include "slides/textslide.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace orvella {
namespace {

// Only the part after the last dot of the last path component counts, and both slash and backslash
// end a component. A dot in a folder name, as in "/pics.d/photo", therefore gives no kind, and a
// trailing separator leaves an empty name.
TEST(FileKind, ByExtensionOfTheFileName) {
    const struct {
        const char* path;
        SlideKind kind;
    } cases[] = {
        {"/pics/a.txt", SlideKind::Text},
        {"/pics/a.Txt", SlideKind::Text},
        {"/pics/a.jpg", SlideKind::Jpeg},
        {"/pics/a.JPEG", SlideKind::Jpeg},
        {"/pics/a.png", SlideKind::Png},
        {"/pics/a.BMP", SlideKind::Bitmap},
        {"/pics/a.rtf", SlideKind::RichText},
        {"/pics/a.tiff", SlideKind::Other},
        {"/pics/a.jpg.bak", SlideKind::Other},
        {"/pics/a.bak.jpg", SlideKind::Jpeg},
        {"/pics.d/photo", SlideKind::Other},
        {"C:\\pics.d\\photo", SlideKind::Other},
        {"C:pic.jpg", SlideKind::Jpeg},
        {"D:.d\\x", SlideKind::Other},
        {"/pics/noextension", SlideKind::Other},
        {"/pics/", SlideKind::Other},
        {"/my.jpg/", SlideKind::Other},
        {"", SlideKind::Other},
        {".png", SlideKind::Png},
        {"/pics/a.", SlideKind::Other},
        {"/pics/a.jp g", SlideKind::Other},
        // Only ASCII letters fold: a dotless capital I is no "i".
        {"/pics/a.TXT", SlideKind::Text},
        {"/pics/a.\u0130TF", SlideKind::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileKind(QString::fromUtf8(c.path)), c.kind) << c.path;
}

// A terminator at the very end adds no empty line. CR LF is read as one end, while LF followed by
// CR counts as two, so "1\n\r4" holds an empty line between.
TEST(PlayList, LinesEndAtCrLfLoneLfAndLoneCr) {
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"1\r\n4\r\n/a.jpg\r\n", {"1", "4", "/a.jpg"}},
        {"1\n4\n/a.jpg", {"1", "4", "/a.jpg"}},
        {"1\r4\r/a.jpg\r", {"1", "4", "/a.jpg"}},
        {"0\r\n\r\n/a.jpg\n\n", {"0", "", "/a.jpg", ""}},
        {"\r\n", {""}},
        {"1\n\r4", {"1", "", "4"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayList::fromText(QString::fromLatin1(c.text)).lines(), c.lines) << c.text;
}

TEST(PlayList, LoopOnlyForTheExactLineOne) {
    const struct {
        QStringList lines;
        bool loops;
    } cases[] = {
        {{"1", "4"}, true},   {{"0", "4"}, false},   {{"", "4"}, false}, {{"1 ", "4"}, false},
        {{" 1", "4"}, false}, {{"yes", "4"}, false}, {{}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayList(c.lines).loops(), c.loops) << c.lines.join('|').toStdString();
}

TEST(PlayList, DurationIsClampedAndMustBeAnInteger) {
    const struct {
        QStringList lines;
        std::optional<int> seconds;
    } cases[] = {
        {{"0", "4"}, 4},
        {{"0", "250"}, 100},
        {{"0", "-3"}, 0},
        {{"0", "100"}, 100},
        {{"0", "$A"}, 10},
        {{"0", "four"}, std::nullopt},
        {{"0", "4.5"}, std::nullopt},
        {{"0", ""}, std::nullopt},
        {{"0"}, std::nullopt},
        {{"0", "99999999999"}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayList(c.lines).durationSeconds(), c.seconds)
            << c.lines.join('|').toStdString();
    EXPECT_EQ(PlayList({"0", "four"}).durationError(),
              QStringLiteral("'four' is not a valid integer value"));
}

TEST(PlayList, FileOfThreeSlidesIsFiveCrLfLinesAndReadsBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("show.vsl");
    const PlayList list =
        PlayList::build(false, 4, {"/p/one.jpg", "/p/zwei \u00e4.png", "/p/three.txt"});
    ASSERT_TRUE(writePlayListFile(path, list).ok());
    EXPECT_EQ(readAll(path), "0\r\n4\r\n/p/one.jpg\r\n/p/zwei \xc3\xa4.png\r\n/p/three.txt\r\n");
    const Result<PlayList> read = readPlayListFile(path);
    ASSERT_TRUE(read.ok()) << read.message().toStdString();
    EXPECT_EQ(read.value().lines(), list.lines());
    EXPECT_TRUE(read.value().hasSlides());
    EXPECT_EQ(read.value().lastIndex(), 4);

    // An older file in Windows-1252 still reads.
    writeAll(path, "1\r\n2\r\nC:\\Bilder\\Gr\xfc\xdf.jpg\r\n");
    EXPECT_EQ(readPlayListFile(path).value().line(2),
              QStringLiteral("C:\\Bilder\\Gr\u00fc\u00df.jpg"));
}

// Reading fails for a missing file and for a directory path. The write is made to fail by a
// 100-byte limit, far below 1000 long paths, and its message must name the file. The old two-line
// content must still be on disk afterwards.
TEST(PlayList, UnreadableFilesGiveAnErrorAndAFailedWriteKeepsTheOldFile) {
    QTemporaryDir dir;
    EXPECT_FALSE(readPlayListFile(dir.filePath("missing.vsl")).ok());
    EXPECT_FALSE(readPlayListFile(dir.path()).ok());

    const QString path = dir.filePath("show.vsl");
    writeAll(path, "0\r\n4\r\n");
    QStringList many;
    for (int i = 0; i < 1000; ++i)
        many << QStringLiteral("/a/very/long/folder/name/picture-%1.jpg").arg(i);
    {
        // The braces end this limit's life before the file is read back at the end of the test.
        FileSizeLimit limit(100);
        const Result<void> status = writePlayListFile(path, PlayList::build(true, 4, many));
        EXPECT_FALSE(status.ok());
        EXPECT_TRUE(status.message().contains(QStringLiteral("show.vsl")));
    }
    EXPECT_EQ(readAll(path), "0\r\n4\r\n");
}

// fullPath must rebuild the exact path from location and file name. A file in the root keeps "/"
// as its location, a bare name gets an empty one, and a path that does not exist gives size -1.
TEST(SlideRow, LocationAndFullPath) {
    const struct {
        const char* path;
        const char* file;
        const char* location;
    } cases[] = {
        {"/home/ana/pics/a.jpg", "a.jpg", "/home/ana/pics"},
        {"/a.jpg", "a.jpg", "/"},
        {"a.jpg", "a.jpg", ""},
        {"/pics.d/b c.PNG", "b c.PNG", "/pics.d"},
    };
    for (const auto& c : cases) {
        const SlideRow row = describeSlideFile(QString::fromUtf8(c.path));
        EXPECT_EQ(row.file, QString::fromUtf8(c.file)) << c.path;
        EXPECT_EQ(row.location, QString::fromUtf8(c.location)) << c.path;
        EXPECT_EQ(row.fullPath(), QString::fromUtf8(c.path)) << c.path;
        EXPECT_EQ(row.size, -1) << c.path;
    }
}

TEST(SlideRow, SizeAndTypeOfARealFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.txt");
    writeAll(path, QByteArray(1234, 'x'));
    const SlideRow row = describeSlideFile(path);
    EXPECT_EQ(row.size, 1234);
    EXPECT_EQ(row.type, QStringLiteral("plain text document"));
    EXPECT_EQ(row.text(SlideRow::Size), QStringLiteral("1234"));
}

// Builds a row with no file behind it; every row shares the location "/p", so only the given
// columns tell them apart.
SlideRow row(const char* file, qint64 size, const char* type, const char* dimensions) {
    SlideRow r;
    r.file = QString::fromUtf8(file);
    r.size = size;
    r.type = QString::fromUtf8(type);
    r.location = QStringLiteral("/p");
    r.dimensions = QString::fromUtf8(dimensions);
    return r;
}

// The expected orders are indexes into rows. Equal sizes keep their list order in both directions,
// b.jpg (0) before a2.jpg (3). Names compare without case, so "A.png" sorts first, and descending
// File is the exact reverse of ascending. Type ties fall back to file names, and "JPEG image"
// comes before "plain text document", which comes before "PNG image". The 5000000000 size needs
// more than 32 bits.
TEST(SlideRow, SortOrderByColumn) {
    const QList<SlideRow> rows = {
        row("b.jpg", 300, "JPEG image", "800 X 600"),
        row("A.png", 5000000000, "PNG image", "1024 X 768"),
        row("c.txt", 20, "plain text document", ""),
        row("a2.jpg", 300, "JPEG image", "90 X 90"),
    };
    const struct {
        int column;
        bool descending;
        QList<int> order;
    } cases[] = {
        {SlideRow::Size, true, {1, 0, 3, 2}},
        {SlideRow::Size, false, {2, 0, 3, 1}},
        {SlideRow::File, false, {1, 3, 0, 2}},
        {SlideRow::File, true, {2, 0, 3, 1}},
        // As text: "1024 X 768" before "800 X 600" before "90 X 90"; empty first.
        {SlideRow::Dimensions, false, {2, 1, 0, 3}},
        // Equal types fall back to the file names.
        {SlideRow::Type, false, {3, 0, 2, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sortedSlideRowOrder(rows, c.column, c.descending), c.order)
            << c.column << " " << c.descending;
}

// The longer side becomes 209 and the shorter one scales in proportion, so 400 by 100 gives 209 by
// 52 (100 × 209 / 400 = 52.25). Small pictures are enlarged, a shorter side of 1 stays 1, and an
// empty size gives a 209 square.
TEST(SlideRow, PreviewFitsTheLongerSideTo209) {
    const struct {
        QSize picture;
        QSize fitted;
    } cases[] = {
        {{400, 100}, {209, 52}},      {{100, 400}, {52, 209}}, {{50, 50}, {209, 209}},
        {{0, 0}, {209, 209}},         {{100000, 1}, {209, 1}}, {{1, 60000}, {1, 209}},
        {{60000, 60000}, {209, 209}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(previewFitSize(c.picture), c.fitted)
            << c.picture.width() << "x" << c.picture.height();
}

// A plain text file with Windows-1252 letters and CR LF loads with LF and the letters decoded. A
// failed load returns an error naming the file and leaves the document's earlier text in place. An
// .rtf file is converted, so its control words do not appear in the plain text.
TEST(TextSlide, LoadsPlainAndRichTextAndKeepsTheDocumentOnFailure) {
    QTemporaryDir dir;
    const QString path = dir.filePath("slide.txt");
    writeAll(path, "Line one\r\nGr\xfc\xdf");
    QTextDocument document;
    ASSERT_TRUE(loadTextSlide(path, document).ok());
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Line one\nGr\u00fc\u00df"));
    const Result<void> missing = loadTextSlide(dir.filePath("gone.txt"), document);
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.message().contains(QStringLiteral("gone.txt")));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Line one\nGr\u00fc\u00df"));

    const QString rich = dir.filePath("slide.rtf");
    writeAll(rich, "{\\rtf1\\ansi Plain \\b bold\\b0  text}");
    ASSERT_TRUE(loadTextSlide(rich, document).ok());
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Plain bold text"));
}

} // namespace
} // namespace orvella
