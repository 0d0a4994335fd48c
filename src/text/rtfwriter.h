#pragma once

#include <QByteArray>
#include <QTextDocument>

namespace orvella {

// The document as rich text in 7-bit ASCII, in the form WordPad writes: one paragraph per block
// with its alignment and bullets, runs with their font, size, colour and styles, characters
// beyond ASCII as \uN with a Windows-1252 fallback. readRtf reads it back unchanged.
QByteArray writeRtf(const QTextDocument& document);

} // namespace orvella
