/*
 * Checks how the main form's text source button works with the text editor window. The editor is
 * shown modally only while the preview is empty; an accepted showing copies the editor's text into
 * the preview and a cancelled one leaves it. SpeedButton5 opens the editor whatever the preview
 * holds, and SpeedButton8 sends the preview's formatted text to the display window. The fixture
 * scripts each modal answer through prompts and counts editor showings by their caption.
 */
#include "mainformfixture.h"

#include "text/utext.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <testfiles.h>

namespace orvella::test {
namespace {

using Answer = ScriptedPrompts::Answer;

class TextSourceTest : public MainFormTest {
protected:
    Tftext& editor() { return app.textEditor(); }
    // Scripts the modal result, such as QDialog::Accepted or Rejected, that the editor's next
    // showing returns.
    void answerEditor(int result) {
        Answer a;
        a.modalResult = result;
        prompts.answer(a);
    }
    // Each modal prompt whose caption ends in " - Orvella" counts as one editor showing; the bool
    // comparison adds 0 or 1.
    int editorShowings() const {
        int n = 0;
        for (const auto& asked : prompts.asked())
            n += asked.kind == QLatin1String("modal") && asked.caption.endsWith(" - Orvella");
        return n;
    }
    QString preview() { return main().red()->toPlainText(); }
};

// The test runs with a temporary folder as the current directory so it can check that the transfer
// neither overwrites this file nor writes any other file there.
TEST_F(TextSourceTest, TextOpensTheEditorOnlyWhileThePreviewIsEmpty) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    writeAll(QStringLiteral("red98626.rtf"), "the operator's own file");

    editor().Editor()->setPlainText(QStringLiteral("first"));
    // Cancel on the first click: the editor shows once, the form switches to the text source and
    // shows p9, but nothing is copied.
    answerEditor(QDialog::Rejected);
    main().sbtextClick();
    EXPECT_EQ(editorShowings(), 1);
    EXPECT_EQ(main().sourceMode(), SourceMode::Text);
    EXPECT_TRUE(main().p9()->isVisible());
    EXPECT_EQ(preview(), QString()) << "Cancel leaves the preview empty";

    // The preview is still empty, so the second click shows the editor again, and OK copies
    // "first".
    answerEditor(QDialog::Accepted);
    main().sbtextClick();
    EXPECT_EQ(editorShowings(), 2) << "an empty preview opens the editor again";
    EXPECT_EQ(preview(), QStringLiteral("first"));

    // The preview now has text, so the click copies "second" without a showing; the copy runs
    // because the last answer was OK.
    editor().Editor()->setPlainText(QStringLiteral("second"));
    main().sbtextClick();
    EXPECT_EQ(editorShowings(), 2) << "a preview with text does not open the editor";
    EXPECT_EQ(preview(), QStringLiteral("second")) << "after an OK the transfer runs again";

    EXPECT_EQ(readAll(QStringLiteral("red98626.rtf")), "the operator's own file");
    EXPECT_EQ(QDir().entryList(QDir::Files), QStringList{QStringLiteral("red98626.rtf")});
    QDir::setCurrent(previous);
}

// SpeedButton5 shows the editor even over a filled preview; a Cancel there keeps the preview as it
// was and the editor's own changed text.
TEST_F(TextSourceTest, EditCancelKeepsThePreviewAndTheEditorsText) {
    editor().Editor()->setPlainText(QStringLiteral("old"));
    answerEditor(QDialog::Accepted);
    main().sbtextClick();
    ASSERT_EQ(preview(), QStringLiteral("old"));

    editor().Editor()->setPlainText(QStringLiteral("changed"));
    answerEditor(QDialog::Rejected);
    main().SpeedButton5Click();
    EXPECT_EQ(preview(), QStringLiteral("old"));
    EXPECT_EQ(editor().Editor()->toPlainText(), QStringLiteral("changed"));

    // The preview is not empty, so no showing happens, and because the last answer was Cancel the
    // editor's text is not copied.
    main().sbtextClick();
    EXPECT_EQ(preview(), QStringLiteral("old")) << "the last answer was Cancel";

    answerEditor(QDialog::Accepted);
    // Clicked through the widget itself, this shows the button's click reaches the same handler.
    main().findChild<QToolButton*>(QStringLiteral("SpeedButton5"))->click();
    EXPECT_EQ(preview(), QStringLiteral("changed"));
}

// Moving the preview under another widget stands for a preview taken elsewhere; the click must put
// it back under p9 and show it, with no editor showing since the preview holds text.
TEST_F(TextSourceTest, TextTakesBackABorrowedPreview) {
    QWidget elsewhere;
    main().red()->setParent(&elsewhere);
    main().red()->setPlainText(QStringLiteral("slide text"));
    main().sbtextClick();
    EXPECT_EQ(main().red()->parentWidget(), main().p9());
    EXPECT_TRUE(main().red()->isVisible());
    EXPECT_EQ(preview(), QStringLiteral("slide text")) << "the editor was never confirmed";
    EXPECT_EQ(editorShowings(), 0);
}

// Only the first block, "Title", is selected, so bold, centring and the 14 size steps apply to it
// alone, and the bullet goes to the second block.
TEST_F(TextSourceTest, SendCarriesBoldCentredTwentyFourPointsAndBullets) {
    QTextEdit* edit = editor().Editor();
    edit->setPlainText(QStringLiteral("Title\nitem"));
    QTextCursor cursor(edit->document());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    editor().BoldButton()->trigger();
    editor().CenterAlign()->trigger();
    for (int i = 0; i < 14; ++i)
        editor().aplusClick();
    cursor.movePosition(QTextCursor::End);
    edit->setTextCursor(cursor);
    editor().BulletsButton()->trigger();
    answerEditor(QDialog::Accepted);
    main().sbtextClick();
    // cbx1 is checked and the image set to Resize beforehand so the send can be seen to clear
    // both.
    main().cbx1()->setChecked(true);
    image().setScaleMode(ScaleMode::Resize);

    main().SpeedButton8Click();

    QTextEdit* shown = textView(monitor());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(image().isVisible());
    EXPECT_FALSE(main().cbx1()->isChecked());
    EXPECT_EQ(image().scaleParams().mode, ScaleMode::Scale);
    ASSERT_EQ(shown->toPlainText(), QStringLiteral("Title\nitem"));
    QTextCursor at(shown->document());
    // Position 2 lies inside "Title", so it carries the first block's formats.
    at.setPosition(2);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(at.charFormat().fontPointSize(), 24);
    EXPECT_EQ(at.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextBlock item = shown->document()->findBlockByNumber(1);
    ASSERT_NE(item.textList(), nullptr);
    EXPECT_EQ(item.textList()->format().style(), QTextListFormat::ListDisc);
    // One character into the bulleted block must not be bold, which shows bold did not spread past
    // "Title".
    at.setPosition(item.position() + 1);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Normal);

    // Sending again replaces the text and keeps no undo history.
    for (int i = 0; i < 3; ++i)
        main().SpeedButton8Click();
    EXPECT_EQ(shown->toPlainText(), QStringLiteral("Title\nitem"));
    EXPECT_EQ(shown->document()->availableUndoSteps(), 0);
}

} // namespace
} // namespace orvella::test
