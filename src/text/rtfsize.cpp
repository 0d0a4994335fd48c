#include "text/rtfsize.h"

#include <cstdlib>

namespace orvella {

qint64 RtfWrittenBytes::character(char16_t c) {
    switch (c) {
    case u'\t':
        return 5; // "\tab" and a delimiter
    case 0x2028:
        return 6; // "\line" and a delimiter
    case u'\\':
    case u'{':
    case u'}':
    case 0x00A0:
    case 0x00AD:
    case 0x2011:
        return 2;
    default:
        break;
    }
    if (c < 0x80)
        return 1;
    // "\u", the signed 16-bit value, and a fallback of one byte; a \'hh instead is shorter.
    const int value = static_cast<qint16>(c);
    qint64 digits = value < 0 ? 2 : 1; // with the sign
    for (int rest = std::abs(value); rest >= 10; rest /= 10)
        ++digits;
    return 3 + digits;
}

qint64 RtfWrittenBytes::text(QStringView text) {
    qint64 bytes = 0;
    for (QChar c : text)
        bytes += character(c.unicode());
    return bytes;
}

} // namespace orvella
