#pragma once

#include <QColor>
#include <QString>
#include <optional>

class QDialog;
class QPrinter;

namespace orvella {

enum class PromptIcon { None, Information, Warning, Critical, Question };

enum class PromptAnswer { Yes, No, Cancel };

// What an open or save file dialog shows at first.
struct FileDialogRequest {
    QString folder;
    QString fileName;
    QString filter;        // "Rich Text Files (*.RTF)|*.RTF|..." as pairs of name and pattern
    QString defaultSuffix; // added to a name typed without an extension
};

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
    // A confirmation with "Yes", "No" and "Cancel"; closing the box counts as Cancel.
    virtual PromptAnswer askYesNoCancel(const QString& caption, const QString& text,
                                        PromptIcon icon) = 0;
    // The open and save file dialogs; an empty path when cancelled. The save dialog asks
    // nothing about existing files: its caller does.
    virtual QString askOpenFileName(const FileDialogRequest& request) = 0;
    virtual QString askSaveFileName(const FileDialogRequest& request) = 0;
    // The shared colour dialog (its custom colours are QColorDialog's); nothing when cancelled.
    virtual std::optional<QColor> askColor(const QColor& initial) = 0;
    // The print dialog, which sets up the printer; false when cancelled.
    virtual bool askPrintSetup(QPrinter& printer) = 0;
    // Shows a window modally and returns its result code.
    virtual int showModal(QDialog& dialog) = 0;
    // The system's default beep.
    virtual void beep() = 0;
};

} // namespace orvella
