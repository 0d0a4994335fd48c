/*
 * Drives the slide-show setup window Tfss through its handlers, using real files from SlideFiles
 * and prompts answered in advance by ScriptedPrompts, and checks the rows it builds in its tree
 * widget. Each handler that asks for a file reads the answer queued before it is called, and every
 * question it asks is recorded so a test can check its kind, text and count. Tests cover saving
 * and reopening a list file, adding files with duplicates and unsupported kinds, sorting, moving
 * rows, preview sizing and the timed preview. The fixture reads rows back either by column text or
 * by the path Tfss::rowPath gives.
 */
#include "scriptedprompts.h"
#include "slidefixtures.h"
#include "slides/sliderow.h"
#include "slides/uss.h"

#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QSlider>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

namespace orvella::test {
namespace {

class SetupTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so prompts exists before fss receives it here;
    // declaring fss above prompts would hand the window an unconstructed object.
    SetupTest() : fss(prompts) {}

    QTreeWidget& rows() { return *fss.tabela(); }
    // Reads one column of every top-level row in display order. Tests use column 4 for the "W X H"
    // dimensions, which is empty for text files, and column 1, which reads "5" for the five-byte
    // file "Hello".
    QStringList column(int index) {
        QStringList texts;
        for (int i = 0; i < rows().topLevelItemCount(); ++i)
            texts << rows().topLevelItem(i)->text(index);
        return texts;
    }
    // Paths come from Tfss::rowPath rather than from a column, so checks compare full file paths
    // and not only names.
    QStringList paths() {
        QStringList list;
        for (int i = 0; i < rows().topLevelItemCount(); ++i)
            list << Tfss::rowPath(*rows().topLevelItem(i));
        return list;
    }
    // Queues the files as the answer, then clicks; one call asks exactly one "open many" prompt,
    // as the first test checks.
    void add(const QStringList& chosen) {
        prompts.answer(chosenFiles(chosen));
        fss.XiButton6Click();
    }
    // Same pattern as add, but for the list-file open handler: the single path answers its file
    // prompt.
    void open(const QString& listFile) {
        prompts.answer(chosenFiles({listFile}));
        fss.XiButton2Click();
    }
    // Clearing first makes the selection exactly the given rows; an empty list leaves nothing
    // selected.
    void select(std::initializer_list<int> indices) {
        rows().clearSelection();
        for (int i : indices)
            rows().topLevelItem(i)->setSelected(true);
    }
    // Only warnings and errors shown to the operator have kind "message"; file prompts are left
    // out.
    std::vector<ScriptedPrompts::Asked> messages() const {
        return prompts.askedOfKind(QStringLiteral("message"));
    }

    SlideFiles files;
    ScriptedPrompts prompts;
    Tfss fss;
};

// Builds a list of two pictures and a text file, saves it, scrambles the loop box, slider and
// rows, then reopens and expects all three restored.
TEST_F(SetupTest, SaveThenOpenGivesTheSameShow) {
    const QString wide = files.picture("wide.jpg", {400, 100});
    const QString tall = files.picture("tall.png", {100, 400});
    const QString text = files.file("notes.txt", "Hello");
    add({wide, tall, text});
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.asked()[0].kind, QStringLiteral("open many"));
    EXPECT_TRUE(prompts.asked()[0].text.startsWith(
        QStringLiteral("All (*.jpg;*.jpeg;*.bmp;*.png;*.rtf;*.txt) (*.jpg *.jpeg *.bmp *.png "
                       "*.rtf *.txt);;")));
    // Pictures show width X height; the text file has no dimensions.
    EXPECT_EQ(column(4), (QStringList{"400 X 100", "100 X 400", ""}));
    EXPECT_EQ(column(1)[2], QStringLiteral("5"));
    fss.cbloop()->setChecked(true);
    fss.tbr()->setValue(7);

    const QString list = files.path("show.vsl");
    prompts.clear();
    prompts.answer(chosenFiles({list}));
    fss.XiButton3Click();
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.asked()[0].kind, QStringLiteral("save"));
    EXPECT_EQ(prompts.asked()[0].text, QStringLiteral("Lumetra (*vsl) (*.vsl)"));
    // The saved file holds the loop flag, then the slider value, then one path per line in row
    // order, every line ending in CRLF.
    EXPECT_EQ(readAll(list),
              ("1\r\n7\r\n" + wide + "\r\n" + tall + "\r\n" + text + "\r\n").toStdString());

    // Changing these before opening proves the values checked below come from the file and not
    // from what was left on screen.
    fss.cbloop()->setChecked(false);
    fss.tbr()->setValue(2);
    rows().clear();
    prompts.clear();
    open(list);
    // The open prompt's filter text differs from the save prompt's, so each handler is checked
    // with its own string.
    EXPECT_EQ(prompts.asked()[0].text, QStringLiteral("Tindral Slide Show (*vsl) (*.vsl)"));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(paths(), (QStringList{wide, tall, text}));
    EXPECT_EQ(column(4), (QStringList{"400 X 100", "100 X 400", ""}));
    EXPECT_TRUE(fss.cbloop()->isChecked());
    EXPECT_EQ(fss.tbr()->value(), 7);
    EXPECT_EQ(fss.l_td()->text(), QStringLiteral("Slide duration: 7 s"));
    EXPECT_FALSE(rows().isHidden());
}

// With no rows the save handler returns before prompting; with rows, an empty answer (a cancelled
// prompt) must leave no .vsl file in the folder.
TEST_F(SetupTest, SaveWithoutRowsAsksNothingAndCancelWritesNothing) {
    fss.XiButton3Click();
    EXPECT_TRUE(prompts.asked().empty());
    add({files.picture("a.jpg", {8, 8})});
    prompts.clear();
    prompts.answer({});
    fss.XiButton3Click();
    EXPECT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(QDir(files.dir()).entryList({"*.vsl"}), QStringList());
}

TEST_F(SetupTest, OpenReportsMissingFilesAndSkipsOtherKinds) {
    const QString picture = files.picture("a.jpg", {8, 8});
    const QString doc = files.file("letter.doc", "x");
    const QString gone = files.path("gone.png");
    // Each header checks how the first two lines are read. "1\r\n250\r\n" loops, and 250 ends as
    // 100 because the slider keeps values in its range. "1 \n-3\n" does not loop, since "1 " is
    // not taken as set, and -3 ends as 0. "yes\r4\r" does not loop, reads 4, and shows that a bare
    // CR ends a line.
    const struct {
        const char* header;
        bool loop;
        int duration;
    } headers[] = {{"1\r\n250\r\n", true, 100}, {"1 \n-3\n", false, 0}, {"yes\r4\r", false, 4}};
    // Every variant lists four paths after its two header lines, which gives the six lines the
    // play list keeps.
    for (const auto& h : headers) {
        const QString list = files.file(
            "list.vsl", QByteArray(h.header) + picture.toUtf8() + "\r\n" + gone.toUtf8() + "\r\n" +
                            doc.toUtf8() + "\r\n" + picture.toUtf8() + "\r\n");
        prompts.clear();
        open(list);
        // The missing picture and the .doc are dropped, while the picture listed twice gives two
        // rows: duplicates inside a list file are kept.
        EXPECT_EQ(paths(), (QStringList{picture, picture})) << h.header;
        ASSERT_EQ(messages().size(), 1u) << h.header;
        EXPECT_EQ(messages()[0].caption, QStringLiteral("Lumetra"));
        EXPECT_EQ(messages()[0].text, QStringLiteral("File does not exist ") + gone);
        EXPECT_EQ(messages()[0].icon, PromptIcon::Warning);
        EXPECT_EQ(fss.cbloop()->isChecked(), h.loop) << h.header;
        EXPECT_EQ(fss.tbr()->value(), h.duration) << h.header;
        EXPECT_EQ(fss.l_td()->text(), QStringLiteral("Slide duration: %1 s").arg(h.duration));
        // The list keeps the file's lines until it is built again.
        EXPECT_EQ(fss.state().playList.count(), 6);
        EXPECT_FALSE(rows().isHidden());
    }
    // Adding the listed picture again gives no third row.
    add({picture});
    // Adding still rejects a path already in the rows, even when the list file itself brought it
    // in twice.
    EXPECT_EQ(rows().topLevelItemCount(), 2);
}

// Each case opens a list over a stale row. A header alone gives an empty list with no message. A
// duration that is not a number, or a missing second line, reports the value and stops before any
// picture is added. A picture that fails to decode stays as a row, is named in the message and
// ends the reading, so later.jpg is never listed.
TEST_F(SetupTest, OpenOfHeaderOnlyAndOfBrokenFiles) {
    const QString picture = files.picture("a.png", {8, 8});
    const QString broken = files.file("broken.png", "this is text, not a picture");
    const QString later = files.picture("later.jpg", {8, 8});
    const struct {
        const char* name;
        QByteArray content;
        QStringList rows;
        const char* message;
        bool loop;
    } cases[] = {
        {"header only", "1\r\n9\r\n", {}, nullptr, true},
        {"no duration",
         "1\r\nabc\r\n" + picture.toUtf8() + "\r\n",
         {},
         "'abc' is not a valid integer value",
         true},
        {"no line 1", "1", {}, "'' is not a valid integer value", true},
        {"picture that does not decode",
         "0\r\n3\r\n" + picture.toUtf8() + "\n" + broken.toUtf8() + "\n" + later.toUtf8() + "\n",
         {picture, broken},
         "broken.png",
         false},
    };
    for (const auto& c : cases) {
        // The stale old.jpg row shows that opening replaces the rows instead of appending to them.
        add({files.picture("old.jpg", {4, 4})});
        prompts.clear();
        open(files.file("list.vsl", c.content));
        EXPECT_EQ(paths(), c.rows) << c.name;
        EXPECT_FALSE(rows().isHidden()) << c.name;
        EXPECT_EQ(fss.cbloop()->isChecked(), c.loop) << c.name;
        if (c.message) {
            ASSERT_EQ(messages().size(), 1u) << c.name;
            EXPECT_TRUE(messages()[0].text.contains(QString::fromLatin1(c.message)))
                << c.name << ": " << messages()[0].text.toStdString();
        } else {
            EXPECT_TRUE(messages().empty()) << c.name;
        }
    }
    // Left by the last case: the decodable picture has dimensions, while the broken one keeps an
    // empty cell.
    EXPECT_EQ(column(4), (QStringList{"8 X 8", ""}));

    prompts.clear();
    // A list file that does not exist gives one message and leaves both the rows and the play list
    // empty, with the tree still shown.
    open(files.path("missing.vsl"));
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(rows().topLevelItemCount(), 0);
    EXPECT_TRUE(fss.state().playList.isEmpty());
    EXPECT_FALSE(rows().isHidden());
}

// Adding skips .gif and .doc files and every folder, even one named like a picture. Paths
// differing from a listed one only in letter case count as duplicates.
TEST_F(SetupTest, AddingSkipsDuplicatesOtherKindsAndFolders) {
    const QString picture = files.picture("Photo.jpg", {8, 8});
    const QString folder = files.folder("holiday.d");
    const QString imageFolder = files.folder("album.jpg");
    add({picture, files.file("anim.gif", "GIF89a"), files.file("letter.doc", "x"), folder,
         imageFolder});
    // Uppercasing the whole path, then lowering just "PHOTO", gives the same file with the folder
    // part in capitals.
    add({picture.toUpper().replace(QStringLiteral("PHOTO"), QStringLiteral("photo"))});
    // "Photo.jpg" is nine characters, so left(size - 9) keeps the folder and only the file name
    // changes case.
    add({picture.left(picture.size() - 9) + QStringLiteral("PHOTO.JPG")});

    QMimeData mime;
    // A drop goes through the same checks as the add button: the listed picture and the folder are
    // skipped and only b.txt is added.
    mime.setUrls({QUrl::fromLocalFile(picture), QUrl::fromLocalFile(folder),
                  QUrl::fromLocalFile(files.file("b.txt", "b"))});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window's handler: the application delivers drops only inside a drag.
    static_cast<QObject&>(fss).event(&drop);
    EXPECT_TRUE(drop.isAccepted());

    // Two rows in total: the picture from the first add and b.txt from the drop.
    EXPECT_EQ(paths(), (QStringList{picture, files.path("b.txt")}));
    EXPECT_TRUE(messages().empty());
}

// The file holds only a JPEG start marker, so it cannot be decoded. It is still listed, without
// dimensions, but the failure ends the adding and good.jpg never gets a row.
TEST_F(SetupTest, AFailingPictureStopsTheRestOfTheAdding) {
    const QString broken = files.file("cut.jpg", QByteArray("\xFF\xD8\xFF\xE0", 4));
    const QString good = files.picture("good.jpg", {8, 8});
    add({broken, good});
    EXPECT_EQ(paths(), QStringList{broken});
    EXPECT_EQ(column(4), QStringList{""});
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("cut.jpg")));
}

// One sort direction is shared by all columns and flips on every click, whatever column is
// clicked, starting with descending: column 1 gives largest first, column 0 then ascending and
// descending, column 4 ascending as text, and column 1 descending again.
TEST_F(SetupTest, SortingFlipsTheOrderOnEveryClick) {
    const QString small = files.picture("b.png", {800, 600});
    const QString large = files.picture("a.bmp", {1024, 768});
    const QString text = files.file("c.txt", "c");
    add({small, large, text});
    const struct {
        int column;
        QStringList files;
    } clicks[] = {
        {1, {"a.bmp", "b.png", "c.txt"}}, // first click: largest first
        {0, {"a.bmp", "b.png", "c.txt"}}, // ascending
        {0, {"c.txt", "b.png", "a.bmp"}}, // descending
        {4, {"c.txt", "a.bmp", "b.png"}}, // ascending as text: empty, "1024 X 768", "800 X 600"
        {1, {"a.bmp", "b.png", "c.txt"}},
    };
    for (const auto& c : clicks) {
        // The handler takes only a column index, so these calls sort without any header click.
        fss.tabelaColumnClick(c.column);
        EXPECT_EQ(column(0), c.files) << c.column;
    }
}

// SB3Click moves the first selected row up, and moving up from the top wraps it to the bottom.
// sb4Click moves it down, and moving down from the bottom leaves the order as it was. The moved
// row stays selected, and with nothing selected neither handler changes anything.
TEST_F(SetupTest, MovingRows) {
    const QString one = files.file("1.txt", "1");
    const QString two = files.file("2.txt", "2");
    const QString three = files.file("3.txt", "3");
    const struct {
        std::initializer_list<int> selected;
        bool up;
        QStringList order;
        int selectedRow;
    } cases[] = {
        {{0}, true, {"2.txt", "3.txt", "1.txt"}, 2},  {{2}, false, {"1.txt", "2.txt", "3.txt"}, 2},
        {{1}, false, {"1.txt", "3.txt", "2.txt"}, 2}, {{1}, true, {"2.txt", "1.txt", "3.txt"}, 0},
        {{}, true, {"1.txt", "2.txt", "3.txt"}, -1},
    };
    for (const auto& c : cases) {
        // The rows are rebuilt for every case so each one starts from the order 1, 2, 3.
        rows().clear();
        add({one, two, three});
        select(c.selected);
        if (c.up)
            fss.SB3Click();
        else
            fss.sb4Click();
        EXPECT_EQ(column(0), c.order);
        if (c.selectedRow >= 0) {
            EXPECT_TRUE(rows().topLevelItem(c.selectedRow)->isSelected());
        }
    }
    // Only the first selected row moves; the other stays selected.
    rows().clear();
    add({one, two, three});
    select({1, 2});
    fss.SB3Click();
    EXPECT_EQ(column(0), (QStringList{"2.txt", "1.txt", "3.txt"}));
    EXPECT_EQ(rows().selectedItems().size(), 2);
}

// A picture is scaled so its longer side is 209 pixels, keeping its aspect ratio, and a small one
// is enlarged too: 400 x 100 gives 209 x 100*209/400 = 52.25, truncated to 52.
TEST_F(SetupTest, PreviewFitsPicturesAndShowsText) {
    const struct {
        const char* name;
        QSize size;
        QSize shown;
    } cases[] = {
        {"wide.jpg", {400, 100}, {209, 52}},
        {"tall.png", {100, 400}, {52, 209}},
        {"small.bmp", {50, 50}, {209, 209}},
    };
    for (const auto& c : cases) {
        rows().clear();
        add({files.picture(QString::fromLatin1(c.name), c.size)});
        select({0});
        fss.tabelaDblClick();
        EXPECT_EQ(fss.slika()->pixmap().size(), c.shown) << c.name;
        // Picture previews hide the text editor; a text file does the reverse, clearing the
        // picture and filling the editor.
        EXPECT_TRUE(fss.Editor()->isHidden());
    }
    add({files.file("t.txt", "Slide text")});
    select({1});
    fss.tabelaDblClick();
    EXPECT_TRUE(fss.slika()->pixmap().isNull());
    EXPECT_FALSE(fss.Editor()->isHidden());
    EXPECT_EQ(fss.Editor()->toPlainText(), QStringLiteral("Slide text"));

    // Deleting removes every selected row at once and clears the preview without asking.
    select({0, 1});
    fss.XiButton4Click();
    EXPECT_EQ(rows().topLevelItemCount(), 0);
    EXPECT_TRUE(fss.slika()->pixmap().isNull());
    EXPECT_TRUE(messages().empty());
}

// A camera photograph is listed with its upright size and previews from the picture in its EXIF
// block, turned upright.
TEST_F(SetupTest, CameraPhotoPreviewsFromItsEmbeddedPictureTurnedUpright) {
    // The picture is made 1200 x 600 with an EXIF turn, so the row lists it upright as 600 X 1200
    // and the preview is 600*209/1200 = 104.5, truncated to 104, by 209.
    add({files.cameraPhoto("camera.jpg", {1200, 600})});
    EXPECT_EQ(rows().topLevelItem(0)->text(SlideRow::Dimensions), QStringLiteral("600 X 1200"));
    select({0});
    fss.tabelaDblClick();
    const QImage shown = fss.slika()->pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(104, 209));
    // unlessClose returns an empty string when the colour is near enough, so a failure prints the
    // colour that differs.
    EXPECT_EQ(unlessClose(shown.pixelColor(52, 50), QColor(128, 0, 0)), "");
    EXPECT_EQ(unlessClose(shown.pixelColor(52, 160), QColor(0, 0, 128)), "");
    EXPECT_TRUE(messages().empty());
}

// Every click on the list refreshes the preview: one on a row shows its file, one on the empty
// part below the rows selects none and leaves the preview empty.
TEST_F(SetupTest, ClickOnTheEmptyPartOfTheListEmptiesThePreview) {
    // a.png previews at 209 x 209; b.png at 40 x 20 fits to 209 x 104.
    add({files.picture("a.png", {40, 40}), files.picture("b.png", {40, 20})});
    // The window must be shown for rows to get real geometry, so that visualItemRect and the mouse
    // clicks hit the right places.
    fss.show();
    QWidget* area = rows().viewport();
    const QRect second = rows().visualItemRect(rows().topLevelItem(1));
    // Forty pixels below the second row lies in the viewport but on no item; the two assertions
    // prove both before any click depends on it.
    const QPoint empty(second.center().x(), second.bottom() + 40);
    ASSERT_LT(empty.y(), area->height());
    ASSERT_EQ(rows().itemAt(empty), nullptr);
    struct Click {
        const char* name;
        QPoint at;
        QSize preview; // empty: no picture
    };
    const Click clicks[] = {
        {"second row", second.center(), {209, 104}},
        {"empty part", empty, {}},
        {"first row", rows().visualItemRect(rows().topLevelItem(0)).center(), {209, 209}},
        {"empty part again", empty, {}},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(area, Qt::LeftButton, {}, c.at);
        // Lets the handlers run that the click set off, before selection and preview are checked.
        QApplication::processEvents();
        EXPECT_EQ(rows().selectedItems().size(), c.preview.isEmpty() ? 0 : 1);
        // A null pixmap reports size 0 x 0, which is what an emptied preview is compared with.
        EXPECT_EQ(fss.slika()->pixmap().size(), c.preview.isEmpty() ? QSize(0, 0) : c.preview);
    }
    EXPECT_TRUE(messages().empty());
}

// BitBtn1Click runs the whole preview before it returns and keeps handling events meanwhile, so
// timers started beforehand can change the slider, press Stop or close the window during the run.
TEST_F(SetupTest, TimedPreviewEndsStopsAndLoops) {
    fss.BitBtn1Click(); // an empty list ends at once

    const QString a = files.picture("a.png", {400, 100});
    const QString broken = files.file("broken.jpg", "no picture");
    const QString b = files.picture("b.png", {100, 400});
    add({a});
    // Inserted straight into the tree, so this unreadable file gets past the checks that add makes
    // and reaches the player.
    rows().addTopLevelItem(new QTreeWidgetItem(QStringList{"broken.jpg", "10", "", files.dir()}));
    add({b});
    // A zero duration means no wait between slides, so the run without Loop finishes at once.
    fss.tbr()->setValue(0);
    fss.BitBtn1Click();
    // The broken slide is skipped without a message; the last slide stays.
    EXPECT_EQ(fss.slika()->pixmap().size(), QSize(52, 209));
    EXPECT_TRUE(messages().empty());

    // With Loop and no wait it runs until Stop; the slider is read during the wait.
    fss.cbloop()->setChecked(true);
    // With no wait and Loop on, the run would never end by itself. The slider is raised at 200 ms
    // to show it is read during the run, and Stop is pressed at 400 ms.
    QTimer::singleShot(200, &fss, [this] { fss.tbr()->setValue(100); });
    QTimer::singleShot(400, &fss, [this] { fss.BitBtn3Click(); });
    fss.BitBtn1Click();
    EXPECT_TRUE(fss.state().stopRequest);

    // Close ends it and puts the player on the first slide.
    fss.state().slideIndex = 4;
    fss.show();
    QTimer::singleShot(100, &fss, [this] { fss.BitBtn2Click(); });
    fss.BitBtn1Click();
    EXPECT_EQ(fss.state().slideIndex, 2);
    EXPECT_FALSE(fss.isVisible());
}

} // namespace
} // namespace orvella::test
