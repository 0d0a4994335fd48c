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
    const Answer a = next();
    if (a.whileShown)
        a.whileShown(dialog);
    return a.modalResult;
}

void ScriptedPrompts::beep() {
    m_asked.push_back({QStringLiteral("beep"), {}, {}, PromptIcon::None});
}

QStringList ScriptedPrompts::openFileDialog(const QString& filter, bool several) {
    m_asked.push_back({QStringLiteral("open"), several ? QStringLiteral("several") : QString(),
                       filter, PromptIcon::None});
    QStringList files = next().files;
    if (!several && files.size() > 1)
        files.resize(1);
    return files;
}

QString ScriptedPrompts::saveFileDialog(const QString& filter, const QString& defaultSuffix) {
    m_asked.push_back({QStringLiteral("save"), defaultSuffix, filter, PromptIcon::None});
    return next().files.value(0);
}

} // namespace orvella::test
