#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace orvella {

// Numbers as the INI-style files write them.

// A 32-bit integer in decimal ("-12", "+7") or hexadecimal ("$1F", "0x1f", "0X1F"), with an
// optional sign. Hexadecimal gives the 32-bit pattern, so "$FFFFFFFF" is -1 as colour numbers are
// stored; decimal must fit the range. Anything else, including blanks inside, is no number.
std::optional<qint32> parseInteger(QStringView text);

// A finite decimal number with "." or "," as the decimal separator and an optional exponent.
// Files carry the separator of the locale that wrote them, so both are taken.
std::optional<double> parseDecimal(QStringView text);

// The shortest general form with at most 15 significant digits ("100", "99.5", "1e+20"), always
// with "." so that the file reads the same under every locale.
QString formatDecimal(double value);

} // namespace orvella
