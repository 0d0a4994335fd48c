/*
 * Describes slide files as rows of the setup window's list and sorts them. describeSlideFile
 * splits a path at its last slash and asks the file system and the MIME database for its size and
 * type. SlideRowComparer holds the collator and locale for a whole sort, and sortedSlideRowOrder
 * sorts row indices with it instead of moving the rows. previewFitSize scales a picture into the
 * square preview.
 */
#include "slides/sliderow.h"

#include <QCollator>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <algorithm>
#include <numeric>

namespace orvella {

namespace {

constexpr QChar kSeparator = u'/';
constexpr int kPreviewSide = 209;
constexpr int kMaxTypeLength = 79;

int compareByCode(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseSensitive);
}

int sign(qint64 value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// One collator for a whole sort: making one per comparison costs more than the comparison.
class SlideRowComparer {
public:
    explicit SlideRowComparer(int column) : m_column(column) {
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    }

    int compare(const SlideRow& a, const SlideRow& b) const {
        switch (m_column) {
        case SlideRow::Size:
            // Taking the sign keeps a 64-bit difference from being narrowed to int; a missing
            // file's -1 sorts before any real size.
            return sign(a.size - b.size);
        case SlideRow::File:
            return m_collator.compare(a.file, b.file);
        default: {
            // Upper-casing before a code comparison makes "abc" and "ABC" equal, so the file name
            // then decides.
            const int byText = compareByCode(m_locale.toUpper(a.text(m_column)),
                                             m_locale.toUpper(b.text(m_column)));
            if (byText != 0)
                return byText;
            return compareByCode(m_locale.toUpper(a.file), m_locale.toUpper(b.file));
        }
        }
    }

private:
    int m_column;
    QCollator m_collator;
    QLocale m_locale;
};

} // namespace

QString SlideRow::text(int column) const {
    switch (column) {
    case File:
        return file;
    case Size:
        return QString::number(size);
    case Type:
        return type;
    case Location:
        return location;
    case Dimensions:
        return dimensions;
    default:
        return {};
    }
}

QString SlideRow::fullPath() const {
    if (location.isEmpty())
        return file;
    // The root "/" already ends with the separator, so "/a.png" gets no second slash.
    if (location.endsWith(kSeparator))
        return location + file;
    return location + kSeparator + file;
}

SlideRow describeSlideFile(const QString& path) {
    SlideRow row;
    // With no slash, folderEnd is -1: the whole path becomes the file and the location stays
    // empty.
    const qsizetype folderEnd = path.lastIndexOf(kSeparator);
    row.file = path.mid(folderEnd + 1);
    row.location = path.left(folderEnd + 1);
    // The root keeps its separator, so that it still names the root.
    if (row.location.size() > 1)
        row.location.chop(1);
    const QFileInfo info(path);
    row.size = info.exists() ? info.size() : -1;
    row.type = QMimeDatabase().mimeTypeForFile(info).comment().left(kMaxTypeLength);
    return row;
}

QString dimensionsText(QSize size) {
    return QStringLiteral("%1 X %2").arg(size.width()).arg(size.height());
}

int compareSlideRows(int column, const SlideRow& a, const SlideRow& b) {
    return SlideRowComparer(column).compare(a, b);
}

QList<int> sortedSlideRowOrder(const QList<SlideRow>& rows, int column, bool descending) {
    QList<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    const SlideRowComparer comparer(column);
    // stable_sort keeps rows that compare equal in their current order; descending tests result >
    // 0 instead of reversing, so ties keep that order too.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int result = comparer.compare(rows[a], rows[b]);
        return descending ? result > 0 : result < 0;
    });
    return order;
}

QSize previewFitSize(QSize picture) {
    // Zero or negative sides count as 1, so the divisions below never divide by zero.
    const qint64 w = std::max(1, picture.width());
    const qint64 h = std::max(1, picture.height());
    // A 4000 x 3000 picture gives 209 x 156, since 3000 * 209 / 4000 = 156.75 rounds down; the
    // 64-bit product cannot overflow.
    if (w >= h)
        return {kPreviewSide, int(std::max<qint64>(1, h * kPreviewSide / w))};
    return {int(std::max<qint64>(1, w * kPreviewSide / h)), kPreviewSide};
}

} // namespace orvella
