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
        QString kind; // "message", "question", "checkbox", "modal", "beep", "folder"
        QString caption;
        QString text;
        PromptIcon icon = PromptIcon::None;
    };
    struct Answer {
        bool yesOrButton = true; // Yes, or closed with the button
        bool checked = false;    // the state of a check box
        int modalResult = 0;
        QString folder = {}; // the folder chosen; empty: cancelled
    };

    void answer(Answer a) { m_answers.push_back(a); }
    const std::vector<Asked>& asked() const { return m_asked; }
    void clear() { m_asked.clear(); }

    void message(const QString& caption, const QString& text, PromptIcon icon) override;
    bool askYesNo(const QString& caption, const QString& text, PromptIcon icon) override;
    bool messageWithCheckBox(const QString& caption, const QString& text, PromptIcon icon,
                             const QString& checkBoxText, bool& checked) override;
    int showModal(QDialog& dialog) override;
    void beep() override;
    // Records the title as the caption and the starting folder as the text.
    QString chooseFolder(const QString& title, const QString& startFolder) override;

private:
    Answer next();

    std::deque<Answer> m_answers;
    std::vector<Asked> m_asked;
};

} // namespace orvella::test
