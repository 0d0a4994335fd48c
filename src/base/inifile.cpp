/*
 * Parses INI text into ordered sections and entries and writes them back. Each section and entry
 * list has a hash from case-folded name to position. fromBytes decodes the bytes, splits the lines
 * and fills sections through sectionNamed, which writeString also uses; find looks names up with
 * the same folding for every read. The typed readers and writers convert through the number text
 * helpers and store every value as text, and load and save go through the bounded reader and the
 * atomic writer.
 */
#include "base/inifile.h"

#include "base/numbertext.h"
#include "base/textdecode.h"

#include <QStringView>

namespace orvella {

namespace {

// Blanks and control characters, so NUL padding and other junk around a line does not count.
QStringView trimmed(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Anything up to U+0020 counts: space, tab, NUL and the other control characters, so "\0
    // key=1\t" trims to "key=1".
    while (begin < end && text[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= u' ')
        --end;
    return text.sliced(begin, end - begin);
}

QString folded(QStringView name) {
    // Case folding makes "Width", "WIDTH" and "width" one name.
    return name.toString().toCaseFolded();
}

QString withoutLineBreaks(QString value) {
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

} // namespace

IniFile IniFile::fromBytes(const QByteArray& bytes) {
    IniFile ini;
    const QString text = decodeText(bytes);
    // Points into ini.m_sections; only a section line can grow that list, and it sets this anew.
    Section* current = nullptr;
    qsizetype lineStart = 0;
    // The <= lets text after the last line break, or text with no break at all, be read as a final
    // line; empty text gives a single empty line.
    while (lineStart <= text.size()) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < text.size() && text[lineEnd] != u'\r' && text[lineEnd] != u'\n')
            ++lineEnd;
        const QStringView line = trimmed(QStringView(text).sliced(lineStart, lineEnd - lineStart));
        lineStart = lineEnd + 1;
        // CR LF counts as one break and a lone CR or LF as one each. In "a\r\nb", "a" ends at 1
        // and the next line starts at 3, not at an empty line at 2.
        if (lineEnd + 1 < text.size() && text[lineEnd] == u'\r' && text[lineEnd + 1] == u'\n')
            ++lineStart;

        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        // "[ Main ]" opens "Main"; "[]" opens a section with an empty name.
        if (line.size() >= 2 && line.startsWith(u'[') && line.endsWith(u']')) {
            // A repeated section name returns the existing section, so its keys continue there.
            current = &ini.sectionNamed(trimmed(line.sliced(1, line.size() - 2)).toString());
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Lines before the first section and lines without "=" have nowhere to go and are dropped.
        if (current == nullptr || equals < 0)
            continue;
        // Splitting at the first "=" lets values hold "=": "url = a=b" gives key "url" and value
        // "a=b".
        const QStringView key = trimmed(line.first(equals));
        if (key.isEmpty())
            continue;
        const QString foldedKey = folded(key);
        // A repeated key is dropped, so the first value wins.
        if (current->entryIndex.contains(foldedKey))
            continue;
        // The entry count before the append is the position the new entry gets.
        current->entryIndex.insert(foldedKey, current->entries.size());
        current->entries.append({key.toString(), trimmed(line.sliced(equals + 1)).toString()});
    }
    return ini;
}

QByteArray IniFile::toBytes() const {
    QString text;
    for (const Section& section : m_sections) {
        // Keys and values are written as stored, each on a CR LF line, and a blank line closes
        // each section.
        text += u'[' + section.name + QStringLiteral("]\r\n");
        for (const Entry& entry : section.entries)
            text += entry.key + u'=' + entry.value + QStringLiteral("\r\n");
        text += QStringLiteral("\r\n");
    }
    // Always UTF-8, even when the file was read as Windows-1252.
    return text.toUtf8();
}

Result<void> IniFile::load(const QString& path) {
    *this = IniFile();
    // An absent file is a first run, not an error.
    if (fileIsAbsent(path))
        return {};
    const Result<QByteArray> content = readFileBounded(path, maxFileBytes);
    if (!content.ok())
        return Failure{content.message()};
    *this = fromBytes(content.value());
    return {};
}

Result<void> IniFile::save(const QString& path) const {
    return writeFileAtomically(path, toBytes());
}

// Returns null when the section or key is missing. The pointer aims into m_sections and holds only
// until the next write.
const QString* IniFile::find(const QString& section, const QString& key) const {
    const auto sectionAt = m_sectionIndex.constFind(folded(section));
    if (sectionAt == m_sectionIndex.cend())
        return nullptr;
    const Section& found = m_sections[*sectionAt];
    const auto entryAt = found.entryIndex.constFind(folded(key));
    if (entryAt == found.entryIndex.cend())
        return nullptr;
    return &found.entries[*entryAt].value;
}

IniFile::Section& IniFile::sectionNamed(const QString& name) {
    const QString foldedName = folded(name);
    const auto at = m_sectionIndex.constFind(foldedName);
    if (at != m_sectionIndex.cend())
        return m_sections[*at];
    m_sectionIndex.insert(foldedName, m_sections.size());
    // A new section keeps the caller's spelling for writing; lookups go through the folded name.
    m_sections.append({name, {}, {}});
    return m_sections.last();
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    const QString* value = find(section, key);
    return value ? *value : defaultValue;
}

qint32 IniFile::readInteger(const QString& section, const QString& key, qint32 defaultValue) const {
    const QString* value = find(section, key);
    if (value == nullptr)
        return defaultValue;
    // "$FF" gives 255; "abc" or a decimal out of 32-bit range gives the default.
    return parseInteger(*value).value_or(defaultValue);
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    // The default travels as 1 or 0: "2" reads true, "0" false, and "yes" is no number, so it
    // gives the default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double IniFile::readFloat(const QString& section, const QString& key, double defaultValue) const {
    const QString* value = find(section, key);
    if (value == nullptr)
        return defaultValue;
    // Either separator is taken: "1,5" and "1.5" both give 1.5.
    return parseDecimal(*value).value_or(defaultValue);
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    Section& target = sectionNamed(section);
    const QString foldedKey = folded(key);
    const auto at = target.entryIndex.constFind(foldedKey);
    if (at != target.entryIndex.cend()) {
        // The entry keeps its place but takes the new spelling of the key.
        target.entries[*at] = {key, withoutLineBreaks(value)};
        return;
    }
    target.entryIndex.insert(foldedKey, target.entries.size());
    target.entries.append({key, withoutLineBreaks(value)});
}

void IniFile::writeInteger(const QString& section, const QString& key, qint32 value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    // Written as "1" or "0", which readBool reads back through readInteger.
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeFloat(const QString& section, const QString& key, double value) {
    // formatDecimal always writes ".", so a value saved under one locale reads the same under
    // another.
    writeString(section, key, formatDecimal(value));
}

} // namespace orvella
