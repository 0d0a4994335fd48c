#pragma once

#include "imaging/imagecodec.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QSemaphore>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

template <typename T> class QFutureWatcher;

namespace orvella {

// An image slide's two pictures: the frame for the display at its full size, and the picture
// for the slide preview, decoded again at the preview's scale.
struct DecodedSlide {
    Result<QImage> frame;
    Result<QImage> preview; // not decoded when the frame failed
};

// Decodes both pictures of the slide file at `path`, the frame as the display is handed it.
DecodedSlide decodeSlide(const QString& path, QSize previewBox);

// What tells a file that was written again since it was read.
struct FileStamp {
    qint64 size = -1;
    QDateTime modified;
    bool operator==(const FileStamp&) const = default;
};
FileStamp stampOf(const QString& path);

// Image slides decoded on a worker thread before they are reached, so that a step shows a
// picture that is ready. Slides are known by their list line and file; a slide whose file was
// written since it was read is decoded again. Work that is no longer wanted is dropped: a
// decode still waiting is never started, one under way is left to end and its picture
// discarded.
class SlidesAhead final : public QObject {
    Q_OBJECT
public:
    SlidesAhead();
    ~SlidesAhead() override;
    SlidesAhead(const SlidesAhead&) = delete;
    SlidesAhead& operator=(const SlidesAhead&) = delete;

    // Starts decoding the slide unless it is ready or on its way.
    void prepare(int index, const QString& path, QSize previewBox);
    // Whether the slide is still being decoded (or waits for the worker).
    bool isDecoding(int index, const QString& path) const;
    // The slide's pictures: those decoded ahead when they are ready, for this preview size and
    // from the file as it is now; else decoded on this thread, as when nothing is decoded ahead.
    // Either way they are kept for when the slide is a neighbour again.
    DecodedSlide take(int index, const QString& path, QSize previewBox);
    // Drops every slide but these (line, file).
    void keepOnly(const std::vector<std::pair<int, QString>>& slides);
    void clear();
    // Waits until the worker is idle: for tests and benchmarks, which need a known state.
    void waitForWorker();
    // While it lives the worker starts no decode; it must end before the SlidesAhead.
    class WorkerHold {
    public:
        explicit WorkerHold(std::shared_ptr<QSemaphore> gate) : m_gate(std::move(gate)) {}
        WorkerHold(WorkerHold&&) noexcept = default;
        WorkerHold& operator=(WorkerHold&&) = delete;
        ~WorkerHold();

    private:
        std::shared_ptr<QSemaphore> m_gate;
    };
    // Holds the worker once the decodes already waiting have started: for tests and
    // benchmarks, which need a slide that is still being decoded when it is reached.
    WorkerHold holdWorker();

Q_SIGNALS:
    // A slide prepared ahead has its pictures (or its error).
    void decoded(int index);

private:
    struct Slide {
        QString path;
        QSize previewBox;
        FileStamp stamp;
        quint64 generation = 0;
        std::optional<DecodedSlide> pictures;
        QFuture<DecodedSlide> future;
        QFutureWatcher<DecodedSlide>* watcher = nullptr;
    };
    std::optional<DecodedSlide> ready(int index, const QString& path, QSize previewBox);
    // A new entry for the slide at `index`, in place of any other there.
    Slide& replace(int index, const QString& path, QSize previewBox);
    void finished(int index, quint64 generation);
    void drop(std::map<int, Slide>::iterator slide);

    // One worker: one slide decodes at a time, so at most one picture is under way, and the
    // other core stays free for the interface.
    QThreadPool m_pool;
    std::map<int, Slide> m_slides;
    // Tells the end of a decode from that of an earlier one at the same line.
    quint64 m_generation = 0;
};

} // namespace orvella
