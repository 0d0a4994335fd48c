#include "capture/desktopcapture.h"

#include "capture/cursormarks.h"
#include "display/displayoptions.h"
#include "imaging/imagecopy.h"
#include "platform/changedrects.h"
#include "platform/framepatch.h"
#include "platform/platform.h"
#include "platform/screengrabber.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace orvella {

DesktopCapture::DesktopCapture(Platform& platform) : m_platform(platform) {}

DesktopCapture::~DesktopCapture() = default;

QScreen* DesktopCapture::mirroredScreen() const {
    if (QScreen* mirrored = m_platform.mirroredScreen())
        return mirrored;
    return QGuiApplication::primaryScreen();
}

QRect DesktopCapture::primaryDisplay() const {
    const QScreen* primary = mirroredScreen();
    if (!primary)
        return {};
    const QRect logical = primary->geometry();
    const qreal ratio = primary->devicePixelRatio();
    return QRect(logical.topLeft(), logical.size() * ratio);
}

std::shared_ptr<ScreenGrabber> DesktopCapture::grabber() {
    if (!m_grabber)
        m_grabber = m_platform.createScreenGrabber();
    return m_grabber;
}

QString DesktopCapture::prepare() {
    return grabber()->prepare(m_shareToken);
}

void DesktopCapture::release() {
    m_grabber.reset();
    m_frame = QImage();
    m_read = QImage();
    m_spare = QImage();
    m_area = QRect();
    m_shown = QRect();
    m_marks.reset();
}

void DesktopCapture::waitForRepaint(int timeoutMs) {
    grabber()->waitForRepaint(timeoutMs);
}

bool DesktopCapture::GrabScreen(QImage& frame) {
    const QRect primary = primaryDisplay();
    return grabber()->grab(primary, primary, frame);
}

QRegion DesktopCapture::changedSince(const QImage& held) const {
    return m_changes.changedSince(held.cacheKey(), m_frame.rect());
}

bool DesktopCapture::CaptureDesktop(DesktopChoice choice, const GrabRect& region,
                                    const DisplayOptions& options) {
    const QRect primary = primaryDisplay();
    const QRect area =
        choice == DesktopChoice::AllDesktop ? primary : region.rect().translated(primary.topLeft());
    // Asked before any pixel is read, so that a change made while they are read is read again
    // next time.
    const std::optional<QRegion> screenChanges = grabber()->takeChanges();
    std::optional<Marks> marks;
    // Where the desktop draws the pointer into the frames, the arrow is not drawn twice.
    const ScreenGrabber::FramePointer framePointer = grabber()->framePointer();
    const bool cursor = options.showCursor && framePointer != ScreenGrabber::FramePointer::Drawn;
    if (cursor || options.showRedPoint) {
        m_cursorOffset = area.topLeft();
        const std::optional<QPoint> at = framePointer == ScreenGrabber::FramePointer::Told
                                             ? grabber()->toldPointer(primary)
                                             : m_platform.pointerPosition();
        if (at)
            marks = Marks{*at - m_cursorOffset, options.showRedPoint, cursor};
    }
    const QRect frameRect(QPoint(0, 0), area.size());

    QRegion read;
    bool drawMarks = marks.has_value();
    const bool whole = !screenChanges || area != m_area || primary != m_shown || area.isEmpty();
    if (whole) {
        if (!readWhole(area, primary))
            return false;
    } else {
        // The marks are drawn over pixels read afresh: their place is read again when they
        // move or when anything under them changed.
        const bool marksMoved = marks != m_marks;
        QRegion parts = screenChanges->translated(-area.topLeft()) & frameRect;
        std::vector<QRect> reads;
        for (bool grew = true; grew;) {
            reads = rectanglesToRead(parts);
            read = QRegion();
            for (const QRect& r : reads)
                read += r;
            grew = false;
            for (const std::optional<Marks>& m : {m_marks, marks}) {
                const QRect place = m ? cursorMarksRect(m->at) & frameRect : QRect();
                if (!place.isEmpty() && (marksMoved || read.intersects(place)) &&
                    (read & place) != QRegion(place)) {
                    parts += place;
                    grew = true;
                }
            }
        }
        drawMarks = marks && read.intersects(cursorMarksRect(marks->at));
        if (!readParts(reads, area, primary))
            return false;
    }
    if (drawMarks && !m_frame.isNull()) {
        QPainter canvas(&m_frame);
        DrawCursorMarks(canvas, marks->at, marks->redPoint, marks->cursor);
    }
    m_marks = marks;
    if (whole)
        m_changes.restart(m_frame.cacheKey());
    else
        m_changes.record(m_frame.cacheKey(), read);
    m_area = area;
    m_shown = primary;
    return true;
}

bool DesktopCapture::readWhole(const QRect& area, const QRect& shown) {
    m_area = QRect();
    if (!grabber()->grab(area, shown, m_read))
        return false;
    // Copied, since the grabber reads the next parts into the same memory.
    copyPixels(m_read, m_frame, QImage::Format_RGB32);
    return true;
}

bool DesktopCapture::readParts(const std::vector<QRect>& parts, const QRect& area,
                               const QRect& shown) {
    QRegion toRead;
    for (const QRect& part : parts)
        toRead += part;
    if (!toRead.isEmpty())
        takeUnsharedBuffer(toRead);
    for (const QRect& part : parts) {
        if (!grabber()->grab(part.translated(area.topLeft()), shown, m_read)) {
            m_area = QRect(); // the frame is read whole next time
            return false;
        }
        patchFrame(m_frame, m_read, part.topLeft());
    }
    return true;
}

// The frame handed out is never written: its holders keep what they were given. Instead of
// copying the whole frame, the buffer of the frame before, which nobody holds once they all took
// the latest, is brought up to the latest where the parts about to be read do not cover it.
void DesktopCapture::takeUnsharedBuffer(const QRegion& toRead) {
    if (m_frame.isDetached())
        return;
    if (m_spare.size() != m_frame.size() || !m_spare.isDetached()) {
        m_spare = m_frame; // writing the frame copies it; this buffer is the spare next time
        return;
    }
    const QRegion behind = m_changes.changedSince(m_spare.cacheKey(), m_frame.rect()) - toRead;
    for (const QRect& r : behind)
        patchFrame(m_spare, m_frame, r, r.topLeft());
    std::swap(m_frame, m_spare);
}

} // namespace orvella
