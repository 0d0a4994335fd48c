#pragma once

#include "base/fileio.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace orvella {

// An INI-style file held in memory: sections of key=value lines, names matched without regard to
// case. Reading keeps every section and key it meets, in order, so that writing the file back
// changes only the keys written; comments and blank lines are not kept.
//
// Reading rules: line ends CR LF, LF or CR; each line is trimmed of blanks and control
// characters; empty lines and lines starting with ";" are skipped; "[name]" opens a section;
// inside a section, "key=value" splits at the first "=" and both parts are trimmed. Lines before
// the first section, lines without "=" and lines with an empty key are skipped. A section that
// appears again continues the first one, and a key that appears again in a section is ignored:
// the first value is the one read, and the file is written back with each key once.
class IniFile {
public:
    // Settings and scroll text files are a few kilobytes; anything this large is not one of them.
    static constexpr qint64 maxFileBytes = 1024 * 1024;

    // UTF-8, or Windows-1252 when the bytes are not valid UTF-8.
    static IniFile fromBytes(const QByteArray& bytes);
    // UTF-8 with CR LF line ends: each section, its keys, then an empty line.
    QByteArray toBytes() const;

    // Replaces the content with the file's. An absent file reads as empty; a file that cannot be
    // read also leaves the content empty, so every read gives its default.
    Result<void> load(const QString& path);
    // Written whole or not at all; on failure the old file stays as it was.
    Result<void> save(const QString& path) const;

    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    // A missing key or a value that is not a number gives the default.
    qint32 readInteger(const QString& section, const QString& key, qint32 defaultValue) const;
    // Any integer other than 0 is true.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;
    double readFloat(const QString& section, const QString& key, double defaultValue) const;

    // A key written again keeps its place and takes the spelling given here; a new key goes to
    // the end of its section, a new section to the end of the file. Line breaks inside a value
    // become blanks, since they would split the line when read back.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, qint32 value);
    void writeBool(const QString& section, const QString& key, bool value);
    void writeFloat(const QString& section, const QString& key, double value);

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
        QHash<QString, qsizetype> entryIndex; // case-folded key -> position in entries
    };

    const QString* find(const QString& section, const QString& key) const;
    Section& sectionNamed(const QString& name);

    QList<Section> m_sections;
    QHash<QString, qsizetype> m_sectionIndex; // case-folded name -> position in m_sections
};

} // namespace orvella
