#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>

namespace orvella {

// Writes `part` into the 32-bit RGB `frame` with its top-left corner at `at`, converting when
// `part` has another format; what falls outside the frame is left out. Writing into a frame that
// another image shares gives the frame a buffer of its own first.
void patchFrame(QImage& frame, const QImage& part, QPoint at);
// The same with the pixels `from` of `source`.
void patchFrame(QImage& frame, const QImage& source, const QRect& from, QPoint at);

// Makes `frame`, which is about to be written in `toWrite`, a buffer nobody else holds, without
// copying it whole: a frame handed out is never written, since its holders keep what they were
// given. When another image shares the frame and `spare` (the buffer of an earlier frame, which
// differs from it only in `spareBehind`) is held by nobody, the spare is brought up to the frame
// outside `toWrite` and the two trade places; true then. Otherwise the spare keeps the frame's
// buffer for next time, and writing the frame copies it.
bool takeUnsharedBuffer(QImage& frame, QImage& spare, const QRegion& spareBehind,
                        const QRegion& toWrite);

} // namespace orvella
