#include "capture/clipboardsource.h"

#include "frame/interruptions.h"
#include "frame/sharedframe.h"
#include "imaging/imagecodec.h"
#include "platform/platform.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>

namespace orvella {

namespace {

// Qt waits up to five seconds for a clipboard owner; a program that hangs must not freeze the
// control window that long.
constexpr int kOwnerAnswerMs = 1000;

} // namespace

ClipboardSource::ClipboardSource(Platform& platform, SharedFrame& frame,
                                 Interruptions& interruptions)
    : m_platform(platform), m_frame(frame), m_interruptions(interruptions) {
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        if (m_watching)
            clipboardChanged();
    });
}

void ClipboardSource::begin() {
    QImage black(320, 320, QImage::Format_RGB888);
    black.fill(Qt::black);
    m_frame.setFrame(black);
    m_frame.ClearImage();
}

void ClipboardSource::clipboardChanged() {
    if (!m_chosen)
        return;
    const std::optional<QImage> taken = picture();
    if (!taken)
        return;
    m_frame.setFrame(*taken);
    if (m_frame.autoSend())
        m_frame.ShareM();
    // A stop or another source while pending events run ends the handler there.
    const InterruptionToken token = m_interruptions.token();
    QCoreApplication::processEvents();
    if (!token.interrupted())
        Q_EMIT pictureTaken(*taken);
}

std::optional<QImage> ClipboardSource::picture() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Our own clipboard is answered by this thread, which the probe would block.
    if (!clipboard->ownsClipboard() && !m_platform.clipboardAnswers(kOwnerAnswerMs))
        return std::nullopt;
    const QMimeData* data = clipboard->mimeData();
    if (!data || !data->hasImage())
        return std::nullopt;
    // Another program's picture comes as the bytes of a file; our decoders check the size it
    // claims before they allocate, which Qt's conversion would not do within our limits.
    bool encoded = false;
    for (const QString& format : data->formats()) {
        if (!format.startsWith(QLatin1String("image/")))
            continue;
        encoded = true;
        Result<QImage> decoded =
            decodeAnyImageData(data->data(format), QStringLiteral("clipboard"));
        if (decoded.ok())
            return std::move(decoded).value();
    }
    if (encoded)
        return std::nullopt;
    // A picture put there by this process is already decoded.
    QImage image = qvariant_cast<QImage>(data->imageData());
    if (image.isNull())
        return std::nullopt;
    return image;
}

} // namespace orvella
