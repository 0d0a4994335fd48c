#pragma once

#include "slides/slideshowstate.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QTextEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvella {

class Prompts;
struct SlideRow;

// The slide show setup window: builds the list of slides, opens and saves slide list files,
// previews one file or the whole show, and owns the list the player reads.
class Tfss final : public QDialog {
    Q_OBJECT
public:
    explicit Tfss(Prompts& prompts);

    SlideShowState& state() { return m_state; }

    enum class AddMode { ListFile, Adding };
    struct AddedSlide {
        QTreeWidgetItem* row = nullptr; // null when nothing was added
        bool failed = false;            // the picture could not be read; the error was shown
    };
    // Appends a row for `path`; not a slide: nothing. Adding skips a path already listed.
    AddedSlide AddSlideFile(const QString& path, AddMode mode);
    // The list from the Loop box, the slider and the rows.
    void BuildPlayList();
    // The full path of a row.
    static QString rowPath(const QTreeWidgetItem& row);

    // Handlers.
    void XiButton6Click(); // Add Files
    void XiButton4Click(); // Remove
    void XiButton2Click(); // Open Files List
    // Replaces the list with the slide list file's; false, with the error shown, when the file
    // cannot be read.
    bool openListFile(const QString& path);
    void XiButton3Click(); // Save Files List
    void SB3Click();       // Move Up
    void sb4Click();       // Move Down
    void tabelaColumnClick(int column);
    void tabelaDblClick(); // preview of the selected file
    void BitBtn1Click();   // timed preview
    void BitBtn3Click();   // Stop
    void BitBtn2Click();   // Close
    void tbrChange();
    // Adds dropped files in their order; stops at a file that cannot be read.
    void aceptFiles(const QStringList& paths);

    // Rows moved as the move buttons do: a copy of row `from` goes to index `to` as counted
    // before the source is removed; both wrap as 16-bit values.
    void MoveListItem(quint16 from, quint16 to);

    // Controls, for tests.
    QTreeWidget* tabela() const { return m_tabela; }
    QLabel* slika() const { return m_slika; }
    QTextEdit* Editor() const { return m_editor; }
    QSlider* tbr() const { return m_tbr; }
    QCheckBox* cbloop() const { return m_cbloop; }
    QLabel* l_td() const { return m_ltd; }
    bool sortDescending() const { return m_sortDescending; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    QPushButton* addButton(const char* name, const QString& caption, QRect place);
    void setRow(QTreeWidgetItem& item, const SlideRow& row);
    SlideRow rowOf(const QTreeWidgetItem& item) const;
    bool isListed(const QString& path) const;
    // Shows one file in the preview square; false when it cannot be read (error in `error`).
    bool showInPreview(const QString& path, QString& error);
    void showPicture(const QImage& picture);
    // Waits the slider's seconds, read afresh on every pass, letting events run; false when a
    // stop was requested meanwhile.
    bool waitSlideTime();
    void reportError(const QString& error);

    Prompts& m_prompts;
    SlideShowState m_state;
    bool m_sortDescending = false;

    QTreeWidget* m_tabela = nullptr;
    QWidget* m_panel5 = nullptr;
    QLabel* m_slika = nullptr;
    QTextEdit* m_editor = nullptr;
    QLabel* m_ltd = nullptr;
    QSlider* m_tbr = nullptr;
    QCheckBox* m_cbloop = nullptr;
};

} // namespace orvella
