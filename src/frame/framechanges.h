#pragma once

#include <QRect>
#include <QRegion>
#include <deque>

namespace orvella {

// The recent history of a frame that its source updates in place: which part changed from one
// version to the next, each version known by its image's cache key. Whoever holds an earlier
// version of the frame (the display, the preview) learns from it what to repaint.
class FrameChanges final {
public:
    // The frame is now version `key`; it differs from the version before only in `changed`.
    void record(qint64 key, const QRegion& changed);
    // The frame is new as a whole: no earlier version leads to it.
    void restart(qint64 key);
    // The part of the frame, `whole`, that differs between version `since` and the latest; all
    // of it when `since` is not a recent version of this frame.
    QRegion changedSince(qint64 since, const QRect& whole) const;

private:
    struct Version {
        qint64 key;
        QRegion changed; // from the version before
    };
    std::deque<Version> m_versions;
};

} // namespace orvella
