#pragma once

#include <QImage>
#include <QPoint>

namespace orvella {

// Writes `part` into the 32-bit RGB `frame` with its top-left corner at `at`, converting when
// `part` has another format; what falls outside the frame is left out. Writing into a frame that
// another image shares gives the frame a buffer of its own first.
void patchFrame(QImage& frame, const QImage& part, QPoint at);
// The same with the pixels `from` of `source`.
void patchFrame(QImage& frame, const QImage& source, const QRect& from, QPoint at);

} // namespace orvella
