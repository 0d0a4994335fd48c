#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QDialog;

namespace orvella {

enum class PromptIcon { None, Information, Warning, Critical, Question };

// What a file dialog shows: its title, its filter in Qt's form ("Scroll Text File (.sct) (*.sct)"),
// the folder it starts in and the name it proposes.
struct FileDialogRequest {
    QString caption;
    QString filter;
    QString directory;
    QString proposedName;
    QString defaultSuffix; // appended to a typed name without one, without the dot
};

// The button of a question that Enter presses.
enum class PromptDefault { Yes, No };

// Every modal question, message and modal window of the program goes through this seam, so
// that a handler can be driven by a test that answers in order and records what was asked.
class Prompts {
public:
    virtual ~Prompts() = default;

    // A message with one "OK" button.
    virtual void message(const QString& caption, const QString& text, PromptIcon icon) = 0;
    // A question with "Yes" and "No"; true for Yes.
    virtual bool askYesNo(const QString& caption, const QString& text, PromptIcon icon,
                          PromptDefault defaultButton = PromptDefault::Yes) = 0;
    // A message with one "OK" button and a check box under the text. Returns true when it was
    // closed with the button; `checked` then holds the box's state and is otherwise untouched.
    virtual bool messageWithCheckBox(const QString& caption, const QString& text, PromptIcon icon,
                                     const QString& checkBoxText, bool& checked) = 0;
    // Shows a window modally and returns its result code.
    virtual int showModal(QDialog& dialog) = 0;
    // The system's default beep.
    virtual void beep() = 0;

    // The shared colour dialog, starting from `initial`; nothing when cancelled. Its custom
    // colours are the process-wide ones of QColorDialog.
    virtual std::optional<QColor> chooseColor(const QColor& initial) = 0;
    // The font dialog, starting from `initial`; nothing when cancelled.
    virtual std::optional<QFont> chooseFont(const QFont& initial) = 0;
    // File dialogs; an empty result when cancelled. The save dialog asks before overwriting.
    virtual QString openFileName(const FileDialogRequest& request) = 0;
    virtual QStringList openFileNames(const FileDialogRequest& request) = 0;
    virtual QString saveFileName(const FileDialogRequest& request) = 0;
    // The folder chooser; an empty result when cancelled.
    virtual QString chooseFolder(const QString& caption, const QString& startFolder) = 0;
};

} // namespace orvella
