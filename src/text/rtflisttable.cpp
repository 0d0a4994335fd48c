/*
 * Collects Word's list table and list override table while the parser reads them, then answers the
 * numbering of each list paragraph. Calls come nested as the groups are: beginList, then for each
 * level beginLevel, the level setters and endLevel, then setListId and endList, which store the
 * levels under the list's id. Each override runs beginOverride, setOverrideListId and
 * setOverrideNumber, then endOverride, which maps the override number to a list id. format()
 * follows override number to list id to level and turns that level into an RtfListFormat.
 */
#include "text/rtflisttable.h"

#include <algorithm>
#include <utility>

namespace orvella {

void RtfListTable::beginList() {
    m_list = {};
}

void RtfListTable::beginLevel() {
    m_level = {};
}

void RtfListTable::setLevelNumberFormat(int format) {
    // Any value not listed here falls to decimal, so an unknown number format still shows numbers
    // rather than nothing.
    switch (format) {
    case 1:
        m_level.style = QTextListFormat::ListUpperRoman;
        break;
    case 2:
        m_level.style = QTextListFormat::ListLowerRoman;
        break;
    case 3:
        m_level.style = QTextListFormat::ListUpperAlpha;
        break;
    case 4:
        m_level.style = QTextListFormat::ListLowerAlpha;
        break;
    case 23:
        m_level.style = QTextListFormat::ListDisc;
        break;
    case 255:
        m_level.style = QTextListFormat::ListStyleUndefined;
        break;
    default: // decimal, and the formats Qt has no style for (ordinals, other scripts' digits)
        m_level.style = QTextListFormat::ListDecimal;
        break;
    }
}

void RtfListTable::setLevelStart(int start) {
    // A negative start is raised to 0.
    m_level.start = std::max(start, 0);
}

void RtfListTable::setLevelText(const QString& text) {
    if (text.isEmpty())
        return;
    const QString body = text.mid(1, text.front().unicode());
    const auto isNumber = [](QChar c) { return c.unicode() < maxLevels; };
    // Characters below maxLevels are placeholders for level numbers; the prefix is everything
    // before the first placeholder and the suffix everything after the last, so text between
    // placeholders of a multi-level number is dropped.
    const auto first = std::find_if(body.begin(), body.end(), isNumber);
    if (first == body.end()) {
        // With no placeholder the level shows a fixed text, kept as the bullet and compared in
        // format().
        m_level.bullet = body;
        return;
    }
    const auto last = std::find_if(body.rbegin(), body.rend(), isNumber).base();
    m_level.prefix = QString(body.begin(), first - body.begin());
    m_level.suffix = QString(last, body.end() - last);
}

void RtfListTable::endLevel() {
    // Levels past the ninth are dropped, which keeps every level index below maxLevels for the key
    // in format().
    if (m_list.levels.size() < maxLevels)
        m_list.levels.append(m_level);
}

void RtfListTable::setListId(int id) {
    m_list.id = id;
}

void RtfListTable::endList() {
    // exchange leaves m_list empty for the next list. A second list with the same id replaces the
    // earlier one.
    List list = std::exchange(m_list, {});
    m_lists.insert(list.id, std::move(list.levels));
}

void RtfListTable::beginOverride() {
    m_overrideListId = 0;
    m_overrideNumber = 0;
}

void RtfListTable::setOverrideListId(int id) {
    m_overrideListId = id;
}

void RtfListTable::setOverrideNumber(int number) {
    m_overrideNumber = number;
}

void RtfListTable::endOverride() {
    // Overrides numbered 0 or below are not stored, so format() finds nothing for them.
    if (m_overrideNumber > 0)
        m_overrides.insert(m_overrideNumber, m_overrideListId);
}

RtfListFormat RtfListTable::format(int override, int level) const {
    const auto listId = m_overrides.constFind(override);
    if (listId == m_overrides.constEnd())
        return {};
    const auto levels = m_lists.constFind(*listId);
    if (levels == m_lists.constEnd() || levels->isEmpty())
        return {};
    // A level out of range is clamped: \ilvl12 on a list of three levels uses level 2, a negative
    // one level 0.
    const int index = std::clamp(level, 0, static_cast<int>(levels->size()) - 1);
    const Level& found = (*levels)[index];
    RtfListFormat format;
    format.style = found.style;
    // Bullet levels copy no start, prefix or suffix; only their style is chosen from the bullet
    // text.
    if (found.style == QTextListFormat::ListDisc) {
        // Word's open circle is a letter o, its square a Wingdings character.
        if (found.bullet == u"o")
            format.style = QTextListFormat::ListCircle;
        else if (found.bullet == u"\u00A7" || found.bullet == u"\uF0A7")
            format.style = QTextListFormat::ListSquare;
    } else if (found.style != QTextListFormat::ListStyleUndefined) {
        format.start = found.start;
        format.prefix = found.prefix;
        format.suffix = found.suffix;
    }
    format.level = index;
    // Each pair of override and level gets its own key above 0: override 3 at level 1 gives 3 * 9
    // + 1 + 1 = 29, and since the index stays below nine, keys of neighbouring overrides never
    // meet.
    format.key = static_cast<qint64>(override) * maxLevels + index + 1;
    return format;
}

} // namespace orvella
