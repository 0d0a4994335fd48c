#pragma once

#include "ui/prompts.h"

#include <QString>
#include <deque>
#include <vector>

namespace orvella::test {

// Answers the program's prompts from a script, in order, and records what was asked.
class ScriptedPrompts final : public Prompts {
public:
    struct Asked {
        // "message", "question", "yesnocancel", "open", "save", "color", "print", "checkbox",
        // "modal", "beep"; for the file dialogs `text` holds the folder and file name shown.
        QString kind;
        QString caption;
        QString text;
        PromptIcon icon = PromptIcon::None;
    };
    struct Answer {
        bool yesOrButton = true; // Yes, or closed with the button
        bool checked = false;    // the state of a check box
        int modalResult = 0;
        PromptAnswer choice = PromptAnswer::Yes; // a Yes/No/Cancel confirmation
        QString fileName = {}; // chosen in a file dialog, or the print dialog's PDF file; empty cancels
        std::optional<QColor> color = {}; // chosen in the colour dialog; nothing cancels
    };

    void answer(Answer a) { m_answers.push_back(a); }
    const std::vector<Asked>& asked() const { return m_asked; }
    void clear() { m_asked.clear(); }

    void message(const QString& caption, const QString& text, PromptIcon icon) override;
    bool askYesNo(const QString& caption, const QString& text, PromptIcon icon) override;
    bool messageWithCheckBox(const QString& caption, const QString& text, PromptIcon icon,
                             const QString& checkBoxText, bool& checked) override;
    PromptAnswer askYesNoCancel(const QString& caption, const QString& text,
                                PromptIcon icon) override;
    QString askOpenFileName(const FileDialogRequest& request) override;
    QString askSaveFileName(const FileDialogRequest& request) override;
    std::optional<QColor> askColor(const QColor& initial) override;
    bool askPrintSetup(QPrinter& printer) override;
    int showModal(QDialog& dialog) override;
    void beep() override;

private:
    Answer next();

    std::deque<Answer> m_answers;
    std::vector<Asked> m_asked;
};

} // namespace orvella::test
