#pragma once

#include "ui/prompts.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace orvella::test {

// Answers the program's prompts from a script, in order, and records what was asked.
class ScriptedPrompts final : public Prompts {
public:
    struct Asked {
        // "message", "question", "yesnocancel", "checkbox", "modal", "beep", "color", "font",
        // "open", "open many", "save", "folder", "print"; for file dialogs `text` holds the
        // filter, for the folder chooser the start folder, for printing `caption` holds the
        // document's title.
        QString kind;
        QString caption;
        QString text;
        PromptIcon icon = PromptIcon::None;
        PromptDefault defaultButton = PromptDefault::Yes; // of a question
    };
    struct Answer {
        Answer() = default;
        Answer(bool yes, bool check = false, int modal = 0)
            : yesOrButton(yes), checked(check), modalResult(modal) {}
        bool yesOrButton = true; // Yes, or closed with the button
        bool checked = false;    // the state of a check box
        int modalResult = 0;
        std::optional<QColor> color; // nothing: the colour dialog is cancelled
        std::optional<QFont> font;   // nothing: the font dialog is cancelled
        // File dialogs, the folder chooser, and the print dialog, which then prints into the
        // PDF file named first; empty: cancelled.
        QStringList fileNames;
        PromptAnswer choice = PromptAnswer::Yes;       // a Yes/No/Cancel confirmation
        std::function<void(QDialog&)> whileShown = {}; // what the operator does in a modal window
    };

    void answer(Answer a) { m_answers.push_back(a); }
    const std::vector<Asked>& asked() const { return m_asked; }
    std::vector<Asked> askedOfKind(const QString& kind) const;
    void clear() { m_asked.clear(); }

    void message(const QString& caption, const QString& text, PromptIcon icon) override;
    bool askYesNo(const QString& caption, const QString& text, PromptIcon icon,
                  PromptDefault defaultButton = PromptDefault::Yes) override;
    bool messageWithCheckBox(const QString& caption, const QString& text, PromptIcon icon,
                             const QString& checkBoxText, bool& checked) override;
    int showModal(QDialog& dialog) override;
    void beep() override;
    PromptAnswer askYesNoCancel(const QString& caption, const QString& text,
                                PromptIcon icon) override;
    bool askPrintSetup(QPrinter& printer) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
    std::optional<QFont> chooseFont(const QFont& initial) override;
    QString openFileName(const FileDialogRequest& request) override;
    QStringList openFileNames(const FileDialogRequest& request) override;
    QString saveFileName(const FileDialogRequest& request) override;
    QString chooseFolder(const QString& caption, const QString& startFolder) override;

private:
    Answer next();
    QStringList fileDialog(const QString& kind, const FileDialogRequest& request);

    std::deque<Answer> m_answers;
    std::vector<Asked> m_asked;
};

} // namespace orvella::test
