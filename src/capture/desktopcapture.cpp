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
#include <algorithm>
#include <cstring>
#include <utility>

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
    m_still = false;
    m_marksPlace.reset();
    m_underMarks = QImage();
}

void DesktopCapture::waitForRepaint(int timeoutMs) {
    grabber()->waitForRepaint(timeoutMs);
}

bool DesktopCapture::GrabScreen(QImage& frame) {
    const QRect primary = primaryDisplay();
    return grabber()->grab(primary, primary, frame);
}

bool DesktopCapture::wakeOnChange(std::function<void()> wake) {
    return m_still && m_grabber && m_grabber->watchChanges(std::move(wake));
}

QRegion DesktopCapture::changedSince(const QImage& held) const {
    return m_changes.changedSince(held.cacheKey(), m_frame.rect());
}

bool DesktopCapture::CaptureDesktop(DesktopChoice choice, const GrabRect& region,
                                    const DisplayOptions& options) {
    m_still = false;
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

    QRegion changed;
    const bool whole = !screenChanges || area != m_area || primary != m_shown || area.isEmpty();
    if (whole) {
        if (!readWhole(area, primary))
            return false;
    } else {
        const QRegion parts = screenChanges->translated(-area.topLeft()) & frameRect;
        if (!readParts(rectanglesToRead(parts), area, primary, changed))
            return false;
    }
    // The marks go where the pointer is now; those drawn before are taken off first.
    const QRect place = marks ? cursorMarksRect(marks->at) & frameRect : QRect();
    if (m_marksPlace && (marks != m_marks || place != *m_marksPlace)) {
        takeUnsharedBuffer(QRegion());
        changed += takeOffMarks();
    }
    if (!m_marksPlace && !place.isEmpty() && !m_frame.isNull()) {
        takeUnsharedBuffer(QRegion());
        m_underMarks = m_frame.copy(place);
        m_marksPlace = place;
        QPainter canvas(&m_frame);
        DrawCursorMarks(canvas, marks->at, marks->redPoint, marks->cursor);
        changed += place;
    }
    m_marks = marks;
    m_still = !whole && changed.isEmpty() && !cursor && !options.showRedPoint;
    if (whole)
        m_changes.restart(m_frame.cacheKey());
    else
        m_changes.record(m_frame.cacheKey(), changed);
    m_area = area;
    m_shown = primary;
    return true;
}

QRect DesktopCapture::takeOffMarks() {
    if (!m_marksPlace)
        return {};
    const QRect place = *m_marksPlace;
    patchFrame(m_frame, m_underMarks, place.topLeft());
    m_marksPlace.reset();
    return place;
}

std::optional<int> DesktopCapture::differingRow(const QImage& read, QPoint at, From from) const {
    const QRect part = QRect(at, read.size()) & m_frame.rect();
    if (part.isEmpty())
        return std::nullopt;
    if (read.format() != QImage::Format_RGB32)
        return from == From::Top ? part.top() : part.bottom();
    const auto same = [&](const QImage& image, QPoint origin, int y, int left, int right) {
        if (left > right)
            return true;
        return std::memcmp(image.constScanLine(y - origin.y()) + (left - origin.x()) * 4,
                           read.constScanLine(y - at.y()) + (left - at.x()) * 4,
                           size_t(right - left + 1) * 4) == 0;
    };
    const QRect marks = m_marksPlace ? *m_marksPlace : QRect();
    const auto rowSame = [&](int y) {
        if (y < marks.top() || y > marks.bottom())
            return same(m_frame, {0, 0}, y, part.left(), part.right());
        // Under the marks, the pixels they were drawn over.
        const int left = std::max(part.left(), marks.left());
        const int right = std::min(part.right(), marks.right());
        return same(m_frame, {0, 0}, y, part.left(), std::min(part.right(), left - 1)) &&
               same(m_underMarks, marks.topLeft(), y, left, right) &&
               same(m_frame, {0, 0}, y, std::max(part.left(), right + 1), part.right());
    };
    const int step = from == From::Top ? 1 : -1;
    for (int y = from == From::Top ? part.top() : part.bottom();
         y >= part.top() && y <= part.bottom(); y += step)
        if (!rowSame(y))
            return y;
    return std::nullopt;
}

bool DesktopCapture::readWhole(const QRect& area, const QRect& shown) {
    m_area = QRect();
    if (!grabber()->grab(area, shown, m_read))
        return false;
    m_marksPlace.reset();
    takeRead();
    return true;
}

void DesktopCapture::takeRead() {
    // The grabber's memory is kept as it is, never written while held.
    if (m_read.format() == QImage::Format_RGB32)
        m_frame = m_read;
    else
        copyPixels(m_read, m_frame, QImage::Format_RGB32);
    // Held only by the frame, which marks are then drawn on in place.
    m_read = QImage();
}

bool DesktopCapture::readParts(const std::vector<QRect>& parts, const QRect& area,
                               const QRect& shown, QRegion& changed) {
    bool writing = false;
    for (auto part = parts.begin(); part != parts.end(); ++part) {
        if (!grabber()->grab(part->translated(area.topLeft()), shown, m_read)) {
            m_area = QRect(); // the frame is read whole next time
            return false;
        }
        if (!writing) {
            // The window system also reports drawing that left the pixels as they were, such as
            // the preview on the mirrored display repainting what it showed: that is no change.
            const std::optional<int> first = differingRow(m_read, part->topLeft(), From::Top);
            if (!first)
                continue;
            // A part that is the whole frame becomes the frame: what changed are the rows from
            // the first to the last that differ, and the marks it no longer shows.
            if (parts.size() == 1 && m_read.size() == m_frame.size()) {
                if (m_marksPlace)
                    changed += *std::exchange(m_marksPlace, std::nullopt);
                const int last = *differingRow(m_read, part->topLeft(), From::Bottom);
                takeRead();
                changed += QRect(0, *first, m_frame.width(), last - *first + 1);
                return true;
            }
            // From the first part that differs on, the parts are written as they are read.
            QRegion toWrite;
            for (auto rest = part; rest != parts.end(); ++rest)
                toWrite += *rest;
            takeUnsharedBuffer(toWrite);
            changed += takeOffMarks();
            writing = true;
        }
        patchFrame(m_frame, m_read, part->topLeft());
        changed += *part;
    }
    // The grabber's memory is given back for the next read.
    m_read = QImage();
    return true;
}

// The spare is the buffer of an earlier frame; the changes since tell where it lags behind.
void DesktopCapture::takeUnsharedBuffer(const QRegion& toRead) {
    if (m_frame.isDetached())
        return;
    orvella::takeUnsharedBuffer(m_frame, m_spare,
                                m_changes.changedSince(m_spare.cacheKey(), m_frame.rect()), toRead);
}

} // namespace orvella
