#pragma once

#include <QList>
#include <QSize>
#include <QString>

namespace orvella {

// One row of the setup window's slide list.
struct SlideRow {
    enum Column { File = 0, Size = 1, Type = 2, Location = 3, Dimensions = 4, ColumnCount = 5 };

    QString file;       // file name with extension
    qint64 size = -1;   // bytes; -1 when the file cannot be found
    QString type;       // the desktop's description of the file type
    QString location;   // the folder, without a trailing separator unless it is the root
    QString dimensions; // "width X height" for pictures, empty for text

    QString text(int column) const;
    QString fullPath() const;
};

// File, size, type and location of `path`; the dimensions are left to the caller, which knows
// whether the file is a picture.
SlideRow describeSlideFile(const QString& path);

// "width X height".
QString dimensionsText(QSize size);

// Orders two rows by a column, as a click on its header sorts: sizes as numbers, file names
// locale-aware without case, other columns upper-cased and by character code with the file name
// breaking ties. Negative when a comes first.
int compareSlideRows(int column, const SlideRow& a, const SlideRow& b);

// The order of the rows after sorting them once by a column: entry i is the index, in `rows`,
// of the row that goes to place i. Descending negates the comparison.
QList<int> sortedSlideRowOrder(const QList<SlideRow>& rows, int column, bool descending);

// The size a picture takes in the setup window's square preview: 209 on the longer side, the
// other side in proportion, rounded down (never below one pixel).
QSize previewFitSize(QSize picture);

} // namespace orvella
