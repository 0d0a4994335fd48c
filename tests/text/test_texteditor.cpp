/*
 * Drives the text editor window through its button handlers and checks file handling, formatting,
 * editing, printing and stored colours. The TextEditorTest fixture builds the editor around a
 * ScriptedPrompts object. Answers given to answer() are taken by the editor's prompts in the order
 * the tests queue them, and every prompt asked is recorded in asked(), which count() filters by
 * kind. Files live in a temporary directory, and formatAt reads the character format at a position
 * of the document the editor hands over through content(). Cases that loop clear the record
 * between runs so counts refer to one run.
 */
#include "scriptedprompts.h"
#include "testfiles.h"
#include "text/utext.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFontComboBox>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <gtest/gtest.h>

namespace orvella::test {
namespace {

using Answer = ScriptedPrompts::Answer;

class TextEditorTest : public ::testing::Test {
protected:
    // Fails early if the temporary directory could not be created, since every file path in these
    // tests lies inside it.
    TextEditorTest() : editor(prompts) { EXPECT_TRUE(dir.isValid()); }

    // A name inside the temporary directory; the file need not exist.
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Moves to the end first, so the text is appended after anything already there.
    void type(const QString& text) {
        editor.Editor()->moveCursor(QTextCursor::End);
        editor.Editor()->insertPlainText(text);
    }
    void selectAll() { editor.Editor()->selectAll(); }
    // An empty name leaves fileNames unset, which the tests use as a cancelled file dialog.
    Answer saveAs(const QString& file) {
        Answer a;
        if (!file.isEmpty())
            a.fileNames = QStringList{file};
        return a;
    }
    Answer choose(PromptAnswer choice) {
        Answer a;
        a.choice = choice;
        return a;
    }
    // Counts recorded prompts of one kind, such as "save", "open", "message", "yesnocancel" or
    // "print".
    int count(const char* kind) const {
        int n = 0;
        for (const auto& asked : prompts.asked())
            n += asked.kind == QLatin1String(kind);
        return n;
    }
    // The format the text shows at a position of the handed-over content.
    static QTextCharFormat formatAt(const QTextDocument& doc, int position) {
        // QTextCursor needs a non-const document; this cursor only reads.
        QTextCursor cursor(const_cast<QTextDocument*>(&doc));
        // charFormat() gives the format of the character before the cursor, so position + 1 reads
        // the character at position.
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }

    QTemporaryDir dir;
    // Declared before editor, so it is constructed first and can be passed to the editor's
    // constructor.
    ScriptedPrompts prompts;
    Tftext editor;
};

TEST_F(TextEditorTest, SaveAfterNewAsksForANameAndASecondSaveWritesWithoutADialog) {
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Untitled - Orvella"));
    type(QStringLiteral("first"));
    editor.ToolButton1Click();
    EXPECT_TRUE(prompts.asked().empty()) << "New discards changes without a question";
    EXPECT_TRUE(editor.Editor()->document()->isEmpty());

    type(QStringLiteral("notes"));
    // The first save of an untitled document asks for a name, and the queued answer supplies it.
    prompts.answer(saveAs(path("notes.rtf")));
    editor.SaveButtonClick();
    ASSERT_EQ(count("save"), 1);
    EXPECT_EQ(prompts.asked().front().text,
              QStringLiteral("Rich Text Files (*.RTF);;Text Files (*.TXT)"));
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("notes.rtf - Orvella"));
    EXPECT_EQ(editor.TextEditorFileName(), path("notes.rtf"));
    EXPECT_FALSE(editor.Editor()->document()->isModified());
    // rfind starting at 0 can only match at offset 0, so this checks that the file begins with an
    // RTF header.
    EXPECT_EQ(readAll(path("notes.rtf")).rfind("{\\rtf1", 0), 0u);

    type(QStringLiteral(" more"));
    editor.SaveButtonClick();
    // With a file name already set, the second save writes without another save prompt.
    EXPECT_EQ(count("save"), 1) << "the second save asks nothing";
    EXPECT_NE(readAll(path("notes.rtf")).find("notes more"), std::string::npos);

    // Saving as text still writes rich text.
    prompts.answer(saveAs(path("plain.TXT")));
    // editorcolorClick asks for a file name as a save-as would, and adopts the chosen name in the
    // title.
    editor.editorcolorClick();
    EXPECT_EQ(readAll(path("plain.TXT")).rfind("{\\rtf1", 0), 0u);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("plain.TXT - Orvella"));
}

TEST_F(TextEditorTest, SaveAsOverwritesOnlyAfterYes) {
    struct Case {
        PromptAnswer answer;
        bool written;
    };
    // Yes comes last: after it the editor holds the file name, which would break the name check of
    // any case run after it.
    const Case cases[] = {
        {PromptAnswer::No, false}, {PromptAnswer::Cancel, false}, {PromptAnswer::Yes, true}};
    type(QStringLiteral("new text"));
    for (const Case& c : cases) {
        const QString file = path("old.rtf");
        // Each case restores the old content, so a write shows up as a change.
        writeAll(file, "old content");
        // Clearing the record makes count() and back() refer to this case alone.
        prompts.clear();
        prompts.answer(saveAs(file));
        // The overwrite question follows the file dialog, so its answer is queued second.
        prompts.answer(choose(c.answer));
        editor.editorcolorClick();
        ASSERT_EQ(count("yesnocancel"), 1);
        EXPECT_EQ(prompts.asked().back().text, QStringLiteral("OK to overwrite ") + file);
        EXPECT_EQ(readAll(file) != "old content", c.written);
        EXPECT_EQ(editor.TextEditorFileName() == file, c.written);
    }
}

TEST_F(TextEditorTest, OpenAsksAboutChangesFirst) {
    const QString file = path("other.rtf");
    // An RTF group with bold text; once opened, the plain text reads "bold text" with its first
    // character bold.
    writeAll(file, "{\\rtf1\\ansi {\\b bold} text\\par}");
    struct Case {
        const char* what;
        PromptAnswer answer;
        QString saveName; // the save dialog's answer after Yes
        bool opened;
    };
    const Case cases[] = {
        {"Cancel ends Open", PromptAnswer::Cancel, {}, false},
        {"No opens without saving", PromptAnswer::No, {}, true},
        {"Yes saves, then opens", PromptAnswer::Yes, path("saved.rtf"), true},
        {"a cancelled save keeps the text", PromptAnswer::Yes, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new document with unsaved text, so the changes prompt always
        // comes first.
        editor.ToolButton1Click();
        type(QStringLiteral("unsaved"));
        prompts.clear();
        prompts.answer(choose(c.answer));
        // Yes leads to a save dialog, answered with a name or, for the empty name, a cancel.
        if (c.answer == PromptAnswer::Yes)
            prompts.answer(saveAs(c.saveName));
        // The open dialog is reached only when the changes prompt did not end the operation.
        if (c.opened)
            prompts.answer(saveAs(file));
        editor.OpenButtonClick();
        ASSERT_FALSE(prompts.asked().empty());
        EXPECT_EQ(prompts.asked().front().text, QStringLiteral("Save changes to Untitled?"));
        EXPECT_EQ(count("open"), c.opened ? 1 : 0);
        EXPECT_EQ(editor.Editor()->toPlainText(),
                  c.opened ? QStringLiteral("bold text") : QStringLiteral("unsaved"));
        if (c.opened) {
            EXPECT_EQ(editor.windowTitle(), QStringLiteral("other.rtf - Orvella"));
            EXPECT_FALSE(editor.Editor()->document()->isModified());
            EXPECT_EQ(formatAt(*editor.content(), 0).fontWeight(), QFont::Bold);
        }
        // Only the Yes-with-name case wrote a file, and that file must hold the unsaved text.
        if (!c.saveName.isEmpty()) {
            EXPECT_NE(readAll(c.saveName).find("unsaved"), std::string::npos);
        }
    }
}

TEST_F(TextEditorTest, FileErrorsAreReportedAndKeepNameAndText) {
    type(QStringLiteral("kept"));
    // A missing file is reported once with its name, and the typed text stays.
    editor.OpenTextFile(path("missing.rtf"));
    ASSERT_EQ(count("message"), 1);
    EXPECT_TRUE(prompts.asked().back().text.contains(QStringLiteral("missing.rtf")));

    // Saving into a folder that does not exist fails; the failed save must not adopt the name,
    // change the title or clear the modified flag.
    prompts.answer(saveAs(path("no-such-folder/x.rtf")));
    editor.SaveButtonClick();
    ASSERT_EQ(count("message"), 2);
    EXPECT_TRUE(prompts.asked().back().text.contains(QStringLiteral("x.rtf")));
    EXPECT_EQ(editor.TextEditorFileName(), QStringLiteral("Untitled"));
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Untitled - Orvella"));
    EXPECT_EQ(editor.Editor()->toPlainText(), QStringLiteral("kept"));
    EXPECT_TRUE(editor.Editor()->document()->isModified());
}

TEST_F(TextEditorTest, SizeButtonsCountFromTenWhateverTheTextSays) {
    type(QStringLiteral("sized"));
    selectAll();
    QTextCharFormat big;
    big.setFontPointSize(30);
    editor.Editor()->mergeCurrentCharFormat(big);
    // The size buttons count from 10 and ignore the 30 points already set: one press gives 11,
    // then two more up and one down give 12.
    editor.aplusClick();
    EXPECT_EQ(formatAt(*editor.content(), 1).fontPointSize(), 11);
    editor.aplusClick();
    editor.aplusClick();
    editor.aminusClick();
    EXPECT_EQ(editor.FontSizeCounter(), 12);
    EXPECT_EQ(formatAt(*editor.content(), 1).fontPointSize(), 12);
}

TEST_F(TextEditorTest, StylesWithoutSelectionChangeTheDefaultAttributes) {
    type(QStringLiteral("plain "));
    QTextCharFormat normal;
    normal.setFontWeight(QFont::Normal);
    // "own" gets an explicit Normal weight at positions 6 to 8, right after the six characters of
    // "plain ".
    editor.Editor()->textCursor().insertText(QStringLiteral("own"), normal);
    editor.Editor()->moveCursor(QTextCursor::Start);

    // With no selection, Bold and Italic change the default attributes, which reach only text with
    // no weight of its own.
    editor.BoldButton()->trigger();
    editor.ItalicButton()->trigger();
    EXPECT_EQ(editor.defaultAttributes().fontWeight(), QFont::Bold);
    const auto content = editor.content();
    EXPECT_EQ(formatAt(*content, 0).fontWeight(), QFont::Bold) << "text without its own weight";
    EXPECT_TRUE(formatAt(*content, 0).fontItalic());
    EXPECT_EQ(formatAt(*content, 7).fontWeight(), QFont::Normal) << "its own weight stays";
    EXPECT_TRUE(formatAt(*content, 7).fontItalic());

    // A second Bold turns the default weight back to Normal.
    editor.BoldButton()->trigger();
    EXPECT_EQ(formatAt(*editor.content(), 0).fontWeight(), QFont::Normal);
}

TEST_F(TextEditorTest, FormattingButtonsChangeTheSelection) {
    type(QStringLiteral("one\ntwo\nthree"));
    QTextCursor cursor = editor.Editor()->textCursor();
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor); // "two"
    editor.Editor()->setTextCursor(cursor);

    editor.UnderlineButton()->trigger();
    Answer red;
    red.color = QColor(200, 10, 20);
    // The queued colour answers the dialog that ToolButton3Click opens.
    prompts.answer(red);
    editor.ToolButton3Click();
    // The combo box may settle on a substitute if the family is missing, so the check below
    // compares with its current family rather than the literal name.
    editor.fontname()->setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
    editor.CenterAlign()->trigger();
    editor.BulletsButton()->trigger();

    auto content = editor.content();
    const QTextCharFormat two = formatAt(*content, 4);
    EXPECT_TRUE(two.fontUnderline());
    EXPECT_EQ(two.foreground().color(), QColor(200, 10, 20));
    EXPECT_EQ(two.fontFamilies().toStringList().value(0),
              editor.fontname()->currentFont().family());
    EXPECT_FALSE(formatAt(*content, 0).fontUnderline()) << "only the selection";
    const QTextBlock second = content->findBlockByNumber(1);
    // Alignment and list apply to block 1, which holds the selection, and not to block 0.
    EXPECT_EQ(second.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    ASSERT_NE(second.textList(), nullptr);
    EXPECT_EQ(second.textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(content->findBlockByNumber(0).textList(), nullptr);

    // An empty answer cancels the colour dialog, so the red must stay.
    prompts.answer({}); // the colour dialog cancelled
    editor.ToolButton3Click();
    editor.RightAlign()->trigger();
    // Bullets on a block already in a list take it out of the list.
    editor.BulletsButton()->trigger();
    content = editor.content();
    EXPECT_EQ(formatAt(*content, 4).foreground().color(), QColor(200, 10, 20));
    EXPECT_EQ(content->findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(content->findBlockByNumber(1).textList(), nullptr);

    // The buttons do not follow the caret.
    cursor.setPosition(0);
    editor.Editor()->setTextCursor(cursor);
    EXPECT_TRUE(editor.UnderlineButton()->isChecked());
    EXPECT_TRUE(editor.RightAlign()->isChecked());
}

TEST_F(TextEditorTest, SavedTextReopensWithItsFormatting) {
    type(QStringLiteral("Heading\nitem"));
    editor.ItalicButton()->trigger(); // nothing selected: the default attributes
    QTextCursor cursor(editor.Editor()->document());
    // Selects the first block, "Heading", so Bold, alignment, size and colour apply to it alone.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    editor.Editor()->setTextCursor(cursor);
    editor.BoldButton()->trigger();
    editor.CenterAlign()->trigger();
    // Fourteen presses from the counter's 10 give the 24 points checked after reopening.
    for (int i = 0; i < 14; ++i)
        editor.aplusClick();
    Answer green;
    green.color = QColor(0, 128, 0);
    prompts.answer(green);
    editor.ToolButton3Click();
    // Moving to the end drops the selection and puts the caret in the second block, which gets the
    // bullets.
    cursor.movePosition(QTextCursor::End);
    editor.Editor()->setTextCursor(cursor);
    editor.BulletsButton()->trigger();
    prompts.answer(saveAs(path("formatted.rtf")));
    editor.SaveButtonClick();

    // Starting a new document and then opening the saved file means everything checked below comes
    // from the RTF.
    editor.ToolButton1Click();
    ASSERT_TRUE(editor.OpenTextFile(path("formatted.rtf")));
    const auto content = editor.content();
    ASSERT_EQ(content->toPlainText(), QStringLiteral("Heading\nitem"));
    const QTextCharFormat heading = formatAt(*content, 2);
    EXPECT_EQ(heading.fontWeight(), QFont::Bold);
    EXPECT_EQ(heading.fontPointSize(), 24);
    EXPECT_TRUE(heading.fontItalic());
    EXPECT_EQ(heading.foreground().color(), QColor(0, 128, 0));
    EXPECT_EQ(content->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    const QTextBlock item = content->findBlockByNumber(1);
    ASSERT_NE(item.textList(), nullptr);
    const QTextCharFormat itemFormat = formatAt(*content, item.position());
    // Italic came from the default attributes and so covers the item too, while Bold was applied
    // only to the heading selection.
    EXPECT_TRUE(itemFormat.fontItalic());
    EXPECT_EQ(itemFormat.fontWeight(), QFont::Normal);
}

TEST_F(TextEditorTest, EditButtonsDoWhatTheirPicturesShow) {
    // Cleared so the clipboard check cannot pass on leftover text.
    QApplication::clipboard()->clear();
    type(QStringLiteral("abc"));
    selectAll();
    // CopyButtonClick removes the selection and puts it on the clipboard, as a cut does.
    editor.CopyButtonClick(); // scissors
    EXPECT_EQ(editor.Editor()->toPlainText(), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("abc"));
    // UndoButtonClick pastes, so two presses insert "abc" twice into the emptied text.
    editor.UndoButtonClick(); // clipboard
    editor.UndoButtonClick();
    EXPECT_EQ(editor.Editor()->toPlainText(), QStringLiteral("abcabc"));
    // CutButtonClick undoes the last paste, leaving "abc".
    editor.CutButtonClick(); // curved arrow
    EXPECT_EQ(editor.Editor()->toPlainText(), QStringLiteral("abc"));
    QTextCursor cursor = editor.Editor()->textCursor();
    cursor.setPosition(1);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    editor.Editor()->setTextCursor(cursor);
    // PasteButtonClick copies the selected "b" without changing the text.
    editor.PasteButtonClick(); // two pages
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("b"));
    EXPECT_EQ(editor.Editor()->toPlainText(), QStringLiteral("abc"));

    // A separator action has empty text, so it shows as an empty entry between Undo and Cut.
    const QStringList menu = {QStringLiteral("Undo"), QString(), QStringLiteral("Cut"),
                              QStringLiteral("Copy"), QStringLiteral("Paste")};
    QStringList shown;
    for (QAction* action : editor.PopupMenu1()->actions())
        shown << action->text();
    EXPECT_EQ(shown, menu);
}

TEST_F(TextEditorTest, PrintsTheTextWithTheFileNameAsTitle) {
    // Skipped where pdftotext is missing, since it is what extracts the printed text from the PDF.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    type(QStringLiteral("Printed words here"));
    const QString pdf = path("out.pdf");
    // The file name given to the print prompt sends the output to a PDF in the temporary
    // directory.
    prompts.answer(saveAs(pdf));
    editor.PrintButtonClick();
    ASSERT_EQ(count("print"), 1);
    EXPECT_EQ(prompts.asked().back().caption, QStringLiteral("Untitled"));
    QProcess pdftotext;
    // "-" makes pdftotext write the text to standard output; the wait allows up to 30 seconds.
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    EXPECT_TRUE(pdftotext.readAllStandardOutput().contains("Printed words here"));

    // After a cancelled print, the removed PDF must not reappear.
    prompts.answer({}); // cancelled
    QFile::remove(pdf);
    editor.PrintButtonClick();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(TextEditorTest, CustomColoursLoadedOnShowingAndStoredOnClosing) {
    // Points native user settings at the temporary directory, so the test neither reads nor
    // changes the real ones.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    {
        // Written in its own scope so the settings object is destroyed, and its value stored,
        // before the editor reads it.
        QSettings settings(QStringLiteral("Pelmora"), QStringLiteral("Orvella"));
        settings.setValue(QStringLiteral("CustomColors"), QStringLiteral("ColorC=302010\r\n"));
    }
    editor.show();
    // Entry C is index 2 and the hex digits run blue, green, red: 302010 gives red 0x10, green
    // 0x20 and blue 0x30.
    EXPECT_EQ(QColorDialog::customColor(2), QColor(0x10, 0x20, 0x30));
    // Loading the colours on showing must not mark the text as changed.
    EXPECT_FALSE(editor.Editor()->document()->isModified());
    // Index 4 is written back as entry E in the same blue-green-red order, 030201.
    QColorDialog::setCustomColor(4, QColor(1, 2, 3));
    // Closing the window through reject() stores the colours.
    editor.reject();
    QSettings settings(QStringLiteral("Pelmora"), QStringLiteral("Orvella"));
    EXPECT_TRUE(settings.value(QStringLiteral("CustomColors"))
                    .toString()
                    .contains(QStringLiteral("ColorE=030201")));
}

} // namespace
} // namespace orvella::test
