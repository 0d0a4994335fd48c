#pragma once

#include "ui/prompts.h"

#include <QDialog>
#include <QStringList>

class QPushButton;

namespace orvella {

// A message dialog with a Yes and a No button that carry captions of their own.
class ChoiceDialog final : public QDialog {
    Q_OBJECT
public:
    // Result codes: the button pressed, or Cancel when the dialog was closed otherwise.
    enum Answer { Cancel = 0, Yes = 1, No = 2 };

    ChoiceDialog(const QString& message, PromptIcon icon, const QString& caption,
                 const QStringList& captions, QWidget* parent = nullptr);

    QPushButton* yesButton() const { return m_yes; }
    QPushButton* noButton() const { return m_no; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* m_yes;
    QPushButton* m_no;
};

// Asks through the prompts and returns the answer.
int ShowChoiceDialog(Prompts& prompts, const QString& message, PromptIcon icon,
                     const QString& caption, const QStringList& captions);

} // namespace orvella
