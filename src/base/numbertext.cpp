/*
 * Converts between the number text of the settings files and numbers, the same under every locale.
 * parseInteger reads an optional sign, a base prefix and digits, checking the range after each
 * digit. parseDecimal takes either decimal separator through the C locale, and formatDecimal
 * writes a form parseDecimal reads back.
 */
#include "base/numbertext.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace orvella {

std::optional<qint32> parseInteger(QStringView text) {
    qsizetype pos = 0;
    bool negative = false;
    // The sign comes before the prefix: "-$10" is -16, while "$-10" is no number.
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) {
        negative = text[0] == u'-';
        ++pos;
    }
    int base = 10;
    if (text.sliced(pos).startsWith(u'$')) {
        base = 16;
        pos += 1;
    } else if (text.sliced(pos).startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        pos += 2;
    }
    // Nothing left after the sign and prefix, as in "", "-" or "0x", is no number.
    if (pos == text.size())
        return std::nullopt;
    // Hexadecimal takes any 32-bit pattern up to FFFFFFFF; decimal allows 2147483648 only when
    // negative.
    const quint64 limit = base == 16 ? std::numeric_limits<quint32>::max()
                          : negative ? quint64(std::numeric_limits<qint32>::max()) + 1
                                     : quint64(std::numeric_limits<qint32>::max());
    quint64 magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const char16_t c = text[pos].unicode();
        int value;
        if (c >= u'0' && c <= u'9')
            value = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            value = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            value = c - u'A' + 10;
        else
            return std::nullopt;
        magnitude = magnitude * quint64(base) + quint64(value);
        // Checking after each digit keeps the magnitude at most limit × 16 + 15, far from the
        // 64-bit range, so the product above cannot overflow.
        if (magnitude > limit)
            return std::nullopt;
    }
    // Unsigned arithmetic wraps, so "-2147483648" and hexadecimal patterns come out exactly.
    quint32 bits = quint32(magnitude);
    if (negative)
        bits = 0u - bits;
    return qint32(bits);
}

std::optional<double> parseDecimal(QStringView text) {
    QString normalized = text.toString();
    // The comma becomes the separator only when no dot is present: "1,5" reads 1.5 and "1,234"
    // reads 1.234, while "1.234,5" keeps its comma and is refused.
    if (!normalized.contains(u'.'))
        normalized.replace(u',', u'.');
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(normalized, &ok);
    // Non-finite results, such as "inf" or "nan", are refused.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString formatDecimal(double value) {
    // QString::number ignores the locale, so the separator is always "."; 0.1 comes out as "0.1",
    // and 1e20 as "1e+20".
    return QString::number(value, 'g', 15);
}

} // namespace orvella
