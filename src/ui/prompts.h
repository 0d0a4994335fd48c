#pragma once

#include <QString>
#include <QStringList>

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

    // File dialogs. `filter` pairs descriptions and patterns, all separated by "|", as in
    // "Pictures (*.png;*.bmp)|*.png;*.bmp|Text|*.txt".
    // The files chosen to open (at most one unless `several`), or none when cancelled.
    virtual QStringList openFileDialog(const QString& filter, bool several) = 0;
    // The file chosen to save to, or an empty string when cancelled. A name typed without an
    // extension gets `defaultSuffix`; replacing an existing file is confirmed first.
    virtual QString saveFileDialog(const QString& filter, const QString& defaultSuffix) = 0;
};

} // namespace orvella
