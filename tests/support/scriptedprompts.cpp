/*
 * Answers the program's dialogs from a script instead of showing them. Each prompt method first
 * records what was asked in m_asked: a kind string, a caption, a text and an icon. It then takes
 * the front of the m_answers queue through next(). Answers are therefore spent in the order the
 * prompts happen, and a test can later read what was asked through askedOfKind.
 */
#include "scriptedprompts.h"

#include <QDialog>
#include <QPrinter>

namespace orvella::test {

// Copies the matching records in the order they were asked; the vector is empty when none match.
std::vector<ScriptedPrompts::Asked> ScriptedPrompts::askedOfKind(const QString& kind) const {
    std::vector<Asked> found;
    for (const Asked& a : m_asked)
        if (a.kind == kind)
            found.push_back(a);
    return found;
}

ScriptedPrompts::Answer ScriptedPrompts::next() {
    // With nothing queued, the prompt gets a default-constructed Answer instead of failing.
    if (m_answers.empty())
        return {};
    Answer a = m_answers.front();
    m_answers.pop_front();
    return a;
}

void ScriptedPrompts::message(const QString& caption, const QString& text, PromptIcon icon) {
    m_asked.push_back({QStringLiteral("message"), caption, text, icon});
    // The answer is spent even though a message returns nothing, so later answers still line up
    // with later prompts.
    next();
}

bool ScriptedPrompts::askYesNo(const QString& caption, const QString& text, PromptIcon icon,
                               PromptDefault defaultButton) {
    m_asked.push_back({QStringLiteral("question"), caption, text, icon, defaultButton});
    return next().yesOrButton;
}

bool ScriptedPrompts::messageWithCheckBox(const QString& caption, const QString& text,
                                          PromptIcon icon, const QString& checkBoxText,
                                          bool& checked) {
    // The checkbox label is joined to the text with '|', so one record holds both.
    m_asked.push_back(
        {QStringLiteral("checkbox"), caption, text + QLatin1Char('|') + checkBoxText, icon});
    const Answer a = next();
    // The caller's flag is changed only when the answer confirms; on a refusal it keeps its value.
    if (a.yesOrButton)
        checked = a.checked;
    return a.yesOrButton;
}

PromptAnswer ScriptedPrompts::askYesNoCancel(const QString& caption, const QString& text,
                                             PromptIcon icon) {
    m_asked.push_back({QStringLiteral("yesnocancel"), caption, text, icon});
    return next().choice;
}

// A print dialog answered with a file name prints into that PDF file.
bool ScriptedPrompts::askPrintSetup(QPrinter& printer) {
    m_asked.push_back({QStringLiteral("print"), printer.docName(), {}, PromptIcon::None});
    const Answer a = next();
    // An answer without file names acts as a cancelled print dialog and leaves the printer as it
    // was.
    if (a.fileNames.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(a.fileNames.constFirst());
    return true;
}

int ScriptedPrompts::showModal(QDialog& dialog) {
    m_asked.push_back({QStringLiteral("modal"), dialog.windowTitle(), {}, PromptIcon::None});
    const Answer a = next();
    // The dialog is never shown; the hook lets a test work on it before the scripted result is
    // returned.
    if (a.whileShown)
        a.whileShown(dialog);
    return a.modalResult;
}

void ScriptedPrompts::beep() {
    // A beep spends no answer, so beeps don't shift the queue.
    m_asked.push_back({QStringLiteral("beep"), {}, {}, PromptIcon::None});
}

std::optional<QColor> ScriptedPrompts::chooseColor(const QColor& initial) {
    m_asked.push_back({QStringLiteral("color"), {}, initial.name(), PromptIcon::None});
    return next().color;
}

std::optional<QFont> ScriptedPrompts::chooseFont(const QFont& initial) {
    m_asked.push_back({QStringLiteral("font"), {}, initial.toString(), PromptIcon::None});
    return next().font;
}

QStringList ScriptedPrompts::fileDialog(const QString& kind, const FileDialogRequest& request) {
    // The "open", "open many" and "save" requests all come through here. Only the kind string
    // tells them apart, and the filter is recorded in the text slot.
    m_asked.push_back({kind, request.caption, request.filter, PromptIcon::None});
    return next().fileNames;
}

QString ScriptedPrompts::openFileName(const FileDialogRequest& request) {
    return fileDialog(QStringLiteral("open"), request).value(0);
}

QStringList ScriptedPrompts::openFileNames(const FileDialogRequest& request) {
    return fileDialog(QStringLiteral("open many"), request);
}

QString ScriptedPrompts::saveFileName(const FileDialogRequest& request) {
    return fileDialog(QStringLiteral("save"), request).value(0);
}

QString ScriptedPrompts::chooseFolder(const QString& caption, const QString& startFolder) {
    m_asked.push_back({QStringLiteral("folder"), caption, startFolder, PromptIcon::None});
    // The folder comes from the answer's first file name, or is empty when the answer has none.
    return next().fileNames.value(0);
}

} // namespace orvella::test
