#include "slides/slidesahead.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QPromise>
#include <algorithm>
#include <memory>
#include <utility>

namespace orvella {

namespace {

// The display's 32-bit frame from a decoded picture: RGB32 as it is, ARGB32 with its alpha
// dropped in place (the picture has no other holder), so no pixel is copied.
QImage toFrameFormat(QImage picture) {
    if (picture.format() != QImage::Format_ARGB32)
        return picture;
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] |= 0xff000000u;
    }
    picture.reinterpretAsFormat(QImage::Format_RGB32);
    return picture;
}

} // namespace

DecodedSlide decodeSlide(const QString& path, QSize previewBox) {
    DecodedSlide slide;
    slide.frame = decodeImageFile(path);
    if (!slide.frame.ok())
        return slide;
    slide.frame.value() = toFrameFormat(std::move(slide.frame.value()));
    // The preview needs no more pixels than its area, so a large photograph decodes reduced.
    slide.preview = decodePreviewFile(path, previewBox);
    return slide;
}

FileStamp stampOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {info.size(), info.lastModified()};
}

SlidesAhead::SlidesAhead() {
    m_pool.setMaxThreadCount(1);
}

SlidesAhead::~SlidesAhead() {
    clear();
    m_pool.waitForDone();
}

void SlidesAhead::prepare(int index, const QString& path, QSize previewBox) {
    if (const auto found = m_slides.find(index); found != m_slides.end() &&
                                                 found->second.path == path &&
                                                 found->second.previewBox == previewBox)
        return;
    Slide& slide = replace(index, path, previewBox);
    auto promise = std::make_shared<QPromise<DecodedSlide>>();
    slide.future = promise->future();
    slide.watcher = new QFutureWatcher<DecodedSlide>(this);
    connect(slide.watcher, &QFutureWatcherBase::finished, this,
            [this, index, generation = slide.generation] { finished(index, generation); });
    slide.watcher->setFuture(slide.future);
    // The worker touches only its own copies of the path and the pictures it makes.
    m_pool.start([promise, path, previewBox] {
        promise->start();
        if (!promise->isCanceled())
            promise->addResult(decodeSlide(path, previewBox));
        promise->finish();
    });
}

void SlidesAhead::finished(int index, quint64 generation) {
    const auto found = m_slides.find(index);
    if (found == m_slides.end() || found->second.generation != generation)
        return;
    Slide& slide = found->second;
    if (slide.future.resultCount() == 0) {
        drop(found);
        return;
    }
    slide.pictures = slide.future.result();
    slide.future = {};
    slide.watcher->deleteLater();
    slide.watcher = nullptr;
    Q_EMIT decoded(index);
}

bool SlidesAhead::isDecoding(int index, const QString& path) const {
    const auto found = m_slides.find(index);
    return found != m_slides.end() && found->second.path == path && !found->second.pictures;
}

std::optional<DecodedSlide> SlidesAhead::ready(int index, const QString& path, QSize previewBox) {
    const auto found = m_slides.find(index);
    if (found == m_slides.end() || !found->second.pictures)
        return std::nullopt;
    const Slide& slide = found->second;
    // A presenter who saves a slide again expects to see it as saved now.
    if (slide.path != path || slide.previewBox != previewBox || slide.stamp != stampOf(path)) {
        drop(found);
        return std::nullopt;
    }
    return slide.pictures;
}

SlidesAhead::Slide& SlidesAhead::replace(int index, const QString& path, QSize previewBox) {
    if (const auto found = m_slides.find(index); found != m_slides.end())
        drop(found);
    Slide& slide = m_slides[index];
    slide.path = path;
    slide.previewBox = previewBox;
    // Taken before the file is read: a write during the decode counts as a change.
    slide.stamp = stampOf(path);
    slide.generation = ++m_generation;
    return slide;
}

DecodedSlide SlidesAhead::take(int index, const QString& path, QSize previewBox) {
    if (std::optional<DecodedSlide> pictures = ready(index, path, previewBox))
        return *std::move(pictures);
    Slide& slide = replace(index, path, previewBox);
    slide.pictures = decodeSlide(path, previewBox);
    return *slide.pictures;
}

void SlidesAhead::keepOnly(const std::vector<std::pair<int, QString>>& slides) {
    for (auto it = m_slides.begin(); it != m_slides.end();) {
        const auto next = std::next(it);
        if (std::find(slides.begin(), slides.end(), std::pair(it->first, it->second.path)) ==
            slides.end())
            drop(it);
        it = next;
    }
}

void SlidesAhead::clear() {
    while (!m_slides.empty())
        drop(m_slides.begin());
}

void SlidesAhead::drop(std::map<int, Slide>::iterator slide) {
    if (slide->second.watcher) {
        // A decode that has not started never starts; the watcher may be inside its own signal.
        slide->second.future.cancel();
        slide->second.watcher->disconnect(this);
        slide->second.watcher->deleteLater();
    }
    m_slides.erase(slide);
}

void SlidesAhead::waitForWorker() {
    m_pool.waitForDone();
}

SlidesAhead::WorkerHold SlidesAhead::holdWorker() {
    auto gate = std::make_shared<QSemaphore>();
    m_pool.start([gate] { gate->acquire(); });
    return WorkerHold(gate);
}

SlidesAhead::WorkerHold::~WorkerHold() {
    if (m_gate)
        m_gate->release();
}

} // namespace orvella
