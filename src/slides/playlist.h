#pragma once

#include "base/result.h"

#include <QByteArray>
#include <QStringList>
#include <optional>

namespace orvella {

// The slide show as text lines: line 0 the loop flag ("1" loops), line 1 the seconds per slide,
// then one file path per slide in show order. This is also the slide list file, line for line.
class PlayList {
public:
    static constexpr int kFirstSlide = 2;
    static constexpr int kMaxDuration = 100;

    PlayList() = default;
    explicit PlayList(QStringList lines) : m_lines(std::move(lines)) {}
    // The lines of a show built from the setup window's state.
    static PlayList build(bool loop, int durationSeconds, const QStringList& paths);
    // Splits text at CR LF, lone LF and lone CR; a break after the last line adds no line.
    static PlayList fromText(const QString& text);

    const QStringList& lines() const { return m_lines; }
    qsizetype count() const { return m_lines.size(); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    void clear() { m_lines.clear(); }
    bool hasSlides() const { return m_lines.size() > kFirstSlide; }
    int lastIndex() const { return int(m_lines.size()) - 1; }
    QString line(int index) const { return m_lines.value(index); }

    // Exactly the line "1"; anything else, even "1 ", does not loop.
    bool loops() const { return m_lines.value(0) == QLatin1String("1"); }
    // Line 1 as an integer clamped to 0..100, or nothing when it is missing or no integer.
    std::optional<int> durationSeconds() const;
    // The message for a line 1 that is no integer.
    QString durationError() const;

    // Every line followed by CR LF, as UTF-8.
    QByteArray toFileBytes() const;

private:
    QStringList m_lines;
};

// Reads a slide list file.
Result<PlayList> readPlayListFile(const QString& path);
// Writes the file whole or not at all.
Result<void> writePlayListFile(const QString& path, const PlayList& list);

} // namespace orvella
