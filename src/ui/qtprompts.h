#pragma once

#include "ui/prompts.h"

class QWidget;

namespace orvella {

// The prompts of a person at the screen: Qt's dialogs.
class QtPrompts final : public Prompts {
public:
    void message(const QString& caption, const QString& text, PromptIcon icon) override;
    bool askYesNo(const QString& caption, const QString& text, PromptIcon icon) override;
    bool messageWithCheckBox(const QString& caption, const QString& text, PromptIcon icon,
                             const QString& checkBoxText, bool& checked) override;
    int showModal(QDialog& dialog) override;
    void beep() override;
    QString chooseFolder(const QString& title, const QString& startFolder) override;
};

} // namespace orvella
