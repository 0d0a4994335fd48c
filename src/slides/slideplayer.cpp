/*
 * Plays the Images source from the setup window's shared SlideShowState. Each handler moves
 * slideIndex; showSlide then reads that line, blacks out or switches the preview through
 * risisliko, and hands the pictures to the shared frame and the preview. Pictures come from
 * SlidesAhead, which decodes the neighbouring slides on a worker. When the slide reached is still
 * decoding, m_waiting records it, and slideDecoded finishes showing it once the decoded signal
 * arrives. The step timer reads stopRequest on each tick, so the handlers that move the show by
 * hand set it.
 */
#include "slides/slideplayer.h"

#include "display/imageview.h"
#include "frame/sharedframe.h"
#include "slides/filekind.h"
#include "slides/textslide.h"
#include "slides/uss.h"
#include "ui/prompts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QSpinBox>
#include <QTimer>

namespace orvella {

SlidePlayer::SlidePlayer(const SlideViews& panel, SharedFrame& frame, Tfss& setup, Prompts& prompts)
    : m_panel(panel), m_frame(frame), m_setup(setup), m_state(setup.state()), m_prompts(prompts) {
    connect(&m_ahead, &SlidesAhead::decoded, this, &SlidePlayer::slideDecoded);
}

int SlidePlayer::slideIndex() const {
    return m_state.slideIndex;
}

void SlidePlayer::reportError(const QString& error) {
    if (!error.isEmpty())
        m_prompts.message(QStringLiteral("Orvella"), error, PromptIcon::Critical);
}

void SlidePlayer::stopTimer() {
    m_panel.TimerStep->stop();
}

int SlidePlayer::currentIndex() {
    // With last index 6 and slideIndex 8 after the list shrank, the index goes back to 2, the
    // first slide line.
    if (m_state.slideIndex > m_state.playList.lastIndex())
        m_state.slideIndex = PlayList::kFirstSlide;
    return m_state.slideIndex;
}

bool SlidePlayer::risisliko(const QString& path, Variant variant, QString& error) {
    const SlideKind kind = FileKind(path);
    // During a timed show a text slide leaves the last picture on the display.
    if (variant == Variant::Button || isImageKind(kind))
        m_frame.ClearImage();
    if (isTextKind(kind)) {
        const Result<void> status = loadTextSlide(path, m_text);
        if (!status.ok()) {
            error = status.message();
            return false;
        }
        Q_EMIT textSlideShown(m_text);
        m_panel.slika2->hide();
        // A text slide returns false so that showSlide asks for no pictures; on success error
        // stays empty.
        return false;
    }
    // Any other kind shows nothing and gives no error.
    if (!isImageKind(kind))
        return false;
    Q_EMIT textSlideEnded();
    m_panel.slika2->show();
    return true;
}

QString SlidePlayer::showPictures(const DecodedSlide& slide) {
    if (!slide.frame.ok())
        return slide.frame.message();
    m_frame.setFrame(slide.frame.value());
    if (m_frame.autoSend())
        m_frame.ShareM();
    return risiprikaz(slide.preview);
}

QString SlidePlayer::risiprikaz(const Result<QImage>& preview) {
    if (!preview.ok())
        return preview.message();
    m_panel.slika2->setBitmap(preview.value());
    return {};
}

QString SlidePlayer::showSlide(int index, Variant variant, Wait wait) {
    // A slide shown now takes the place of one that still waits for its pictures.
    stopWaiting();
    const QString path = m_state.playList.line(index);
    QString error;
    if (risisliko(path, variant, error)) {
        const QSize box = m_panel.slika2->size();
        // With Wait::No, or when this slide is not being decoded, take returns pictures decoded
        // ahead or decodes them now on this thread.
        if (wait != Wait::No && m_ahead.isDecoding(index, path)) {
            // The display stays black until the picture is ready; the interface goes on.
            m_waiting = Waiting{index, path, wait == Wait::Reporting};
            Q_EMIT pictureAwaited(true);
        } else {
            error = showPictures(m_ahead.take(index, path, box));
        }
    }
    // Runs also for text and failed slides, so their neighbours are still decoded ahead.
    decodeAround(index);
    return error;
}

void SlidePlayer::slideDecoded(int index) {
    // Decodes of neighbours signal too; only the awaited index is shown here, and the others stay
    // in SlidesAhead for a later take.
    if (!m_waiting || m_waiting->index != index)
        return;
    const Waiting waiting = *m_waiting;
    m_waiting.reset();
    const QString error = showPictures(m_ahead.take(index, waiting.path, m_panel.slika2->size()));
    Q_EMIT pictureAwaited(false);
    if (waiting.reportsError)
        reportError(error);
}

void SlidePlayer::stopWaiting() {
    if (!m_waiting)
        return;
    m_waiting.reset();
    Q_EMIT pictureAwaited(false);
}

void SlidePlayer::decodeAround(int index) {
    if (!m_decodeAhead) {
        dropWorkAhead();
        return;
    }
    const int last = m_state.playList.lastIndex();
    // The step timer goes round with "Loop"; Next stops at the last slide.
    const int next = index < last                  ? index + 1
                     : m_panel.cbloop->isChecked() ? PlayList::kFirstSlide
                                                   : -1;
    const int previous = index > PlayList::kFirstSlide ? index - 1 : -1;
    std::vector<std::pair<int, QString>> wanted{{index, m_state.playList.line(index)}};
    // Drops -1, and on a one-slide list where next wraps to the same line, a duplicate of index.
    for (const int neighbour : {next, previous})
        if (neighbour >= PlayList::kFirstSlide && neighbour != index)
            wanted.emplace_back(neighbour, m_state.playList.line(neighbour));
    m_ahead.keepOnly(wanted);
    // The first entry, the slide itself, is skipped because showSlide has just taken it or awaits
    // it; text slides need no decode.
    for (auto it = std::next(wanted.begin()); it != wanted.end(); ++it)
        if (isImageKind(FileKind(it->second)))
            m_ahead.prepare(it->first, it->second, m_panel.slika2->size());
}

void SlidePlayer::dropWorkAhead() {
    if (m_waiting)
        m_ahead.keepOnly({{m_waiting->index, m_waiting->path}});
    else
        m_ahead.clear();
}

void SlidePlayer::setDecodeAhead(bool on) {
    m_decodeAhead = on;
    if (!on)
        dropWorkAhead();
}

void SlidePlayer::waitForDecodes() {
    m_ahead.waitForWorker();
}

SlidesAhead::WorkerHold SlidePlayer::holdDecodes() {
    return m_ahead.holdWorker();
}

void SlidePlayer::SpeedButtonPlayForwardClick() {
    m_frame.setAutoSend(true);
    m_state.stopRequest = false;
    // The shared list is refilled from the setup window before any check.
    m_setup.BuildPlayList();
    if (!m_state.playList.hasSlides()) {
        m_prompts.beep();
        if (m_prompts.askYesNo(QStringLiteral("Orvella"), QStringLiteral("Open Slide Show ?"),
                               PromptIcon::Warning))
            m_setup.XiButton2Click();
        // If the list is still empty, the setup window opens modally and the list is built again
        // from it.
        if (!m_state.playList.hasSlides()) {
            m_prompts.showModal(m_setup);
            m_setup.BuildPlayList();
            // The setup window's Close asks its own preview to stop, not the show that starts
            // now.
            m_state.stopRequest = false;
        }
    }
    if (!m_state.playList.hasSlides())
        return;
    // Show catches every failure: the displays stay black and the show does not start.
    if (!showSlide(currentIndex(), Variant::Button, Wait::No).isEmpty())
        return;
    QCoreApplication::processEvents();
    // A duration of 4 gives an interval of 4000 ms.
    m_panel.TimerStep->setInterval(m_panel.tbr->value() * 1000);
    m_panel.TimerStep->start();
}

void SlidePlayer::TimerStepTimer() {
    // Pending events run first, so a Stop clicked in the meantime sets stopRequest before this
    // tick moves on.
    QCoreApplication::processEvents();
    if (m_state.stopRequest) {
        stopTimer();
        return;
    }
    int next = m_state.slideIndex + 1;
    // With last index 5 and Loop on, the step after 5 goes to 2; with Loop off the timer stops on
    // 5.
    if (next > m_state.playList.lastIndex()) {
        if (!m_panel.cbloop->isChecked()) {
            stopTimer();
            return;
        }
        next = PlayList::kFirstSlide;
    }
    m_state.slideIndex = next;
    reportError(showSlide(next, Variant::Tick, Wait::Reporting));
}

void SlidePlayer::SpeedButtonFirstOneClick() {
    if (!m_state.playList.hasSlides())
        return;
    stopTimer();
    const QString error = showSlide(PlayList::kFirstSlide, Variant::Button, Wait::No);
    if (!error.isEmpty()) {
        reportError(error);
        return;
    }
    // Only a slide shown without error sets the flag and the index; on failure both stay as they
    // were.
    m_state.stopRequest = true;
    m_state.slideIndex = PlayList::kFirstSlide;
}

void SlidePlayer::SpeedButton10Click() {
    if (!m_state.playList.hasSlides())
        return;
    m_state.stopRequest = true;
    stopTimer();
    if (m_state.slideIndex > PlayList::kFirstSlide)
        --m_state.slideIndex;
    // The return value is ignored and Wait::Silently drops a late error, so Previous and Next
    // never prompt.
    showSlide(currentIndex(), Variant::Button, Wait::Silently);
}

void SlidePlayer::SpeedButton11Click() {
    if (!m_state.playList.hasSlides())
        return;
    m_state.stopRequest = true;
    stopTimer();
    if (m_state.slideIndex < m_state.playList.lastIndex())
        ++m_state.slideIndex;
    showSlide(currentIndex(), Variant::Button, Wait::Silently);
}

void SlidePlayer::SpeedButtonLastOneClick() {
    if (!m_state.playList.hasSlides())
        return;
    stopTimer();
    m_state.slideIndex = m_state.playList.lastIndex();
    const QString error = showSlide(currentIndex(), Variant::Button, Wait::No);
    if (!error.isEmpty()) {
        reportError(error);
        return;
    }
    m_state.stopRequest = true;
}

void SlidePlayer::SpeedButtonPauseClick() {
    m_state.stopRequest = true;
    stopTimer();
    // Pending decodes are dropped too, except one a step still waits for.
    dropWorkAhead();
}

void SlidePlayer::sbadslideClick() {
    stopTimer();
    m_prompts.showModal(m_setup);
    m_setup.BuildPlayList();
    if (!m_state.playList.hasSlides())
        return;
    // After Set Up the show always restarts at the first slide.
    m_state.slideIndex = PlayList::kFirstSlide;
    const QString error = showSlide(currentIndex(), Variant::Button, Wait::No);
    if (!error.isEmpty()) {
        reportError(error);
        return;
    }
    m_state.stopRequest = true;
}

void SlidePlayer::tbrChange() {
    m_panel.TimerStep->setInterval(m_panel.tbr->value() * 1000);
}

void SlidePlayer::textSourceChosen() {
    m_state.stopRequest = true;
    Q_EMIT textSlideEnded();
    dropWorkAhead();
}

void SlidePlayer::sourceStopped() {
    stopWaiting();
    // Unlike dropWorkAhead, this also drops the awaited slide, since its wait has just ended.
    m_ahead.clear();
}

} // namespace orvella
