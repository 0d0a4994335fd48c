/*
 * Tests IniFile by feeding it raw bytes and checking either the values read back or the bytes
 * written back. fromBytes parses a file, the read calls look up a section and key and fall back to
 * a default, the write calls change entries, and toBytes serialises the result. load and save move
 * that content to and from disk. Most tests are tables run in a loop, with SCOPED_TRACE naming the
 * rule of the failing row. A fixed-seed run of random bytes checks that one parse-and-write pass
 * already gives output that rewrites to itself.
 */
#include "base/inifile.h"

#include "../support/testfiles.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace orvella;
using namespace Qt::Literals::StringLiterals;

namespace {

// Chosen so that it cannot equal any value a case stores. A result equal to it therefore proves
// the lookup found no entry, while an empty string stays a real value, as in the "an empty value
// is a value" case.
const QString missing = QStringLiteral("<default>");

} // namespace

TEST(IniFile, ReadsLinesByTheIniRules) {
    struct Case {
        const char* rule;
        QByteArray file;
        QString section;
        QString key;
        QString expected;
    };
    // An expected value of missing means the line was not taken as an entry. The NUL case gives
    // its length, 19, to QByteArray because a plain literal would end at its first NUL byte and
    // the rest of the file would be lost.
    const Case cases[] = {
        {"lines and the parts around = are trimmed", "  [ Opt ]  \r\n \t key  =  a  b \t\r\n",
         "Opt", "key", "a  b"},
        {"names match in any case", "[OPTIONS]\r\nOptShowRedPoint=1\r\n", "options",
         "optShowredpoint", "1"},
        {"comment lines are skipped", "[s]\r\n;k=1\r\n  ; k=2\r\n", "s", ";k", missing},
        {"a comment does not hide the key after it", "[s]\r\n;k=1\r\nk=2\r\n", "s", "k", "2"},
        {"blank lines are skipped", "\r\n\r\n[s]\r\n\r\n   \r\nk=v\r\n\r\n", "s", "k", "v"},
        {"lines before the first section are skipped", "k=early\r\n[s]\r\nother=1\r\n", "s", "k",
         missing},
        {"keys before the first section belong to no section", "k=early\r\n[s]\r\n", "", "k",
         missing},
        {"the first = splits key and value", "[s]\r\nk = a=b \r\n", "s", "k", "a=b"},
        {"an empty value is a value", "[s]\r\nk=\r\n", "s", "k", ""},
        {"a line without = is skipped", "[s]\r\njunk\r\n", "s", "junk", missing},
        {"an empty key is skipped", "[s]\r\n = v\r\n", "s", "", missing},
        {"an unclosed section header is skipped", "[s]\r\n[t\r\nk=v\r\n", "s", "k", "v"},
        {"a repeated key: the first value counts", "[s]\r\nk=1\r\nK=2\r\n", "s", "k", "1"},
        {"a repeated section continues the first", "[s]\r\na=1\r\n[t]\r\n[S]\r\nb=2\r\n", "s", "b",
         "2"},
        {"a repeated section does not override a key", "[s]\r\na=1\r\n[S]\r\na=3\r\n", "s", "a",
         "1"},
        {"LF line ends", "[s]\nk=v\n", "s", "k", "v"},
        {"CR line ends", "[s]\rk=v\rz=1", "s", "k", "v"},
        {"no line end after the last line", "[s]\r\nk=v", "s", "k", "v"},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF[s]\r\nk=Zo\xC3\xAB\r\n", "s", "k",
         u"Zo\u00EB"_s},
        {"Windows-1252 when not UTF-8", "[s]\r\nk=Zo\xEB \x80\r\n", "s", "k", u"Zo\u00EB \u20AC"_s},
        {"NUL and control bytes around a line are trimmed",
         QByteArray("\x00\x01[s]\x00\x1F\r\n\x00\x07k=v\x00\x00\r\n", 19), "s", "k", "v"},
        {"a missing section gives the default", "[s]\r\nk=v\r\n", "t", "k", missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // A fresh IniFile for each case, so no case sees entries left by another.
        const IniFile ini = IniFile::fromBytes(c.file);
        EXPECT_EQ(ini.readString(c.section, c.key, missing), c.expected);
    }
}

TEST(IniFile, ReadsNumbersAndTruthValues) {
    struct Case {
        QByteArray value;
        qint32 integer; // read with the default 77
        bool truth;     // read with the default true
        double decimal; // read with the default -1.5
    };
    // Each row reads one value three ways; where the expected value equals the default passed in,
    // the reader refused the text. Hex with $ or 0x is taken as a 32-bit pattern, so $FFFFFFFF
    // gives -1, while the 33-bit $100000000 gives 77. Decimal 2147483648, one past the qint32
    // maximum, also gives 77, yet readFloat takes it. readFloat takes a comma or a dot as the
    // decimal mark and an exponent, but not hex, thousands separators, nan, inf or 1e999. readBool
    // is false only where the integer is zero. In every other row it expects its default, true, so
    // the table cannot tell a parsed non-zero value from a refused one.
    const Case cases[] = {
        {"42", 42, true, 42},
        {"-7", -7, true, -7},
        {"+7", 7, true, 7},
        {"0", 0, false, 0},
        {"2", 2, true, 2},
        {"$1F", 31, true, -1.5},
        {"0x1f", 31, true, -1.5},
        {"0X1F", 31, true, -1.5},
        {"$0", 0, false, -1.5},
        {"-$10", -16, true, -1.5},
        {"$FFFFFFFF", -1, true, -1.5},
        {"$100000000", 77, true, -1.5},
        {"2147483647", 2147483647, true, 2147483647.0},
        {"2147483648", 77, true, 2147483648.0},
        {"-2147483648", -2147483647 - 1, true, -2147483648.0},
        {"99.5", 77, true, 99.5},
        {"99,5", 77, true, 99.5},
        {"1e2", 77, true, 100},
        {"1,000.5", 77, true, -1.5},
        {"12abc", 77, true, -1.5},
        {"1 2", 77, true, -1.5},
        {"", 77, true, -1.5},
        {"$", 77, true, -1.5},
        {"0x", 77, true, -1.5},
        {"-", 77, true, -1.5},
        {"$G", 77, true, -1.5},
        {"nan", 77, true, -1.5},
        {"inf", 77, true, -1.5},
        {"1e999", 77, true, -1.5},
        {"\xD9\xA3", 77, true, -1.5}, // an Arabic-Indic digit is no number here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        // The value sits between "k=" and CR LF, so it goes through the same line trimming as a
        // real file before the number rules see it.
        const IniFile ini = IniFile::fromBytes("[s]\r\nk=" + c.value + "\r\n");
        EXPECT_EQ(ini.readInteger("s", "k", 77), c.integer);
        EXPECT_EQ(ini.readBool("s", "k", true), c.truth);
        EXPECT_EQ(ini.readFloat("s", "k", -1.5), c.decimal);
    }
    // A default-constructed IniFile has no sections, so every read returns exactly the default it
    // is given, including false for readBool.
    const IniFile empty;
    EXPECT_EQ(empty.readInteger("s", "k", 77), 77);
    EXPECT_FALSE(empty.readBool("s", "k", false));
    EXPECT_EQ(empty.readFloat("s", "k", 2.5), 2.5);
}

TEST(IniFile, WritesSectionsInOrderKeepingWhatItDoesNotKnow) {
    struct Case {
        const char* rule;
        QByteArray before;
        std::function<void(IniFile&)> change;
        QByteArray after;
    };
    // Going by the expected bytes, toBytes writes CR LF line ends, key=value with no spaces, and
    // one empty line after each section. It drops comments and blank lines, keeps the file's
    // spelling of a section name, writes each repeated section or key once, and keeps the first
    // value of a repeated key.
    const Case cases[] = {
        {"a new file: sections in the order written, CR LF, an empty line after each", "",
         [](IniFile& ini) {
             // Sections appear in the order they are first written, so Velikost comes before
             // Options.
             ini.writeString("Velikost", "Levo", "1420");
             ini.writeInteger("Velikost", "Gor", -300);
             ini.writeBool("Options", "optCenter", true);
             ini.writeBool("Options", "optStbar", false);
         },
         "[Velikost]\r\nLevo=1420\r\nGor=-300\r\n\r\n[Options]\r\noptCenter=1\r\noptStbar="
         "0\r\n\r\n"},
        {"unknown sections and keys survive, comments and blanks do not, new sections go last",
         "; comment\n[Extra]\nfoo = bar \n\n[Options]\nmine=1\nzzz=9\n",
         [](IniFile& ini) {
             // New is written first but comes out last, after the sections read from the file. The
             // new key added goes after the existing zzz in Options.
             ini.writeString("New", "a", "b");
             ini.writeInteger("Options", "mine", 2);
             ini.writeInteger("Options", "added", 3);
         },
         "[Extra]\r\nfoo=bar\r\n\r\n[Options]\r\nmine=2\r\nzzz=9\r\nadded=3\r\n\r\n"
         "[New]\r\na=b\r\n\r\n"},
        {"a rewritten key keeps its place and takes the writer's spelling",
         "[OPTIONS]\r\nOPTSHOWREDPOINT=1\r\nafter=1\r\n",
         [](IniFile& ini) { ini.writeInteger("Options", "optShowredpoint", 0); },
         "[OPTIONS]\r\noptShowredpoint=0\r\nafter=1\r\n\r\n"},
        {"repeated sections and keys are written once",
         "[s]\r\na=1\r\nA=2\r\n[t]\r\n[S]\r\nb=3\r\n", [](IniFile&) {},
         "[s]\r\na=1\r\nb=3\r\n\r\n[t]\r\n\r\n"},
        {"decimal numbers in the shortest form with at most 15 digits", "",
         [](IniFile& ini) {
             // In double arithmetic 0.1 + 0.2 is not exactly 0.3, but with at most 15 significant
             // digits it is written as 0.3. In the same way 1.0 / 3 is written as fifteen threes,
             // and 1e20 takes the exponent form 1e+20.
             ini.writeFloat("d", "a", 100);
             ini.writeFloat("d", "b", 99.5);
             ini.writeFloat("d", "c", 0.995 * 100);
             ini.writeFloat("d", "d", 0.1 + 0.2);
             ini.writeFloat("d", "e", 1.0 / 3);
             ini.writeFloat("d", "f", -0.25);
             ini.writeFloat("d", "g", 1e20);
         },
         "[d]\r\na=100\r\nb=99.5\r\nc=99.5\r\nd=0.3\r\ne=0.333333333333333\r\nf=-0.25\r\n"
         "g=1e+20\r\n\r\n"},
        {"line breaks inside a value cannot split the line", "",
         [](IniFile& ini) { ini.writeString("s", "k", "one\r\n[two]\nthree"); },
         "[s]\r\nk=one  [two] three\r\n\r\n"},
        {"Windows-1252 text is written back as UTF-8", "[s]\r\nk=Zo\xEB\r\n", [](IniFile&) {},
         "[s]\r\nk=Zo\xC3\xAB\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        IniFile ini = IniFile::fromBytes(c.before);
        c.change(ini);
        // The bytes are compared as std::string so a mismatch prints both texts.
        EXPECT_EQ(ini.toBytes().toStdString(), c.after.toStdString());
    }
}

// Whatever junk comes in, reading never fails and what is written reads back to the same file.
TEST(IniFile, BinaryJunkReadsToAFileThatRewritesUnchanged) {
    // About a third of the junk bytes come from the characters the parser reacts to: brackets, =,
    // ;, space, CR, LF and tab. Random input then forms headers and key lines often enough to test
    // those rules.
    const QByteArray structure = "[]=; \r\n\t";
    // A fixed seed makes every run draw the same 200 inputs, so a failure can be replayed.
    QRandomGenerator random(20261215);
    int sectionsSeen = 0;
    for (int round = 0; round < 200; ++round) {
        // Lengths from 1 to 4096 bytes, so no input is empty.
        QByteArray junk(1 + random.bounded(4096), '\0');
        for (char& byte : junk) {
            byte = random.bounded(3) == 0 ? structure[random.bounded(int(structure.size()))]
                                          : char(random.bounded(256));
        }
        // After one parse-and-write pass, the output must be a fixed point: parsing and writing it
        // again gives the same bytes.
        const QByteArray written = IniFile::fromBytes(junk).toBytes();
        // Counts the rounds whose output is not empty, that is, where at least one section header
        // survived parsing.
        if (!written.isEmpty())
            ++sectionsSeen;
        // ASSERT ends the loop at the first failure and prints the junk in hex so that input can
        // be fed back in.
        ASSERT_EQ(IniFile::fromBytes(written).toBytes(), written) << junk.toHex().toStdString();
    }
    // More than 50 of the 200 rounds must reach a section; otherwise the fixed-point check passed
    // only on empty output.
    EXPECT_GT(sectionsSeen, 50); // the junk did reach the section and key rules
}

TEST(IniFile, LoadsAndSavesFilesOnDisk) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("test.ini");

    IniFile ini;
    // Loading from a path where no file exists succeeds and leaves the content empty.
    ASSERT_TRUE(ini.load(path).ok()) << "an absent file reads as empty";
    ini.writeString("s", "k", "v");
    ini.writeFloat("s", "zoom", 99.5);
    const Result<void> saved = ini.save(path);
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
    EXPECT_EQ(readAll(path), "[s]\r\nk=v\r\nzoom=99.5\r\n\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"test.ini"})
        << "no temporary file is left behind";

    IniFile again;
    ASSERT_TRUE(again.load(path).ok());
    // 99.5 round-trips exactly, because writeFloat stored it as the text 99.5.
    EXPECT_EQ(again.readFloat("s", "zoom", 0), 99.5);
}

TEST(IniFile, RefusesWhatIsNotASmallRegularFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString huge = dir.filePath("huge.ini");
    // The content is maxFileBytes plus the 10-byte header, so the file goes past the limit even
    // though it starts with a valid key.
    writeAll(huge, "[s]\r\nk=v\r\n" + QByteArray(IniFile::maxFileBytes, 'x'));
    const QString folder = dir.filePath("folder.ini");
    ASSERT_TRUE(QDir().mkdir(folder));
    // A file that is there under a name that is not UTF-8 is not an absent one.
    const QByteArray latin1Name = QFile::encodeName(dir.path()) + "/Gr\xFC\xDF"
                                                                  "e.ini";
    const int fd = ::open(latin1Name.constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // decodeName replaces the byte that is not UTF-8, so this path no longer names the file on
    // disk. load must report that, not treat the file as absent.
    const QString latin1 = QFile::decodeName(latin1Name);

    for (const auto& [path, reason] :
         {std::pair{huge, QString("larger than")}, std::pair{folder, QString("not a regular")},
          std::pair{latin1, QString("not valid UTF-8")}}) {
        SCOPED_TRACE(path.toStdString());
        // Starting with k=old shows whether a failed load clears what was there before.
        IniFile ini = IniFile::fromBytes("[s]\r\nk=old\r\n");
        const Result<void> status = ini.load(path);
        EXPECT_TRUE(status.message().startsWith("Cannot open file \"" + path + "\"."))
            << status.message().toStdString();
        EXPECT_TRUE(status.message().contains(reason)) << status.message().toStdString();
        EXPECT_EQ(ini.readString("s", "k", missing), missing) << "a failed load leaves it empty";
    }
    ::unlink(latin1Name.constData());
}

TEST(IniFile, AFailedSaveLeavesTheOldFileWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("test.ini");
    const QByteArray old = "[s]\r\nk=old\r\n";
    writeAll(path, old);
    IniFile ini;
    ASSERT_TRUE(ini.load(path).ok());
    // 200 characters make the new content longer than the 12-byte old file.
    ini.writeString("s", "k", QString(200, 'n'));

    Result<void> status;
    {
        // fullDisk lives only in this block, so whatever it sets up around the old file's size
        // covers just this save. The save must then fail.
        const FileSizeLimit fullDisk(old.size());
        status = ini.save(path);
    }
    EXPECT_TRUE(status.message().startsWith("Cannot create file \"" + path + "\". "))
        << status.message().toStdString();
    // The old bytes must still be there after the failed save, so the file was not truncated or
    // partly rewritten.
    EXPECT_EQ(readAll(path), old.toStdString());
    // Only test.ini is left in the folder, so the failed save removed anything it had created.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"test.ini"});

    // The same "Cannot create file" message is expected when the folder that should hold the file
    // does not exist.
    const QString noFolder = dir.filePath("missing/test.ini");
    status = ini.save(noFolder);
    EXPECT_TRUE(status.message().startsWith("Cannot create file \"" + noFolder + "\". "))
        << status.message().toStdString();
}
