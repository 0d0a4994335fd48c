#include "frame/framechanges.h"

#include <algorithm>

namespace orvella {

namespace {

// Holders of a frame are a tick or two behind at most; an older one gets the whole frame.
constexpr std::size_t kVersionsKept = 8;

} // namespace

void FrameChanges::record(qint64 key, const QRegion& changed) {
    if (!m_versions.empty() && m_versions.back().key == key)
        return;
    m_versions.push_back({key, changed});
    if (m_versions.size() > kVersionsKept)
        m_versions.pop_front();
}

void FrameChanges::restart(qint64 key) {
    m_versions.clear();
    m_versions.push_back({key, {}});
}

QRegion FrameChanges::changedSince(qint64 since, const QRect& whole) const {
    const auto held = std::find_if(m_versions.begin(), m_versions.end(),
                                   [since](const Version& v) { return v.key == since; });
    if (held == m_versions.end())
        return whole;
    QRegion changed;
    for (auto later = held + 1; later != m_versions.end(); ++later)
        changed += later->changed;
    return changed & whole;
}

} // namespace orvella
