#include "slides/slideplayer.h"

#include "display/imageview.h"
#include "frame/sharedframe.h"
#include "imaging/imagecodec.h"
#include "slides/filekind.h"
#include "slides/textslide.h"
#include "slides/uss.h"
#include "ui/prompts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>

namespace orvella {

SlidePlayer::SlidePlayer(const SlidePanel& panel, SharedFrame& frame, Tfss& setup, Prompts& prompts)
    : m_panel(panel), m_frame(frame), m_setup(setup), m_state(setup.state()), m_prompts(prompts) {}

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

QString SlidePlayer::currentSlide() {
    if (m_state.slideIndex > m_state.playList.lastIndex())
        m_state.slideIndex = PlayList::kFirstSlide;
    return m_state.playList.line(m_state.slideIndex);
}

void SlidePlayer::lendRedTo(QWidget* page, const QRect& place) {
    if (m_panel.red->parentWidget() != page)
        m_panel.red->setParent(page);
    m_panel.red->setGeometry(place);
    m_panel.red->show();
}

QString SlidePlayer::risisliko(const QString& path, Variant variant) {
    const int kind = FileKind(path);
    // During a timed show a text slide leaves the last picture on the display.
    if (variant == Variant::Button || isImageKind(kind))
        m_frame.ClearImage();
    if (isTextKind(kind)) {
        const FileStatus status = loadTextSlide(path, *m_panel.red->document());
        if (!status.ok())
            return status.error;
        lendRedTo(m_panel.Panel3, m_panel.Panel3->rect());
        m_panel.slika2->hide();
    } else if (isImageKind(kind)) {
        lendRedTo(m_panel.p9, m_panel.redPlace);
        m_panel.slika2->show();
        const ImageResult picture = decodeImageFile(path);
        if (!picture.ok())
            return picture.error;
        m_frame.setFrame(picture.image.convertToFormat(QImage::Format_RGB888));
        if (m_frame.autoSend())
            m_frame.ShareM();
    }
    return {};
}

QString SlidePlayer::risiprikaz(const QString& path) {
    if (!isImageKind(FileKind(path)))
        return {};
    // The preview needs no more pixels than its area, so a large photograph decodes reduced.
    const ImageResult picture = decodePreviewFile(path, m_panel.slika2->size());
    if (!picture.ok())
        return picture.error;
    m_panel.slika2->setBitmap(picture.image);
    return {};
}

QString SlidePlayer::showSlide(const QString& path, Variant variant) {
    const QString error = risisliko(path, variant);
    if (!error.isEmpty())
        return error;
    return risiprikaz(path);
}

void SlidePlayer::SpeedButtonPlayForwardClick() {
    m_frame.setAutoSend(true);
    m_state.stopRequest = false;
    m_setup.BuildPlayList();
    if (!m_state.playList.hasSlides()) {
        m_prompts.beep();
        if (m_prompts.askYesNo(QStringLiteral("Orvella"), QStringLiteral("Open Slide Show ?"),
                               PromptIcon::Warning))
            m_setup.XiButton2Click();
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
    if (!showSlide(currentSlide(), Variant::Button).isEmpty())
        return;
    QCoreApplication::processEvents();
    m_panel.TimerStep->setInterval(m_panel.tbr->value() * 1000);
    m_panel.TimerStep->start();
}

void SlidePlayer::TimerStepTimer() {
    QCoreApplication::processEvents();
    if (m_state.stopRequest) {
        stopTimer();
        return;
    }
    int next = m_state.slideIndex + 1;
    if (next > m_state.playList.lastIndex()) {
        if (!m_panel.cbloop->isChecked()) {
            stopTimer();
            return;
        }
        next = PlayList::kFirstSlide;
    }
    m_state.slideIndex = next;
    reportError(showSlide(m_state.playList.line(next), Variant::Tick));
}

void SlidePlayer::SpeedButtonFirstOneClick() {
    if (!m_state.playList.hasSlides())
        return;
    stopTimer();
    const QString error = showSlide(m_state.playList.line(PlayList::kFirstSlide), Variant::Button);
    if (!error.isEmpty()) {
        reportError(error);
        return;
    }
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
    showSlide(currentSlide(), Variant::Button);
}

void SlidePlayer::SpeedButton11Click() {
    if (!m_state.playList.hasSlides())
        return;
    m_state.stopRequest = true;
    stopTimer();
    if (m_state.slideIndex < m_state.playList.lastIndex())
        ++m_state.slideIndex;
    showSlide(currentSlide(), Variant::Button);
}

void SlidePlayer::SpeedButtonLastOneClick() {
    if (!m_state.playList.hasSlides())
        return;
    stopTimer();
    m_state.slideIndex = m_state.playList.lastIndex();
    const QString error = showSlide(currentSlide(), Variant::Button);
    if (!error.isEmpty()) {
        reportError(error);
        return;
    }
    m_state.stopRequest = true;
}

void SlidePlayer::SpeedButtonPauseClick() {
    m_state.stopRequest = true;
    stopTimer();
}

void SlidePlayer::sbadslideClick() {
    stopTimer();
    m_prompts.showModal(m_setup);
    m_setup.BuildPlayList();
    if (!m_state.playList.hasSlides())
        return;
    m_state.slideIndex = PlayList::kFirstSlide;
    const QString error = showSlide(currentSlide(), Variant::Button);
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
    lendRedTo(m_panel.p9, m_panel.redPlace);
}

} // namespace orvella
