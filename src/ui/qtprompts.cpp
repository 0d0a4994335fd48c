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

// "Description|*.a;*.b|..." as Qt's filters "Description (*.a *.b)". The patterns go into a
// last pair of parentheses even when the description has its own, because Qt takes the
// patterns from the last one.
QStringList qtFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return filters;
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

QStringList QtPrompts::openFileDialog(const QString& filter, bool several) {
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setNameFilters(qtFilters(filter));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QString QtPrompts::saveFileDialog(const QString& filter, const QString& defaultSuffix) {
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(qtFilters(filter));
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace orvella
