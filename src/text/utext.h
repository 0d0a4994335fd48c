#pragma once

#include "text/editorpictures.h"

#include <QDialog>
#include <QTextCharFormat>
#include <memory>

class QAction;
class QFontComboBox;
class QMenu;
class QPushButton;
class QTextDocument;
class QTextEdit;
class QToolBar;

namespace orvella {

class Prompts;

// The text editor: a small word processor for the formatted text of the Text source. Shown
// modally; OK hands its text over, Cancel keeps what is presented. It opens and saves rich-text
// and plain-text files (always writing rich text) and prints.
class Tftext final : public QDialog {
    Q_OBJECT
public:
    explicit Tftext(Prompts& prompts);
    ~Tftext() override;

    // The editor's text, with the default attributes written into every run that has none of
    // its own, so that it looks the same wherever it goes.
    std::unique_ptr<QTextDocument> content() const;

    QTextEdit* Editor() const { return m_editor; }
    const QString& TextEditorFileName() const { return m_textEditorFileName; }
    int FontSizeCounter() const { return m_fontSizeCounter; }
    const QTextCharFormat& defaultAttributes() const { return m_defaultAttributes; }

    // Controls, for tests.
    QToolBar* StandardToolBar() const { return m_toolBar; }
    QFontComboBox* fontname() const { return m_fontname; }
    QAction* BoldButton() const { return m_bold; }
    QAction* ItalicButton() const { return m_italic; }
    QAction* UnderlineButton() const { return m_underline; }
    QAction* LeftAlign() const { return m_leftAlign; }
    QAction* CenterAlign() const { return m_centerAlign; }
    QAction* RightAlign() const { return m_rightAlign; }
    QAction* BulletsButton() const { return m_bullets; }
    QMenu* PopupMenu1() const { return m_popupMenu; }

    // Handlers.
    void ToolButton1Click(); // New
    void OpenButtonClick();
    void SaveButtonClick();
    void editorcolorClick(); // Save As
    void PrintButtonClick();
    void CopyButtonClick();  // scissors: cut
    void PasteButtonClick(); // two pages: copy
    void UndoButtonClick();  // clipboard: paste
    void CutButtonClick();   // curved arrow: undo
    void fontnameChange(const QString& family);
    void aplusClick();
    void aminusClick();
    void ToolButton3Click(); // text colour
    void BoldButtonClick();
    void ItalicButtonClick();
    void UnderlineButtonClick();
    void LeftAlignClick();
    void CenterAlignClick();
    void RightAlignClick();
    void BulletsButtonClick();

    // Operations.
    void ShowFileNameInCaption(const QString& name);
    bool AskToSaveChanges();
    bool FileSave();
    bool SaveAsWithPrompt();
    bool OpenTextFile(const QString& path);
    void SyncToolbarToSelection();

    // Closing stores the colour dialog's custom colours; it is never refused.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QAction* addTool(const char* name, EditorPicture picture, const QString& hint,
                     void (Tftext::*handler)(), bool checkable = false);
    void buildToolBar();
    void buildPopupMenu();
    // CurrentTextAttributes: the selection when there is one, else the default attributes.
    void setCurrentTextAttributes(const QTextCharFormat& change);
    QTextCharFormat currentTextAttributes() const;
    void applyDefaultAttributes();
    // FontSizeCounter + step, then applied; the counter does not start from the text's size.
    void changeFontSizeCounter(int step);
    void setAlignment(int tag);
    bool writeTo(const QString& path);

    Prompts& m_prompts;
    QString m_textEditorFileName;
    bool m_updating = false;
    int m_fontSizeCounter = 10;
    QTextCharFormat m_defaultAttributes;
    QString m_dialogFolder;
    QString m_saveDialogFileName;

    QTextEdit* m_editor;
    QToolBar* m_toolBar = nullptr;
    QFontComboBox* m_fontname = nullptr;
    QAction* m_bold = nullptr;
    QAction* m_italic = nullptr;
    QAction* m_underline = nullptr;
    QAction* m_leftAlign = nullptr;
    QAction* m_centerAlign = nullptr;
    QAction* m_rightAlign = nullptr;
    QAction* m_bullets = nullptr;
    QMenu* m_popupMenu = nullptr;
};

} // namespace orvella
