#include "ui/qtprompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace orvella {

namespace {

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

} // namespace

void QtPrompts::message(const QString& caption, const QString& text, PromptIcon icon) {
    if (icon == PromptIcon::Warning)
        QApplication::beep();
    QMessageBox box(toQt(icon), caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool QtPrompts::askYesNo(const QString& caption, const QString& text, PromptIcon icon) {
    QMessageBox box(toQt(icon), caption, text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    return box.exec() == QMessageBox::Yes;
}

bool QtPrompts::messageWithCheckBox(const QString& caption, const QString& text, PromptIcon icon,
                                    const QString& checkBoxText, bool& checked) {
    QMessageBox box(toQt(icon), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::YesRole);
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

QString QtPrompts::chooseFolder(const QString& title, const QString& startFolder) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, startFolder,
                                             QFileDialog::ShowDirsOnly);
}

} // namespace orvella
