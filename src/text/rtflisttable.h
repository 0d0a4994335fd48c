#pragma once

#include "text/rtfcontent.h"

#include <QHash>
#include <QList>
#include <QString>

namespace orvella {

// Word's list numbering: the list table describes each list's levels (number format, start,
// text around the number); the list override table gives each list the number that paragraphs
// name with \lsN. Filled while the tables are read, then asked for each list paragraph.
class RtfListTable {
public:
    // Office documents nest at most nine levels.
    static constexpr int maxLevels = 9;

    void beginList();
    void beginLevel();
    // Word's number formats (\levelnfcN): decimal, roman and letters, bullet, none.
    void setLevelNumberFormat(int format);
    void setLevelStart(int start);
    // The level text as written: its length, then the text with the level numbers as
    // characters 0 to 8.
    void setLevelText(const QString& text);
    void endLevel();
    void setListId(int id);
    void endList();

    void beginOverride();
    void setOverrideListId(int id);
    void setOverrideNumber(int number);
    void endOverride();

    // The numbering of a paragraph with \lsN at \ilvlN: none when the tables do not have it or the
    // level shows no number.
    RtfListFormat format(int override, int level) const;

private:
    struct Level {
        QTextListFormat::Style style = QTextListFormat::ListDecimal; // undefined: no number
        int start = 1;
        QString prefix;
        QString suffix = QStringLiteral(".");
        QString bullet;
    };
    struct List {
        int id = 0;
        QList<Level> levels;
    };

    QHash<int, QList<Level>> m_lists; // by list id
    QHash<int, int> m_overrides;      // list id by override number
    List m_list;
    Level m_level;
    int m_overrideListId = 0;
    int m_overrideNumber = 0;
};

} // namespace orvella
