#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <Qt>

namespace orvella {

// Rich text as read, before it becomes a QTextDocument: the reader fills this first so that a
// file that cannot be read leaves the document untouched.

struct RtfFont {
    QString name;
    int codePage = 0; // 0: the document's code page
};

struct RtfCharProps {
    int font = -1; // -1: the document's default font
    int halfPoints = 24;
    int color = 0; // index into the colour table; 0 is automatic
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    bool operator==(const RtfCharProps&) const = default;
};

enum class RtfList { None, Bullet, Numbered };

struct RtfParagraphProps {
    Qt::Alignment alignment = Qt::AlignLeft;
    RtfList list = RtfList::None;
};

struct RtfRun {
    RtfCharProps props;
    QString text;
};

struct RtfParagraph {
    RtfParagraphProps props;
    RtfCharProps mark; // the character properties at the paragraph's end, for an empty line
    QList<RtfRun> runs;
};

struct RtfContent {
    QHash<int, RtfFont> fonts;
    int defaultFont = 0;
    QList<QColor> colors; // an invalid colour is automatic
    QList<RtfParagraph> paragraphs;
};

} // namespace orvella
