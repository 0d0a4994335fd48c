/*
 * Reduces 32-bit RGB pictures to exactly two thirds of their size. It tests whether the two sizes
 * form such a pair, maps changed source pixels to the drawn pixels they affect, and draws a part
 * by handing each pair of source rows to the fastest row reducer.
 */
#include "imaging/twothirds.h"

#include "imaging/twothirdsrows.h"

#include <algorithm>
#include <cstdint>

namespace orvella {

bool isTwoThirds(QSize from, QSize to) {
    // For example, 1920 x 1080 into 1280 x 720 passes: 1280 / 2 * 3 = 1920. An odd target side
    // never passes.
    return !to.isEmpty() && from.width() == to.width() / 2 * 3 && to.width() % 2 == 0 &&
           from.height() == to.height() / 2 * 3 && to.height() % 2 == 0;
}

QRect twoThirdsReach(const QRect& changed) {
    if (changed.isEmpty())
        return {};
    const QPoint first(changed.left() / 3 * 2, changed.top() / 3 * 2);
    // Inclusive corners: source columns 3 to 5 reach drawn columns 2 to 3.
    const QPoint last(changed.right() / 3 * 2 + 1, changed.bottom() / 3 * 2 + 1);
    return QRect(first, last);
}

void reduceToTwoThirds(const QImage& from, const QRect& part, QImage& into) {
    // The first reducer is the fastest one the processor supports, chosen once.
    static const ReduceRow reduceRow = rowReducers().front();
    // Whole blocks: drawn columns go by pairs.
    const int firstGroup = std::max(part.left(), 0) / 2;
    // One group is 3 source columns giving 2 drawn ones, and groups stop at whole source blocks
    // and at the width of into.
    const int endGroup =
        std::min((part.right() + 2) / 2, std::min(into.width(), from.width() / 3 * 2) / 2);
    if (endGroup <= firstGroup)
        return;
    const int top = part.top();
    const int bottom =
        std::min({part.bottom(), from.height() / 3 * 2 - 1, top + into.height() - 1});
    for (int y = std::max(top, 0); y <= bottom; ++y) {
        // Drawn row 2k lies between source rows 3k (near) and 3k + 1, row 2k + 1 between
        // 3k + 2 (near) and 3k + 1.
        const int block = y / 2 * 3;
        // For example, drawn row 3 uses block 3, with row 5 as the near row and row 4 as the far
        // row.
        const int nearRow = y % 2 == 0 ? block : block + 2;
        reduceRow(reinterpret_cast<const uint32_t*>(from.constScanLine(nearRow)) + firstGroup * 3,
                  reinterpret_cast<const uint32_t*>(from.constScanLine(block + 1)) + firstGroup * 3,
                  reinterpret_cast<uint32_t*>(into.scanLine(y - top)) + firstGroup * 2,
                  endGroup - firstGroup);
    }
}

} // namespace orvella
