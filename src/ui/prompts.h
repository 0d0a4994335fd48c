#pragma once

#include <QString>

class QDialog;

namespace orvella {

enum class PromptIcon { None, Information, Warning, Critical, Question };

// Every modal question, message and modal window of the program goes through this seam, so
// that a handler can be driven by a test that answers in order and records what was asked.
class Prompts {
public:
    virtual ~Prompts() = default;

    // A message with one "OK" button.
    virtual void message(const QString& caption, const QString& text, PromptIcon icon) = 0;
    // A question with "Yes" and "No"; true for Yes.
    virtual bool askYesNo(const QString& caption, const QString& text, PromptIcon icon) = 0;
    // A message with one "OK" button and a check box under the text. Returns true when it was
    // closed with the button; `checked` then holds the box's state and is otherwise untouched.
    virtual bool messageWithCheckBox(const QString& caption, const QString& text, PromptIcon icon,
                                     const QString& checkBoxText, bool& checked) = 0;
    // Shows a window modally and returns its result code.
    virtual int showModal(QDialog& dialog) = 0;
    // The system's default beep.
    virtual void beep() = 0;
    // A folder chooser that can make new folders and starts at startFolder. The chosen folder,
    // or an empty text when the operator cancels.
    virtual QString chooseFolder(const QString& title, const QString& startFolder) = 0;
};

} // namespace orvella
