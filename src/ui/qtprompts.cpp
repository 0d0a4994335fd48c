/*
 * Implements the prompts with Qt's modal dialogs. Each dialog is parented to the active window and
 * run with exec, so every call blocks until the person answers. Message boxes translate PromptIcon
 * through toQt. The file methods share runFileDialog, which builds a QFileDialog from the request
 * and returns the selected names, or an empty list on cancel; the single-name methods take its
 * first entry or an empty string.
 */
#include "ui/qtprompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>

namespace orvella {

namespace {

// The switch covers every PromptIcon; the trailing return serves only values outside the enum.
QMessageBox::Icon toQt(PromptIcon icon) {
    switch (icon) {
    case PromptIcon::None:
        return QMessageBox::NoIcon;
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Warning:
        return QMessageBox::Warning;
    case PromptIcon::Critical:
        return QMessageBox::Critical;
    case PromptIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// A file dialog set up from the request; the names it returns are absolute.
void prepare(QFileDialog& dialog, const FileDialogRequest& request) {
    dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // An empty folder or name leaves the dialog's own choice in place.
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
}

QStringList runFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode accept,
                          QFileDialog::FileMode mode) {
    // activeWindow may be null, in which case the dialog opens as a top-level window.
    QFileDialog dialog(QApplication::activeWindow(), request.caption);
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    prepare(dialog, request);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

} // namespace

void QtPrompts::message(const QString& caption, const QString& text, PromptIcon icon) {
    // Only warnings beep, before the box appears; other icons show silently.
    if (icon == PromptIcon::Warning)
        QApplication::beep();
    QMessageBox box(toQt(icon), caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool QtPrompts::askYesNo(const QString& caption, const QString& text, PromptIcon icon,
                         PromptDefault defaultButton) {
    QMessageBox box(toQt(icon), caption, text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    // Any value other than No makes Yes the default.
    box.setDefaultButton(defaultButton == PromptDefault::No ? QMessageBox::No : QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

bool QtPrompts::messageWithCheckBox(const QString& caption, const QString& text, PromptIcon icon,
                                    const QString& checkBoxText, bool& checked) {
    // No standard buttons: the single OK added below is compared with clickedButton afterwards, so
    // any other way of closing the box returns false and leaves checked as it was passed in.
    QMessageBox box(toQt(icon), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::YesRole);
    // The box is the parent, so the check box lives exactly as long as the box and can still be
    // read after exec.
    auto* check = new QCheckBox(checkBoxText, &box);
    check->setChecked(checked);
    box.setCheckBox(check);
    box.exec();
    if (box.clickedButton() != ok)
        return false;
    checked = check->isChecked();
    return true;
}

int QtPrompts::showModal(QDialog& dialog) {
    return dialog.exec();
}

void QtPrompts::beep() {
    QApplication::beep();
}

std::optional<QColor> QtPrompts::chooseColor(const QColor& initial) {
    QColorDialog dialog(initial, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

std::optional<QFont> QtPrompts::chooseFont(const QFont& initial) {
    QFontDialog dialog(initial, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}

QString QtPrompts::openFileName(const FileDialogRequest& request) {
    // value(0) turns the empty list of a cancel into an empty string.
    return runFileDialog(request, QFileDialog::AcceptOpen, QFileDialog::ExistingFile).value(0);
}

QStringList QtPrompts::openFileNames(const FileDialogRequest& request) {
    return runFileDialog(request, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles);
}

QString QtPrompts::saveFileName(const FileDialogRequest& request) {
    // AnyFile accepts a name that does not exist yet, as a save needs.
    return runFileDialog(request, QFileDialog::AcceptSave, QFileDialog::AnyFile).value(0);
}

QString QtPrompts::chooseFolder(const QString& caption, const QString& startFolder) {
    // Uses the static helper rather than runFileDialog, so the request fields and the folder-only
    // filtering come from its arguments alone.
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, startFolder);
}

} // namespace orvella
