#include "scriptedprompts.h"

#include <QDialog>
#include <QPrinter>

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

PromptAnswer ScriptedPrompts::askYesNoCancel(const QString& caption, const QString& text,
                                             PromptIcon icon) {
    m_asked.push_back({QStringLiteral("yesnocancel"), caption, text, icon});
    return next().choice;
}

QString ScriptedPrompts::askOpenFileName(const FileDialogRequest& request) {
    m_asked.push_back({QStringLiteral("open"), request.filter,
                       request.folder + QLatin1Char('|') + request.fileName, PromptIcon::None});
    return next().fileName;
}

QString ScriptedPrompts::askSaveFileName(const FileDialogRequest& request) {
    m_asked.push_back({QStringLiteral("save"), request.filter,
                       request.folder + QLatin1Char('|') + request.fileName, PromptIcon::None});
    return next().fileName;
}

std::optional<QColor> ScriptedPrompts::askColor(const QColor& initial) {
    m_asked.push_back({QStringLiteral("color"), {}, initial.name(), PromptIcon::None});
    return next().color;
}

// A print dialog answered with a file name prints into that PDF file.
bool ScriptedPrompts::askPrintSetup(QPrinter& printer) {
    m_asked.push_back({QStringLiteral("print"), printer.docName(), {}, PromptIcon::None});
    const Answer a = next();
    if (a.fileName.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(a.fileName);
    return true;
}

int ScriptedPrompts::showModal(QDialog& dialog) {
    m_asked.push_back({QStringLiteral("modal"), dialog.windowTitle(), {}, PromptIcon::None});
    return next().modalResult;
}

void ScriptedPrompts::beep() {
    m_asked.push_back({QStringLiteral("beep"), {}, {}, PromptIcon::None});
}

} // namespace orvella::test
