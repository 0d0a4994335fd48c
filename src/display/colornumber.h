#pragma once

#include <QColor>

namespace orvella {

// Colours as files and the registry store them: 32-bit numbers 0x00BBGGRR.
QColor colorFromNumber(qint32 number);
qint32 colorNumber(const QColor& color);

} // namespace orvella
