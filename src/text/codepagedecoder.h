#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringDecoder>
#include <memory>

namespace orvella {

// Windows' number for the byte encoding of symbol fonts (Symbol, Wingdings), which rich text
// marks with \fcharset2.
inline constexpr int symbolCodePage = 42;

// The code page a rich-text font's \fcharset names, or 0 where the charset means "the document's
// code page" (1, the default charset) or is not known.
int codePageForCharset(int charset);

// Decodes bytes in a Windows code page. The Central European to Vietnamese pages (1250 to 1258),
// Mac Roman and the Symbol font are built in, because not every Qt has codecs for them; the other
// pages (Thai and the double-byte Asian ones) go through Qt's codecs and are cached.
class CodePageDecoder {
public:
    // Whether decode() can read this code page; others are read as Windows-1252.
    bool supports(int codePage);
    QString decode(int codePage, QByteArrayView bytes);

private:
    QStringDecoder* systemDecoder(int codePage);

    QHash<int, std::shared_ptr<QStringDecoder>> m_systemDecoders; // null where Qt has none
};

} // namespace orvella
