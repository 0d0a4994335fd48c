#include "scriptedprompts.h"

#include <QDialog>

namespace orvella::test {

ScriptedPrompts::Answer ScriptedPrompts::next() {
    if (m_answers.empty())
        return {};
    Answer a = m_answers.front();
    m_answers.pop_front();
    return a;
}

void ScriptedPrompts::message(const QString& caption, const QString& text, PromptIcon icon) {
    m_asked.push_back({QStringLiteral("message"), caption, text, icon});
    next();
}

bool ScriptedPrompts::askYesNo(const QString& caption, const QString& text, PromptIcon icon) {
    m_asked.push_back({QStringLiteral("question"), caption, text, icon});
    return next().yesOrButton;
}

bool ScriptedPrompts::messageWithCheckBox(const QString& caption, const QString& text,
                                          PromptIcon icon, const QString& checkBoxText,
                                          bool& checked) {
    m_asked.push_back(
        {QStringLiteral("checkbox"), caption, text + QLatin1Char('|') + checkBoxText, icon});
    const Answer a = next();
    if (a.yesOrButton)
        checked = a.checked;
    return a.yesOrButton;
}

int ScriptedPrompts::showModal(QDialog& dialog) {
    m_asked.push_back({QStringLiteral("modal"), dialog.windowTitle(), {}, PromptIcon::None});
    return next().modalResult;
}

void ScriptedPrompts::beep() {
    m_asked.push_back({QStringLiteral("beep"), {}, {}, PromptIcon::None});
}

QString ScriptedPrompts::chooseFolder(const QString& title, const QString& startFolder) {
    m_asked.push_back({QStringLiteral("folder"), title, startFolder, PromptIcon::None});
    return next().folder;
}

} // namespace orvella::test
