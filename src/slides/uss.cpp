/*
 * The setup window's work: fixed-position controls, a table of slide rows, a preview square, and a
 * timed preview that plays the whole list inside the window. Paths come from the add dialog, drag
 * and drop, or a slide list file, and each passes through AddSlideFile to become a table row.
 * BuildPlayList turns the rows, the Loop box and the slider into m_state.playList, which saving
 * and the timed preview then read. The preview square switches between a read-only text editor and
 * a picture label, both filled by showInPreview. Long work calls processEvents, so other handlers
 * can run in the middle of it. The shared m_state.stopRequest flag is set by Stop, Close, Escape
 * and closing the window, and is how a running preview learns to end.
 */
#include "slides/uss.h"

#include "imaging/imagecodec.h"
#include "slides/filekind.h"
#include "slides/sliderow.h"
#include "slides/textslide.h"
#include "ui/background.h"
#include "ui/prompts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace orvella {

namespace {

// The filters of the file dialogs, in Qt's form: each description keeps its own text and is
// followed by its patterns.
const QString kAddFilter = QStringLiteral(
    "All (*.jpg;*.jpeg;*.bmp;*.png;*.rtf;*.txt) (*.jpg *.jpeg *.bmp *.png *.rtf *.txt);;"
    "JPEG Image File (*.jpg) (*.jpg);;JPEG Image File (*.jpeg) (*.jpeg);;Bitmaps (*.bmp) (*.bmp);;"
    "Png Images(*.png) (*.png);;Rich Text Format (*.rtf);;Text File (*.txt) (*.txt)");
const QString kOpenFilter = QStringLiteral("Tindral Slide Show (*vsl) (*.vsl)");
const QString kSaveFilter = QStringLiteral("Lumetra (*vsl) (*.vsl)");
constexpr QSize kPreviewBox(209, 209);
// How often a waiting preview wakes to look at the slider and the stop request.
constexpr int kWaitPollMs = 20;

// Upper case for ASCII letters only, as paths are compared for duplicates.
QString asciiUpper(const QString& text) {
    // Only a to z are mapped, so "c:\Pics\a.jpg" becomes "C:\PICS\A.JPG", while a non-ASCII letter
    // such as é keeps its case and still differs from É.
    QString upper = text;
    for (QChar& c : upper)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return upper;
}

} // namespace

Tfss::Tfss(Prompts& prompts) : m_prompts(prompts) {
    setObjectName(QStringLiteral("fss"));
    setWindowTitle(QStringLiteral("Orvella - Setup Slide Show"));
    // Closing this window does not by itself count towards quitting the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Every control is placed at fixed coordinates, so the window cannot be resized.
    setFixedSize(967, 581);
    setBackground(this, QColor(98, 98, 98));
    setAcceptDrops(true);
    buildControls();
    // Fills the duration label from the slider's starting value, set in buildControls.
    tbrChange();
}

QPushButton* Tfss::addButton(const char* name, const QString& caption, QRect place) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    // Without this, Enter in the dialog could press one of these buttons.
    button->setAutoDefault(false);
    return button;
}

void Tfss::buildControls() {
    setStyleSheet(QStringLiteral(
        "QPushButton { color: white; border: 1px solid rgb(40,40,40); border-radius: 3px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(130,130,130),"
        " stop:1 rgb(70,70,70)); }"
        "QPushButton:pressed { background: rgb(60,60,60); }"
        "QToolButton { color: white; }"
        "QGroupBox { color: white; } QCheckBox { color: white; } QLabel { color: white; }"));

    // Each entry ties a top-row button to its handler through a member-function pointer, so one
    // loop can create and connect all four.
    const struct {
        const char* name;
        const char* caption;
        void (Tfss::*handler)();
    } topRow[] = {
        {"XiButton6", "Add Files", &Tfss::XiButton6Click},
        {"XiButton4", "Remove", &Tfss::XiButton4Click},
        {"XiButton2", "Open Files List", &Tfss::XiButton2Click},
        {"XiButton3", "Save Files List", &Tfss::XiButton3Click},
    };
    int left = 8;
    for (const auto& b : topRow) {
        auto* button = addButton(b.name, QString::fromLatin1(b.caption), {left, 6, 110, 28});
        connect(button, &QPushButton::clicked, this, b.handler);
        // The buttons are 110 wide with 6 px between them, so they start at x = 8, 124, 240 and
        // 356.
        left += 116;
    }

    m_tabela = new QTreeWidget(this);
    m_tabela->setObjectName(QStringLiteral("tabela"));
    m_tabela->setGeometry(8, 40, 730, 537);
    m_tabela->setRootIsDecorated(false);
    m_tabela->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabela->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Size [B]"),
                               QStringLiteral("Type"), QStringLiteral("Location"),
                               QStringLiteral("Dimensions")});
    // Right-aligns the Size header to match the Size cells, which setRow aligns the same way.
    m_tabela->headerItem()->setTextAlignment(SlideRow::Size, Qt::AlignRight | Qt::AlignVCenter);
    // One width per header label, in column order.
    const int widths[] = {120, 90, 150, 230, 150};
    for (int column = 0; column < SlideRow::ColumnCount; ++column)
        m_tabela->setColumnWidth(column, widths[column]);
    m_tabela->header()->setSectionsClickable(true);
    m_tabela->header()->setSortIndicatorShown(false);
    connect(m_tabela->header(), &QHeaderView::sectionClicked, this, &Tfss::tabelaColumnClick);
    // A single click and a double click both refresh the preview.
    connect(m_tabela, &QTreeWidget::itemClicked, this, &Tfss::tabelaDblClick);
    connect(m_tabela, &QTreeWidget::itemDoubleClicked, this, &Tfss::tabelaDblClick);
    // Key releases on the list refresh the preview after the keyboard has moved the selection (see
    // eventFilter).
    m_tabela->installEventFilter(this);
    // A click on the empty part of the list hits no row, yet refreshes the preview too.
    m_tabela->viewport()->installEventFilter(this);

    m_panel5 = new QWidget(this);
    m_panel5->setObjectName(QStringLiteral("Panel5"));
    m_panel5->setGeometry(744, 40, 219, 219);
    setBackground(m_panel5, QColor(68, 68, 68));
    m_slika = new QLabel(m_panel5);
    m_slika->setObjectName(QStringLiteral("slika"));
    // The label fills the 219 px panel less a 5 px margin on each side, which gives 209.
    m_slika->setGeometry(5, 5, kPreviewBox.width(), kPreviewBox.height());
    m_slika->setAlignment(Qt::AlignCenter);
    m_editor = new QTextEdit(m_panel5);
    m_editor->setObjectName(QStringLiteral("Editor"));
    m_editor->setReadOnly(true);
    m_editor->setFrameShape(QFrame::NoFrame);
    // The editor covers the whole panel and stays hidden until a text slide is shown;
    // showInPreview shows one of the two and hides the other.
    m_editor->setGeometry(0, 0, 219, 219);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editor->hide();

    auto* up = new QToolButton(this);
    up->setObjectName(QStringLiteral("SB3"));
    up->setText(QStringLiteral("Move Up"));
    up->setAutoRaise(true);
    up->setGeometry(744, 264, 100, 33);
    connect(up, &QToolButton::clicked, this, &Tfss::SB3Click);
    auto* down = new QToolButton(this);
    down->setObjectName(QStringLiteral("sb4"));
    down->setText(QStringLiteral("Move Down"));
    down->setAutoRaise(true);
    down->setGeometry(863, 264, 100, 33);
    connect(down, &QToolButton::clicked, this, &Tfss::sb4Click);

    auto* group = new QGroupBox(QStringLiteral(" Preview "), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(744, 306, 219, 160);
    m_ltd = new QLabel(group);
    m_ltd->setObjectName(QStringLiteral("l_td"));
    m_ltd->setGeometry(10, 24, 199, 18);
    m_tbr = new QSlider(Qt::Horizontal, group);
    m_tbr->setObjectName(QStringLiteral("tbr"));
    m_tbr->setGeometry(10, 46, 199, 24);
    // Seconds per slide, from 0 to the list's maximum, starting at 4.
    m_tbr->setRange(0, PlayList::kMaxDuration);
    m_tbr->setValue(4);
    m_tbr->setTickPosition(QSlider::NoTicks);
    connect(m_tbr, &QSlider::valueChanged, this, &Tfss::tbrChange);
    m_cbloop = new QCheckBox(QStringLiteral("Loop"), group);
    m_cbloop->setObjectName(QStringLiteral("cbloop"));
    m_cbloop->setGeometry(10, 78, 199, 20);
    auto* stop = new QPushButton(QStringLiteral("Stop"), group);
    stop->setObjectName(QStringLiteral("BitBtn3"));
    stop->setGeometry(10, 114, 94, 30);
    stop->setAutoDefault(false);
    connect(stop, &QPushButton::clicked, this, &Tfss::BitBtn3Click);
    auto* preview = new QPushButton(QStringLiteral("Preview"), group);
    preview->setObjectName(QStringLiteral("BitBtn1"));
    preview->setGeometry(115, 114, 94, 30);
    preview->setAutoDefault(false);
    connect(preview, &QPushButton::clicked, this, &Tfss::BitBtn1Click);

    auto* close = addButton("BitBtn2", QStringLiteral("Close"), {744, 540, 219, 33});
    connect(close, &QPushButton::clicked, this, &Tfss::BitBtn2Click);
}

// The path is rebuilt from the File and Location columns only, through SlideRow's own joining
// rule.
QString Tfss::rowPath(const QTreeWidgetItem& row) {
    SlideRow r;
    r.file = row.text(SlideRow::File);
    r.location = row.text(SlideRow::Location);
    return r.fullPath();
}

void Tfss::setRow(QTreeWidgetItem& item, const SlideRow& row) {
    for (int column = 0; column < SlideRow::ColumnCount; ++column)
        item.setText(column, row.text(column));
    item.setTextAlignment(SlideRow::Size, Qt::AlignRight | Qt::AlignVCenter);
}

// Reads a row back from the text on screen, for sorting; a Size cell that is not a number parses
// as 0.
SlideRow Tfss::rowOf(const QTreeWidgetItem& item) const {
    SlideRow row;
    row.file = item.text(SlideRow::File);
    row.size = item.text(SlideRow::Size).toLongLong();
    row.type = item.text(SlideRow::Type);
    row.location = item.text(SlideRow::Location);
    row.dimensions = item.text(SlideRow::Dimensions);
    return row;
}

bool Tfss::isListed(const QString& path) const {
    // Both sides are upper-cased the same way, so "a.JPG" and "A.jpg" in one folder count as the
    // same file.
    const QString wanted = asciiUpper(path);
    for (int i = m_tabela->topLevelItemCount() - 1; i >= 0; --i)
        if (asciiUpper(rowPath(*m_tabela->topLevelItem(i))) == wanted)
            return true;
    return false;
}

void Tfss::reportError(const QString& error) {
    m_prompts.message(QStringLiteral("Orvella"), error, PromptIcon::Critical);
}

// The kind is decided from the path before anything is read. Only Adding mode skips duplicates, so
// a list file can list one file twice. For pictures only the size is read, not the pixels. When
// that read fails, the row is still added with empty dimensions, the error is shown, and failed
// tells callers to stop adding.
Tfss::AddedSlide Tfss::AddSlideFile(const QString& path, AddMode mode) {
    const SlideKind kind = FileKind(path);
    // A folder named like a picture is no slide either.
    if (kind == SlideKind::Other || QFileInfo(path).isDir())
        return {};
    if (mode == AddMode::Adding && isListed(path))
        return {};
    SlideRow row = describeSlideFile(path);
    QString error;
    if (isImageKind(kind)) {
        const Result<QSize> size = readImageSize(path);
        if (size.ok())
            row.dimensions = dimensionsText(size.value());
        else
            error = size.message();
    }
    auto* item = new QTreeWidgetItem(m_tabela);
    setRow(*item, row);
    if (!error.isEmpty()) {
        reportError(error);
        return {item, true};
    }
    return {item, false};
}

void Tfss::BuildPlayList() {
    // Paths are taken in table order, which is the order the show plays them.
    QStringList paths;
    for (int i = 0; i < m_tabela->topLevelItemCount(); ++i)
        paths << rowPath(*m_tabela->topLevelItem(i));
    m_state.playList = PlayList::build(m_cbloop->isChecked(), m_tbr->value(), paths);
}

void Tfss::XiButton6Click() {
    aceptFiles(m_prompts.openFileNames({QStringLiteral("Add Files"), kAddFilter, {}, {}, {}}));
}

// Stops at the first file whose picture cannot be read: rows added before it stay, its own row
// stays, and the paths after it are not added.
void Tfss::aceptFiles(const QStringList& paths) {
    for (const QString& path : paths)
        if (AddSlideFile(path, AddMode::Adding).failed)
            return;
}

void Tfss::XiButton4Click() {
    // Walks backwards, so deleting a row never shifts the rows still to be visited.
    for (int i = m_tabela->topLevelItemCount() - 1; i >= 0; --i) {
        // Events run after each row, so the list may have shrunk meanwhile.
        if (i >= m_tabela->topLevelItemCount())
            continue;
        if (m_tabela->topLevelItem(i)->isSelected()) {
            delete m_tabela->takeTopLevelItem(i);
            QCoreApplication::processEvents();
        }
    }
    // Refreshes the preview for whatever selection is left after the removal.
    tabelaDblClick();
}

void Tfss::XiButton2Click() {
    const QString chosen =
        m_prompts.openFileName({QStringLiteral("Open Files List"), kOpenFilter, {}, {}, {}});
    if (!chosen.isEmpty())
        openListFile(chosen);
}

bool Tfss::openListFile(const QString& path) {
    // The list and the table are emptied before the file is read, so a file that cannot be read
    // leaves the window empty.
    m_state.playList.clear();
    m_tabela->clear();
    // The table stays hidden while the file is read and is shown again on every way out.
    m_tabela->hide();
    QCoreApplication::processEvents();

    const Result<PlayList> read = readPlayListFile(path);
    if (!read.ok()) {
        reportError(read.message());
        m_tabela->show();
        return false;
    }
    m_state.playList = read.value();
    m_cbloop->setChecked(read.value().loops());
    const std::optional<int> duration = read.value().durationSeconds();
    if (!duration) {
        reportError(read.value().durationError());
        m_tabela->show();
        return false;
    }
    m_tbr->setValue(*duration);
    tbrChange();
    // A missing file only raises a warning and the next line is tried; a picture that cannot be
    // read ends the loading. After each line the table is shown, events run, and the preview is
    // refreshed.
    for (int i = PlayList::kFirstSlide; i <= read.value().lastIndex(); ++i) {
        const QString slide = read.value().line(i);
        if (QFileInfo::exists(slide)) {
            if (AddSlideFile(slide, AddMode::ListFile).failed)
                break;
        } else {
            m_prompts.message(QStringLiteral("Lumetra"),
                              QStringLiteral("File does not exist ") + slide, PromptIcon::Warning);
        }
        m_tabela->show();
        QCoreApplication::processEvents();
        tabelaDblClick();
    }
    m_tabela->show();
    return true;
}

void Tfss::XiButton3Click() {
    // Nothing is saved for an empty table or when the dialog is cancelled.
    if (m_tabela->topLevelItemCount() == 0)
        return;
    const QString path = m_prompts.saveFileName(
        {QStringLiteral("Save Files List"), kSaveFilter, {}, {}, QStringLiteral("vsl")});
    if (path.isEmpty())
        return;
    // The list is rebuilt from the rows just before writing, so the file matches what is on
    // screen.
    BuildPlayList();
    const Result<void> status = writePlayListFile(path, m_state.playList);
    if (!status.ok())
        reportError(status.message());
}

void Tfss::MoveListItem(quint16 from, quint16 to) {
    const int count = m_tabela->topLevelItemCount();
    if (from >= count)
        return;
    // The target is clamped to the row count. Example with 5 rows: Move Up on row 0 passes to =
    // 65535, which becomes 5, so row 0 moves to the end.
    const int insertAt = std::min<int>(to, count);
    QTreeWidgetItem* copy = m_tabela->topLevelItem(from)->clone();
    // A clone is inserted first and the original removed afterwards. For Move Up from 2 to 1, the
    // original shifts to index 3, which is from + 1. For Move Down from 2 to 4, it stays at 2, and
    // the clone ends at 3.
    m_tabela->insertTopLevelItem(insertAt, copy);
    // The clone is selected, so repeated presses keep moving the same row.
    copy->setSelected(true);
    delete m_tabela->takeTopLevelItem(insertAt <= from ? from + 1 : from);
}

void Tfss::SB3Click() {
    // Only the first selected row moves.
    for (int i = 0; i < m_tabela->topLevelItemCount(); ++i)
        if (m_tabela->topLevelItem(i)->isSelected()) {
            MoveListItem(quint16(i), quint16(i - 1));
            return;
        }
}

void Tfss::sb4Click() {
    for (int i = 0; i < m_tabela->topLevelItemCount(); ++i)
        if (m_tabela->topLevelItem(i)->isSelected()) {
            // The target is i + 2 because it is counted before the source row is removed.
            MoveListItem(quint16(i), quint16(i + 2));
            return;
        }
}

void Tfss::tabelaColumnClick(int column) {
    // Every click on any header flips the direction, including a click on a column other than the
    // last one clicked.
    m_sortDescending = !m_sortDescending;
    QList<SlideRow> rows;
    QList<QTreeWidgetItem*> items;
    QList<bool> selected;
    for (int i = 0; i < m_tabela->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_tabela->topLevelItem(i);
        rows << rowOf(*item);
        items << item;
        selected << item->isSelected();
    }
    // The order holds indices into rows, which match items and selected one for one.
    const QList<int> order = sortedSlideRowOrder(rows, column, m_sortDescending);
    // Items are taken out, not deleted, then added back in the new order, and each one's saved
    // selection is set again.
    while (m_tabela->topLevelItemCount() > 0)
        m_tabela->takeTopLevelItem(m_tabela->topLevelItemCount() - 1);
    for (int from : order) {
        m_tabela->addTopLevelItem(items[from]);
        items[from]->setSelected(selected[from]);
    }
}

void Tfss::showPicture(const QImage& picture) {
    // previewFitSize picks the target size, so the aspect ratio is not kept a second time here.
    m_slika->setPixmap(QPixmap::fromImage(picture.scaled(
        previewFitSize(picture.size()), Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

bool Tfss::showInPreview(const QString& path, QString& error) {
    const SlideKind kind = FileKind(path);
    // A text slide that fails to load leaves the panel as it was. An image slide switches to the
    // label before decoding, so a failed decode leaves the label showing what it had. Any other
    // kind changes nothing and counts as shown.
    if (isTextKind(kind)) {
        const Result<void> status = loadTextSlide(path, *m_editor->document());
        if (!status.ok()) {
            error = status.message();
            return false;
        }
        m_editor->show();
        m_slika->hide();
        return true;
    }
    if (isImageKind(kind)) {
        m_editor->hide();
        m_slika->show();
        const Result<QImage> picture = decodePreviewFile(path, kPreviewBox);
        if (!picture.ok()) {
            error = picture.message();
            return false;
        }
        showPicture(picture.value());
        QCoreApplication::processEvents();
    }
    return true;
}

void Tfss::tabelaDblClick() {
    // The picture is cleared first, so with zero or several rows selected the label stays empty.
    m_slika->clear();
    const QList<QTreeWidgetItem*> selected = m_tabela->selectedItems();
    if (selected.size() != 1)
        return;
    QString error;
    if (!showInPreview(rowPath(*selected.constFirst()), error))
        reportError(error);
}

bool Tfss::waitSlideTime() {
    QElapsedTimer elapsed;
    elapsed.start();
    // The 20 ms timer wakes WaitForMoreEvents, so the slider and the stop flag are checked often.
    // The slider is read on every pass: at 4 the wait ends after 4000 ms, and moving the slider
    // changes the wait already under way. At 0 it returns at once without running events.
    QTimer wake;
    wake.start(kWaitPollMs);
    while (elapsed.elapsed() < qint64(m_tbr->value()) * 1000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (m_state.stopRequest)
            return false;
    }
    return true;
}

void Tfss::BitBtn1Click() {
    tbrChange();
    m_state.stopRequest = false;
    // The show plays the list built from the rows at the moment Preview is pressed, not later
    // edits. Errors from unreadable slides are not shown.
    BuildPlayList();
    int index = PlayList::kFirstSlide;
    while (index <= m_state.playList.lastIndex()) {
        QString error;
        const bool shown = showInPreview(m_state.playList.line(index), error);
        QCoreApplication::processEvents();
        // A slide that cannot be read is skipped without waiting.
        if (shown && !waitSlideTime())
            return;
        // The stop flag is checked again here because events ran during the wait.
        ++index;
        if (m_state.stopRequest)
            return;
        // The Loop box is read on every lap, so unchecking it ends the show after the current last
        // slide.
        if (index > m_state.playList.lastIndex() && m_cbloop->isChecked())
            index = PlayList::kFirstSlide;
    }
}

void Tfss::BitBtn3Click() {
    // Only sets the flag; the running preview sees it at its next check.
    m_state.stopRequest = true;
}

void Tfss::BitBtn2Click() {
    // Resets the player's current slide to the first before the window closes.
    m_state.slideIndex = PlayList::kFirstSlide;
    m_state.stopRequest = true;
    close();
}

void Tfss::tbrChange() {
    m_ltd->setText(QStringLiteral("Slide duration: %1 s").arg(m_tbr->value()));
}

void Tfss::closeEvent(QCloseEvent* event) {
    // Any close, including the title bar's button, stops a running preview.
    m_state.stopRequest = true;
    QDialog::closeEvent(event);
}

void Tfss::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape goes through the Close handler instead of the dialog's default, so the current
        // slide is reset too.
        BitBtn2Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool Tfss::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tabela && event->type() == QEvent::KeyRelease)
        tabelaDblClick();
    // The list drops its selection only when it handles the release, after this filter.
    if (watched == m_tabela->viewport() && event->type() == QEvent::MouseButtonRelease &&
        !m_tabela->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
        QMetaObject::invokeMethod(this, &Tfss::tabelaDblClick, Qt::QueuedConnection);
    // The base filter normally lets the event go on, so the list still handles it.
    return QDialog::eventFilter(watched, event);
}

void Tfss::showEvent(QShowEvent* event) {
    tbrChange();
    // Centres the window on the primary screen each time it is shown.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void Tfss::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag carrying URLs is accepted here; the paths are checked on drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void Tfss::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->acceptProposedAction();
    aceptFiles(paths);
}

} // namespace orvella
