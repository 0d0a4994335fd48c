/*
 * Runs a rich text editor dialog: a QTextEdit under a toolbar, with a context menu and Cancel and
 * OK buttons. m_defaultAttributes holds the formatting of text without its own. Formatting
 * commands change the selection or, with none, these defaults, which applyDefaultAttributes turns
 * into the editor's font, the document's default font and the text colour. Saving and printing
 * work on content(), a clone with the defaults written into every run. Opening reads into a
 * separate document and copies it in with replaceText. While SyncToolbarToSelection moves the
 * buttons, m_updating makes the handlers return early.
 */
#include "text/utext.h"

#include "base/fileio.h"
#include "text/rtfreader.h"
#include "text/rtfwriter.h"
#include "text/textcopy.h"
#include "ui/colordialogcolors.h"
#include "ui/prompts.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>
#include <vector>

namespace orvella {

namespace {

const QString kUntitled = QStringLiteral("Untitled");
const QString kTitle = QStringLiteral("Orvella");
const QString kFilter = QStringLiteral("Rich Text Files (*.RTF);;Text Files (*.TXT)");
const QString kConfirm = QStringLiteral("Confirm");

// The alignment tags of the alignment buttons.
constexpr int kTagLeft = 0;
constexpr int kTagRight = 1;
constexpr int kTagCenter = 2;

} // namespace

Tftext::Tftext(Prompts& prompts) : m_prompts(prompts), m_editor(new QTextEdit(this)) {
    setObjectName(QStringLiteral("ftext"));
    setSizeGripEnabled(true);
    resize(785, 547);

    m_editor->setObjectName(QStringLiteral("Editor"));
    m_editor->setAcceptRichText(true);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editor->setLineWrapMode(QTextEdit::WidgetWidth);

    buildToolBar();
    buildPopupMenu();

    auto* panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    auto* buttons = new QHBoxLayout(panel1);
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), panel1);
    cancel->setObjectName(QStringLiteral("BitBtn1"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* ok = new QPushButton(QStringLiteral("OK"), panel1);
    ok->setObjectName(QStringLiteral("BitBtn2"));
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_editor, 1);
    layout->addWidget(panel1);

    // FormCreate.
    m_dialogFolder = QCoreApplication::applicationDirPath();
    ShowFileNameInCaption(kUntitled);
    SyncToolbarToSelection();
    // The defaults start from the application font, with 9 points when that font is sized in
    // pixels (pointSizeF then gives -1), and plain black text.
    const QFont gui = QApplication::font();
    m_defaultAttributes.setFontFamilies({gui.family()});
    m_defaultAttributes.setFontPointSize(gui.pointSizeF() > 0 ? gui.pointSizeF() : 9);
    m_defaultAttributes.setFontWeight(QFont::Normal);
    m_defaultAttributes.setFontItalic(false);
    m_defaultAttributes.setFontUnderline(false);
    m_defaultAttributes.setForeground(QColor(Qt::black));
    applyDefaultAttributes();
    // Cleared after the defaults are applied, so the new window starts with nothing to save.
    m_editor->document()->setModified(false);
}

Tftext::~Tftext() = default;

// The hint's part before the first '|' becomes the tooltip and its part after the last '|' the
// status tip: "Bullets|Enter bullet mode" gives "Bullets" and "Enter bullet mode"; a hint without
// '|' gives both in full.
QAction* Tftext::addTool(const char* name, EditorPicture picture, const QString& hint,
                         void (Tftext::*handler)(), bool checkable) {
    QAction* action = m_toolBar->addAction(editorPicture(picture), hint);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(hint.section(u'|', 0, 0));
    action->setStatusTip(hint.section(u'|', -1));
    action->setCheckable(checkable);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void Tftext::buildToolBar() {
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("StandardToolBar"));
    m_toolBar->setIconSize(QSize(20, 20));
    m_toolBar->setAutoFillBackground(true);
    QPalette pal = m_toolBar->palette();
    pal.setColor(QPalette::Window, QColor(234, 234, 234));
    m_toolBar->setPalette(pal);

    addTool("ToolButton1", EditorPicture::BlankPage, {}, &Tftext::ToolButton1Click);
    addTool("OpenButton", EditorPicture::OpenFolder, {}, &Tftext::OpenButtonClick);
    addTool("SaveButton", EditorPicture::Disk, {}, &Tftext::SaveButtonClick);
    // The action named editorcolor opens Save As.
    addTool("editorcolor", EditorPicture::DiskWithGrid, {}, &Tftext::editorcolorClick);
    m_toolBar->addSeparator();
    addTool("PrintButton", EditorPicture::Printer, {}, &Tftext::PrintButtonClick);
    m_toolBar->addSeparator();
    // These buttons reach the editor through handlers whose names differ from what they do:
    // CopyButtonClick cuts, PasteButtonClick copies, UndoButtonClick pastes and CutButtonClick
    // undoes.
    addTool("CopyButton", EditorPicture::Scissors, {}, &Tftext::CopyButtonClick);
    addTool("PasteButton", EditorPicture::TwoPages, {}, &Tftext::PasteButtonClick);
    addTool("UndoButton", EditorPicture::Clipboard, {}, &Tftext::UndoButtonClick);
    addTool("CutButton", EditorPicture::CurvedArrow, {}, &Tftext::CutButtonClick);
    m_toolBar->addSeparator();

    m_fontname = new QFontComboBox(m_toolBar);
    m_fontname->setObjectName(QStringLiteral("fontname"));
    m_fontname->setFixedWidth(157);
    m_toolBar->addWidget(m_fontname);
    // The combo box passes a whole font; only its family is applied.
    connect(m_fontname, &QFontComboBox::currentFontChanged, this,
            [this](const QFont& font) { fontnameChange(font.family()); });

    addTool("aplus", EditorPicture::SizeUp, {}, &Tftext::aplusClick);
    addTool("aminus", EditorPicture::SizeDown, {}, &Tftext::aminusClick);
    addTool("ToolButton3", EditorPicture::TextColor, {}, &Tftext::ToolButton3Click);
    m_toolBar->addSeparator();
    m_bold = addTool("BoldButton", EditorPicture::Bold, QStringLiteral("Bold"),
                     &Tftext::BoldButtonClick, true);
    m_italic = addTool("ItalicButton", EditorPicture::Italic, QStringLiteral("Italic"),
                       &Tftext::ItalicButtonClick, true);
    m_underline = addTool("UnderlineButton", EditorPicture::Underline, QStringLiteral("Underline"),
                          &Tftext::UnderlineButtonClick, true);
    m_toolBar->addSeparator();
    m_leftAlign = addTool("LeftAlign", EditorPicture::AlignLeft, QStringLiteral("Align Left"),
                          &Tftext::LeftAlignClick, true);
    m_centerAlign = addTool("CenterAlign", EditorPicture::AlignCenter, QStringLiteral("Center"),
                            &Tftext::CenterAlignClick, true);
    m_rightAlign = addTool("RightAlign", EditorPicture::AlignRight, QStringLiteral("Align Right"),
                           &Tftext::RightAlignClick, true);
    // The group is exclusive, so checking one alignment unchecks the other two.
    auto* alignment = new QActionGroup(this);
    for (QAction* action : {m_leftAlign, m_centerAlign, m_rightAlign})
        alignment->addAction(action);
    m_toolBar->addSeparator();
    m_bullets =
        addTool("BulletsButton", EditorPicture::Bullets,
                QStringLiteral("Bullets|Enter bullet mode"), &Tftext::BulletsButtonClick, true);
}

void Tftext::buildPopupMenu() {
    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("PopupMenu1"));
    // Each menu item calls the handler that does what its caption says: Undo calls CutButtonClick,
    // which undoes; Cut calls CopyButtonClick; Copy calls PasteButtonClick; and Paste calls
    // UndoButtonClick.
    const struct {
        const char* name;
        const char* caption;
        QKeySequence keys;
        void (Tftext::*handler)();
    } items[] = {
        {"Undo1", "Undo", {}, &Tftext::CutButtonClick},
        {"Cut1", "Cut", QKeySequence(Qt::CTRL | Qt::Key_X), &Tftext::CopyButtonClick},
        {"Copz1", "Copy", QKeySequence(Qt::CTRL | Qt::Key_C), &Tftext::PasteButtonClick},
        {"Paste1", "Paste", QKeySequence(Qt::CTRL | Qt::Key_V), &Tftext::UndoButtonClick},
    };
    for (const auto& item : items) {
        QAction* action = m_popupMenu->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        // The editor has these keys itself; the menu only shows them.
        action->setShortcut(item.keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, item.handler);
        if (action->objectName() == QLatin1String("Undo1"))
            m_popupMenu->addSeparator()->setObjectName(QStringLiteral("N1"));
    }
    m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the request in viewport coordinates, so the point is mapped from the
    // viewport to the screen.
    connect(m_editor, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { m_popupMenu->popup(m_editor->viewport()->mapToGlobal(at)); });
}

// ---- content ----

std::unique_ptr<QTextDocument> Tftext::content() const {
    // Working on a clone leaves the editor's own document and its undo history alone. The default
    // font is set on the clone too, for anything that still has no format.
    std::unique_ptr<QTextDocument> copy(m_editor->document()->clone());
    copy->setDefaultFont(m_defaultAttributes.font());
    struct Run {
        int position;
        int length;
        QTextCharFormat format;
    };
    std::vector<Run> runs;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        // An empty paragraph takes its height from the block's character format.
        QTextCharFormat blockFormat = m_defaultAttributes;
        // merge lets the block's own properties win over the defaults: a format naming only a size
        // keeps the default family, weight and colour.
        blockFormat.merge(block.charFormat());
        QTextCursor(block).setBlockCharFormat(blockFormat);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = m_defaultAttributes;
            format.merge(fragment.charFormat());
            runs.push_back({fragment.position(), fragment.length(), format});
        }
    }
    // Runs are gathered before any format is set, because setting one can merge or split fragments
    // under the iterator. setCharFormat replaces each run's format with the merged one, so every
    // run then names all default attributes itself.
    QTextCursor cursor(copy.get());
    for (const Run& run : runs) {
        cursor.setPosition(run.position);
        cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
    return copy;
}

// ---- attributes ----

QTextCharFormat Tftext::currentTextAttributes() const {
    // With no selection the result is the defaults alone, whatever formatting the text at the
    // cursor has; with a selection, it is the selection's format merged over the defaults.
    QTextCharFormat format = m_defaultAttributes;
    const QTextCursor cursor = m_editor->textCursor();
    if (cursor.hasSelection())
        format.merge(cursor.charFormat());
    return format;
}

// A selection takes the change directly. Without one, the change goes into the defaults and so
// shows on all text that has no formatting of its own: Bold with nothing selected makes every such
// character bold.
void Tftext::setCurrentTextAttributes(const QTextCharFormat& change) {
    if (m_editor->textCursor().hasSelection()) {
        m_editor->mergeCurrentCharFormat(change);
        return;
    }
    m_defaultAttributes.merge(change);
    applyDefaultAttributes();
}

// Text without formatting of its own shows in the editor's font and text colour.
void Tftext::applyDefaultAttributes() {
    m_editor->setFont(m_defaultAttributes.font());
    // Set on the document too: a font equal to the widget's does not reach a new content.
    m_editor->document()->setDefaultFont(m_defaultAttributes.font());
    // The text colour comes through the palette, with a white base behind it.
    QPalette pal = m_editor->palette();
    pal.setColor(QPalette::Text, m_defaultAttributes.foreground().color());
    pal.setColor(QPalette::Base, Qt::white);
    m_editor->setPalette(pal);
}

void Tftext::fontnameChange(const QString& family) {
    if (m_updating)
        return;
    QTextCharFormat change;
    change.setFontFamilies({family});
    setCurrentTextAttributes(change);
}

void Tftext::changeFontSizeCounter(int step) {
    // The counter moves before the m_updating check, so a step taken while it is set still counts
    // toward the next size applied. The size applied is the counter itself, not the current text
    // size: from 12, aplus sets 13 points.
    m_fontSizeCounter += step;
    if (m_updating)
        return;
    // The counter is unbounded; a size below one point cannot be shown and is not applied.
    if (m_fontSizeCounter < 1)
        return;
    QTextCharFormat change;
    change.setFontPointSize(m_fontSizeCounter);
    setCurrentTextAttributes(change);
}

void Tftext::aplusClick() {
    changeFontSizeCounter(+1);
}

void Tftext::aminusClick() {
    changeFontSizeCounter(-1);
}

void Tftext::ToolButton3Click() {
    if (m_updating)
        return;
    // chooseColor starts from the current colour; an empty result leaves everything as it was.
    const auto color = m_prompts.chooseColor(currentTextAttributes().foreground().color());
    if (!color)
        return;
    QTextCharFormat change;
    change.setForeground(*color);
    setCurrentTextAttributes(change);
}

void Tftext::BoldButtonClick() {
    if (m_updating)
        return;
    QTextCharFormat change;
    // isChecked already gives the new state, since triggered fires after a checkable action has
    // toggled.
    change.setFontWeight(m_bold->isChecked() ? QFont::Bold : QFont::Normal);
    setCurrentTextAttributes(change);
}

void Tftext::ItalicButtonClick() {
    if (m_updating)
        return;
    QTextCharFormat change;
    change.setFontItalic(m_italic->isChecked());
    setCurrentTextAttributes(change);
}

void Tftext::UnderlineButtonClick() {
    if (m_updating)
        return;
    QTextCharFormat change;
    change.setFontUnderline(m_underline->isChecked());
    setCurrentTextAttributes(change);
}

void Tftext::setAlignment(int tag) {
    if (m_updating)
        return;
    // Any tag other than right or center, kTagLeft among them, aligns left.
    switch (tag) {
    case kTagRight:
        m_editor->setAlignment(Qt::AlignRight);
        break;
    case kTagCenter:
        m_editor->setAlignment(Qt::AlignHCenter);
        break;
    default:
        m_editor->setAlignment(Qt::AlignLeft);
        break;
    }
}

void Tftext::LeftAlignClick() {
    setAlignment(kTagLeft);
}

void Tftext::CenterAlignClick() {
    setAlignment(kTagCenter);
}

void Tftext::RightAlignClick() {
    setAlignment(kTagRight);
}

void Tftext::BulletsButtonClick() {
    if (m_updating)
        return;
    QTextCursor cursor = m_editor->textCursor();
    // One edit block, so creating or removing the list is a single undo step.
    cursor.beginEditBlock();
    if (m_bullets->isChecked()) {
        QTextListFormat bullets;
        bullets.setStyle(QTextListFormat::ListDisc);
        // Disc is one of the styles the RTF writer writes as a bullet list.
        cursor.createList(bullets);
    } else {
        // Each block from the one holding the selection start to the one holding its end leaves
        // its list, and its indent is reset to 0; the loop stops at that last block.
        const QTextBlock last = m_editor->document()->findBlock(cursor.selectionEnd());
        for (QTextBlock block = m_editor->document()->findBlock(cursor.selectionStart());
             block.isValid(); block = block.next()) {
            if (QTextList* list = block.textList()) {
                list->remove(block);
                QTextBlockFormat format = block.blockFormat();
                format.setIndent(0);
                QTextCursor(block).setBlockFormat(format);
            }
            if (block == last)
                break;
        }
    }
    cursor.endEditBlock();
}

void Tftext::SyncToolbarToSelection() {
    // Kept set while the buttons are moved, so a handler reached meanwhile returns without
    // changing the text.
    m_updating = true;
    const QTextCharFormat format = currentTextAttributes();
    m_bold->setChecked(format.fontWeight() >= QFont::Bold);
    m_italic->setChecked(format.fontItalic());
    m_underline->setChecked(format.fontUnderline());
    const QTextCursor cursor = m_editor->textCursor();
    m_bullets->setChecked(cursor.currentList() != nullptr);
    // Only the horizontal bits count; anything neither right nor centred, justified included,
    // checks Align Left.
    const Qt::Alignment alignment = cursor.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignRight)
        m_rightAlign->setChecked(true);
    else if (alignment & Qt::AlignHCenter)
        m_centerAlign->setChecked(true);
    else
        m_leftAlign->setChecked(true);
    m_updating = false;
}

// ---- editing ----

void Tftext::CopyButtonClick() {
    m_editor->cut();
}

void Tftext::PasteButtonClick() {
    m_editor->copy();
}

void Tftext::UndoButtonClick() {
    m_editor->paste();
}

void Tftext::CutButtonClick() {
    m_editor->undo();
}

// ---- files ----

void Tftext::ShowFileNameInCaption(const QString& name) {
    m_textEditorFileName = name;
    // Only the file part shows: "/docs/a.rtf" gives the title "a.rtf - Orvella".
    setWindowTitle(QStringLiteral("%1 - %2").arg(QFileInfo(name).fileName(), kTitle));
}

void Tftext::ToolButton1Click() {
    ShowFileNameInCaption(kUntitled);
    m_editor->clear();
    m_editor->document()->setModified(false);
    // Cleared so the next Save As proposes no name.
    m_saveDialogFileName.clear();
}

// Returns whether the caller may go on and drop the current text: yes when nothing changed, when
// the user declines to save, or when the save succeeds.
bool Tftext::AskToSaveChanges() {
    if (!m_editor->document()->isModified())
        return true;
    switch (m_prompts.askYesNoCancel(
        kConfirm, QStringLiteral("Save changes to %1?").arg(m_textEditorFileName),
        PromptIcon::Question)) {
    case PromptAnswer::Yes:
        // Going on after a failed or cancelled save would lose the text.
        return FileSave();
    case PromptAnswer::No:
        return true;
    case PromptAnswer::Cancel:
        break;
    }
    return false;
}

bool Tftext::writeTo(const QString& path) {
    // writeRtf gets content(), so the file holds every default attribute explicitly; a failed
    // write is shown and reported as false.
    const Result<void> status = writeFileAtomically(path, writeRtf(*content()));
    if (!status.ok()) {
        m_prompts.message(kTitle, status.message(), PromptIcon::Critical);
        return false;
    }
    return true;
}

// The name stays kUntitled until a file is opened or a Save As succeeds, so an unnamed document
// goes to Save As.
bool Tftext::FileSave() {
    if (m_textEditorFileName == kUntitled)
        return SaveAsWithPrompt();
    if (!writeTo(m_textEditorFileName))
        return false;
    m_editor->document()->setModified(false);
    return true;
}

bool Tftext::SaveAsWithPrompt() {
    FileDialogRequest request;
    request.caption = QStringLiteral("Save As");
    request.filter = kFilter;
    request.directory = m_dialogFolder;
    request.proposedName = m_saveDialogFileName;
    request.defaultSuffix = QStringLiteral("rtf");
    // The dialog's own overwrite prompt is off; the question below asks instead, and only Yes goes
    // on.
    request.confirmOverwrite = false;
    const QString path = m_prompts.saveFileName(request);
    if (path.isEmpty())
        return false;
    // The proposed name and folder are kept even when the overwrite is declined or the write
    // fails, so the next Save As starts there.
    m_saveDialogFileName = path;
    m_dialogFolder = QFileInfo(path).absolutePath();
    if (QFileInfo::exists(path) &&
        m_prompts.askYesNoCancel(kConfirm, QStringLiteral("OK to overwrite %1").arg(path),
                                 PromptIcon::Question) != PromptAnswer::Yes)
        return false;
    if (!writeTo(path))
        return false;
    ShowFileNameInCaption(path);
    m_editor->document()->setModified(false);
    return true;
}

void Tftext::SaveButtonClick() {
    FileSave();
}

void Tftext::editorcolorClick() {
    SaveAsWithPrompt();
}

void Tftext::OpenButtonClick() {
    if (!AskToSaveChanges())
        return;
    FileDialogRequest request;
    request.caption = QStringLiteral("Open");
    request.filter = kFilter;
    request.directory = m_dialogFolder;
    const QString path = m_prompts.openFileName(request);
    if (path.isEmpty())
        return;
    m_dialogFolder = QFileInfo(path).absolutePath();
    OpenTextFile(path);
}

bool Tftext::OpenTextFile(const QString& path) {
    // Loading into a separate document leaves the editor untouched when the read fails.
    QTextDocument loaded;
    const Result<RtfWarnings> result = readRichTextFile(path, loaded);
    if (!result.ok()) {
        m_prompts.message(kTitle, result.message(), PromptIcon::Critical);
        return false;
    }
    // replaceText leaves nothing to undo and gives the editor the loaded document's default font;
    // the call below puts the editor's defaults back over it.
    replaceText(*m_editor->document(), loaded);
    // Text without formatting of its own, as in plain text files, takes the default attributes.
    applyDefaultAttributes();
    ShowFileNameInCaption(path);
    m_editor->setFocus();
    // The flag is cleared only after every change above, so the freshly opened file has nothing to
    // save.
    m_editor->document()->setModified(false);
    return true;
}

void Tftext::PrintButtonClick() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_textEditorFileName);
    if (!m_prompts.askPrintSetup(printer))
        return;
    // Prints content(), so the printout carries the default attributes that the screen shows
    // through the widget font and palette.
    content()->print(&printer);
}

// ---- window ----

void Tftext::showEvent(QShowEvent* event) {
    // Each time the window is shown, it starts with nothing to save.
    m_editor->document()->setModified(false);
    restoreColorDialogColors();
    QDialog::showEvent(event);
}

void Tftext::done(int result) {
    // A failure to store the colour dialog's colours is only a warning: the dialog closes with its
    // result anyway.
    if (const Result<void> status = storeColorDialogColors(); !status.ok())
        m_prompts.message(kTitle, status.message(), PromptIcon::Warning);
    QDialog::done(result);
}

} // namespace orvella
