#pragma once

#include <QByteArray>
#include <QString>

namespace orvella {

// Text files are written as UTF-8; on reading, bytes that are not valid UTF-8 are taken as
// Windows-1252, the code page that older files of this kind were written in.
QString decodeText(const QByteArray& bytes);

// One Windows-1252 byte as a Unicode code point (the five unassigned bytes map to themselves).
char16_t windows1252ToUnicode(unsigned char byte);

} // namespace orvella
