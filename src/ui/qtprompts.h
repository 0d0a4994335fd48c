/*
 * Declares QtPrompts, which overrides each pure virtual of Prompts with a real Qt dialog. It holds
 * no state of its own, so one instance can serve every window.
 */
#pragma once

#include "ui/prompts.h"

class QWidget;

namespace orvella {

// The prompts of a person at the screen: Qt's dialogs.
class QtPrompts final : public Prompts {
public:
    void message(const QString& caption, const QString& text, PromptIcon icon) override;
    // The default argument is repeated because a virtual call takes its default from the static
    // type: a call through QtPrompts would otherwise need the argument.
    bool askYesNo(const QString& caption, const QString& text, PromptIcon icon,
                  PromptDefault defaultButton = PromptDefault::Yes) override;
    bool messageWithCheckBox(const QString& caption, const QString& text, PromptIcon icon,
                             const QString& checkBoxText, bool& checked) override;
    int showModal(QDialog& dialog) override;
    void beep() override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
    std::optional<QFont> chooseFont(const QFont& initial) override;
    QString openFileName(const FileDialogRequest& request) override;
    QStringList openFileNames(const FileDialogRequest& request) override;
    QString saveFileName(const FileDialogRequest& request) override;
    QString chooseFolder(const QString& caption, const QString& startFolder) override;
};

} // namespace orvella
