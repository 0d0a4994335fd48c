/*
 * Draws a coloured frame with a state word over the control window's preview, and mirrors the word
 * in a label on the top strip. showState stores the state, colours the label and hides both for
 * Live. paintEvent draws from the stored state, and the event filter keeps the frame at the
 * preview's size.
 */
#include "app/audiencebadge.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace orvella {

namespace {

constexpr int kFrameWidth = 4;

} // namespace

AudienceBadge::AudienceBadge(QWidget* preview, QWidget* strip, QRect word)
    : QWidget(preview), m_word(new QLabel(strip)) {
    setObjectName(QStringLiteral("audienceBadge"));
    m_word->setObjectName(QStringLiteral("audienceWord"));
    m_word->setGeometry(word);
    m_word->setAlignment(Qt::AlignCenter);
    m_word->setAutoFillBackground(true);
    QFont bold = m_word->font();
    bold.setBold(true);
    m_word->setFont(bold);
    m_word->hide();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(preview->rect());
    preview->installEventFilter(this);
    hide();
}

QColor AudienceBadge::colour(AudienceState state) {
    switch (state) {
    case AudienceState::Black:
        return QColor(220, 40, 40);
    case AudienceState::Freeze:
        return QColor(40, 150, 230);
    case AudienceState::Logo:
        return QColor(150, 80, 210);
    case AudienceState::Live:
        break;
    }
    return QColor(60, 180, 75);
}

void AudienceBadge::showState(AudienceState state) {
    m_state = state;
    setVisible(state != AudienceState::Live);
    // Raised on each change so it draws above its sibling widgets in the preview.
    raise();
    update();
    QPalette pal = m_word->palette();
    pal.setColor(QPalette::Window, colour(state));
    pal.setColor(QPalette::WindowText, Qt::white);
    m_word->setPalette(pal);
    m_word->setText(audienceStateName(state));
    m_word->setVisible(state != AudienceState::Live);
}

void AudienceBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor c = colour(m_state);
    const QRect area = rect();
    painter.setPen(QPen(c, kFrameWidth));
    painter.setBrush(Qt::NoBrush);
    // Inset by half the pen width so the 4 px line stays inside the widget: for a 400 by 300
    // widget the rect starts at 2,2 with size 396 by 296, and its stroke covers pixels 0 to 4 at
    // the left.
    painter.drawRect(
        area.adjusted(kFrameWidth / 2, kFrameWidth / 2, -kFrameWidth / 2, -kFrameWidth / 2));
    QFont font = painter.font();
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    const QString word = audienceStateName(m_state);
    // The box is the word's width plus 6 px on each side, 20 px high, set just inside the frame's
    // corner.
    const QRect label(kFrameWidth, kFrameWidth, painter.fontMetrics().horizontalAdvance(word) + 12,
                      20);
    painter.fillRect(label, c);
    painter.setPen(Qt::white);
    painter.drawText(label, Qt::AlignCenter, word);
}

// The preview's size may change with the control window; the frame follows it.
bool AudienceBadge::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

} // namespace orvella
