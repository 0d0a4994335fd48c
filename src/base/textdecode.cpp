/*
 * Turns file bytes into text: valid UTF-8 is decoded and a leading byte-order mark dropped, and
 * otherwise every byte is mapped on its own as Windows-1252.
 */
#include "base/textdecode.h"

#include <QStringDecoder>
#include <array>

namespace orvella {

char16_t windows1252ToUnicode(unsigned char byte) {
    static constexpr std::array<char16_t, 32> high = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // Only bytes 0x80 to 0x9F go through the table; every other byte keeps its value as the code
    // point.
    if (byte >= 0x80 && byte < 0xA0)
        return high[byte - 0x80];
    return byte;
}

QString decodeText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    // The whole text is decoded again one character per byte, and no byte-order mark is removed on
    // this path.
    text.clear();
    text.reserve(bytes.size());
    for (char c : bytes)
        text.append(QChar(windows1252ToUnicode(static_cast<unsigned char>(c))));
    return text;
}

} // namespace orvella
