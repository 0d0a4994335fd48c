/*
 * Shows a fixed-size message dialog whose optional standard icon, message label and two buttons
 * are placed by absolute geometry. Yes and No close it with their result codes, Esc gives No, and
 * closing the window gives Cancel. ShowChoiceDialog builds one and returns the code that
 * Prompts::showModal gives back.
 */
#include "capture/choicedialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace orvella {

namespace {

constexpr int kDialogWidth = 300;
constexpr int kDialogHeight = 130;
constexpr int kButtonWidth = 120;
constexpr int kButtonTop = 90;
constexpr int kFirstButtonLeft = 22;
constexpr int kLaterButtonLeft = 158;

// PromptIcon::None gives a null icon, whose pixmap is null, so the constructor adds no icon label.
QIcon standardIcon(PromptIcon icon) {
    switch (icon) {
    case PromptIcon::Information:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    case PromptIcon::Warning:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    case PromptIcon::Critical:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    case PromptIcon::Question:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion);
    case PromptIcon::None:
        break;
    }
    return {};
}

} // namespace

ChoiceDialog::ChoiceDialog(const QString& message, PromptIcon icon, const QString& caption,
                           const QStringList& captions, QWidget* parent)
    : QDialog(parent), m_yes(new QPushButton(tr("Yes"), this)),
      m_no(new QPushButton(tr("No"), this)) {
    setWindowTitle(caption);
    setFixedSize(kDialogWidth, kDialogHeight);

    // Without an icon the message starts at x = 20; with the 32-pixel icon it starts at 30 + 32 =
    // 62.
    int textLeft = 20;
    const QPixmap picture = standardIcon(icon).pixmap(32, 32);
    if (!picture.isNull()) {
        auto* iconLabel = new QLabel(this);
        iconLabel->setPixmap(picture);
        iconLabel->setGeometry(20, 20, picture.width(), picture.height());
        textLeft = 30 + picture.width();
    }
    auto* text = new QLabel(message, this);
    text->setObjectName(QStringLiteral("Message"));
    // With an icon the label is 300 - 62 - 10 = 228 pixels wide and 90 - 30 = 60 high, which ends
    // it above the buttons.
    text->setGeometry(textLeft, 20, kDialogWidth - textLeft - 10, kButtonTop - 30);

    // The buttons in their order, Yes then No, take the captions while captions remain.
    QPushButton* buttons[] = {m_yes, m_no};
    // Captions beyond the second are ignored, and a missing caption leaves the translated "Yes" or
    // "No".
    for (int i = 0; i < 2; ++i) {
        buttons[i]->setGeometry(i == 0 ? kFirstButtonLeft : kLaterButtonLeft, kButtonTop,
                                kButtonWidth, 25);
        if (i < captions.size())
            buttons[i]->setText(captions[i]);
    }
    // As the default button, Yes is the one Enter presses.
    m_yes->setDefault(true);
    connect(m_yes, &QPushButton::clicked, this, [this] { done(Yes); });
    connect(m_no, &QPushButton::clicked, this, [this] { done(No); });
}

void ChoiceDialog::keyPressEvent(QKeyEvent* event) {
    // Esc answers with the No button; closing the window gives Cancel.
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own handling of Esc would reject, giving Cancel (0), so Esc is turned into No
        // here.
        done(No);
        return;
    }
    QDialog::keyPressEvent(event);
}

int ShowChoiceDialog(Prompts& prompts, const QString& message, PromptIcon icon,
                     const QString& caption, const QStringList& captions) {
    // The dialog lives on the stack without a parent and is destroyed when showModal returns.
    ChoiceDialog dialog(message, icon, caption, captions);
    return prompts.showModal(dialog);
}

} // namespace orvella
