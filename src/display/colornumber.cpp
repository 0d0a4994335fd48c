/*
 * Converts between QColor and 0x00BBGGRR numbers, red in the low byte: pure blue is 0x00FF0000;
 * the top byte is ignored on reading and zero on writing.
 */
#include "display/colornumber.h"

namespace orvella {

QColor colorFromNumber(qint32 number) {
    const auto bits = static_cast<quint32>(number);
    return QColor(int(bits & 0xff), int((bits >> 8) & 0xff), int((bits >> 16) & 0xff));
}

qint32 colorNumber(const QColor& color) {
    const QColor rgb = color.toRgb();
    return qint32(quint32(rgb.red()) | quint32(rgb.green()) << 8 | quint32(rgb.blue()) << 16);
}

} // namespace orvella
