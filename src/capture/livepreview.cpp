#include "capture/livepreview.h"

#include "capture/previewsize.h"
#include "frame/reachedpixels.h"

#include <algorithm>
#include <vector>

namespace orvella {

namespace {

// `a` and `b` mixed channel by channel, `b` weighing w / 256.
inline quint32 mix(quint32 a, quint32 b, quint32 w) {
    const quint32 rb = (((a & 0xff00ffu) * (256 - w) + (b & 0xff00ffu) * w) >> 8) & 0xff00ffu;
    const quint32 ag =
        (((a >> 8) & 0xff00ffu) * (256 - w) + ((b >> 8) & 0xff00ffu) * w) & 0xff00ff00u;
    return rb | ag;
}

// Where the centre of pixel `d` of `to` pixels falls among `from` pixels: the pixel before and
// after it and the weight of the one after, in 256ths.
struct Sample {
    int before;
    int after;
    quint32 weight;
};

Sample sampleAt(int d, int from, int to) {
    const qint64 last = static_cast<qint64>(from - 1) << 16;
    const qint64 at =
        std::clamp((2 * d + 1) * (static_cast<qint64>(from) << 16) / (2 * to) - (qint64(1) << 15),
                   qint64(0), last);
    const int before = static_cast<int>(at >> 16);
    return {before, std::min(before + 1, from - 1), static_cast<quint32>((at >> 8) & 0xff)};
}

// The pixels `area` of `picture`, drawn from the 32-bit `frame` scaled to the picture's size with
// bilinear resampling. Each pixel depends on its place alone, so parts drawn one by one match the
// whole drawn at once; and only the frame's rows that the area samples are read.
void drawScaled(const QImage& frame, QImage& picture, const QRect& area) {
    const QRect part = area & picture.rect();
    if (part.isEmpty() || frame.isNull())
        return;
    std::vector<Sample> columns;
    columns.reserve(static_cast<std::size_t>(part.width()));
    for (int x = part.left(); x <= part.right(); ++x)
        columns.push_back(sampleAt(x, frame.width(), picture.width()));
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const Sample row = sampleAt(y, frame.height(), picture.height());
        const auto* above = reinterpret_cast<const quint32*>(frame.constScanLine(row.before));
        const auto* below = reinterpret_cast<const quint32*>(frame.constScanLine(row.after));
        auto* out = reinterpret_cast<quint32*>(picture.scanLine(y)) + part.left();
        for (const Sample& c : columns)
            *out++ = mix(mix(above[c.before], above[c.after], c.weight),
                         mix(below[c.before], below[c.after], c.weight), row.weight);
    }
}

} // namespace

void LivePreview::update(const QImage& frame, const QRegion& changed, QSize box) {
    const QSize size = previewSize(frame.size(), box);
    const bool whole = size != m_picture.size() || box != m_box || frame.size() != m_source.size();
    m_source = frame;
    m_box = box;
    if (size.isEmpty()) {
        m_picture = QImage();
        m_changes.restart(m_picture.cacheKey());
        return;
    }
    if (whole)
        m_picture = QImage(size, QImage::Format_RGB32);
    QRegion redrawn;
    for (const QRect& r : whole ? QRegion(frame.rect()) : changed)
        redrawn += reachedPixels(r, frame.size(), m_picture.rect());
    if (redrawn.isEmpty())
        return;
    const QImage source = frame.format() == QImage::Format_RGB32
                              ? frame
                              : frame.convertToFormat(QImage::Format_RGB32);
    for (const QRect& r : redrawn)
        drawScaled(source, m_picture, r);
    if (whole)
        m_changes.restart(m_picture.cacheKey());
    else
        m_changes.record(m_picture.cacheKey(), redrawn);
}

QRegion LivePreview::changedSince(const QImage& held) const {
    return m_changes.changedSince(held.cacheKey(), m_picture.rect());
}

} // namespace orvella
