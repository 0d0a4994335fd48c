#pragma once

#include "frame/framechanges.h"

#include <QImage>
#include <QRegion>
#include <QSize>

namespace orvella {

// The control window's preview of a live source: the frame drawn scaled to its preview size
// (see previewSize), kept from frame to frame and redrawn only where the frame changed.
class LivePreview final {
public:
    // Brings the preview up to date with `frame`, which differs from source() only in
    // `changed`; a frame or a box of another size redraws it whole.
    void update(const QImage& frame, const QRegion& changed, QSize box);
    const QImage& picture() const { return m_picture; }
    // The frame the picture was drawn from.
    const QImage& source() const { return m_source; }
    // The part of the picture that differs from an earlier picture, `held`; all of it when
    // `held` is not a recent picture of this preview.
    QRegion changedSince(const QImage& held) const;

private:
    QImage m_picture;
    QImage m_source;
    QSize m_box;
    FrameChanges m_changes;
};

} // namespace orvella
