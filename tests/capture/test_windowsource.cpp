// The application-window and clipboard sources without a window system: geometry rules, the
// capture-mode dialog, the chooser's filter and the handlers' protocol.
#include "mainformfixture.h"

#include "../imaging/testpictures.h"
#include "capture/choicedialog.h"
#include "capture/livepreview.h"
#include "capture/previewsize.h"
#include "capture/windowchooser.h"
#include "capture/windowsource.h"

#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>

namespace orvella::test {
namespace {

// The live preview redraws only where the frame changed, and what it shows is what drawing the
// whole frame again shows; a frame of another size is drawn whole.
TEST(LivePreview, PartsRedrawnMatchAWholeRedraw) {
    // The box is 407x264 and the frame 1280x720, so the preview fills the width: 407 * 720 / 1280
    // = 228.9, kept as 228 rows.
    const QSize box(407, 264);
    const QImage frame = patternPicture({1280, 720});
    LivePreview preview;
    preview.update(frame, {}, box);
    ASSERT_EQ(preview.picture().size(), QSize(407, 228));
    const QImage first = preview.picture();

    QImage next = frame.copy();
    // Two changes: a 40x20 patch in the middle and the frame's whole last row, so the redrawn part
    // touches both the middle and the bottom edge of the preview.
    const QRegion changed = QRegion(600, 300, 40, 20) + QRegion(0, 719, 1280, 1);
    // 255 - r never equals r, so every pixel in the region really changes and the preview cannot
    // skip any of it.
    for (const QRect& r : changed)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                next.setPixel(x, y, qRgb(255 - qRed(next.pixel(x, y)), 0, 255));
    preview.update(next, changed, box);
    // Compares the current picture against the one taken before the update, giving the rows
    // actually redrawn.
    const QRegion redrawn = preview.changedSince(first);
    EXPECT_FALSE(redrawn.isEmpty());
    int redrawnRows = 0;
    for (const QRect& r : redrawn)
        redrawnRows += r.height();
    // The 20 changed rows shrink by 228/720 to about 7 preview rows, plus the last row; a whole
    // redraw would give all 228, so under a quarter shows the partial path.
    EXPECT_LT(redrawnRows, 228 / 4) << "only the changed part is redrawn";

    // A fresh preview drawn once from the changed frame is the reference the partial redraw must
    // match pixel for pixel.
    LivePreview whole;
    whole.update(next, {}, box);
    EXPECT_EQ(preview.picture(), whole.picture());
    EXPECT_NE(first, preview.picture()) << "the picture handed out earlier keeps what it showed";

    // 640x720 is taller than wide, so the height rules: 264 * 640 / 720 = 234.7, kept as 234; with
    // the size changed, all of it counts as redrawn.
    preview.update(next.copy(0, 0, 640, 720), {}, box);
    EXPECT_EQ(preview.picture().size(), QSize(234, 264)) << "another size is drawn whole";
    EXPECT_EQ(preview.changedSince(first), QRegion(preview.picture().rect()));
}

// Thumbnails fit a 120x120 square centred on (185, 80); 300x150 gives 120x60 at (125, 50), and an
// empty frame gives an empty rectangle at that centre.
TEST(PreviewGeometry, ThumbnailsAndPreviews) {
    const struct {
        QSize frame;
        QRect thumbnail;
    } thumbnails[] = {
        {{300, 150}, {125, 50, 120, 60}},  {{150, 300}, {155, 20, 60, 120}},
        {{200, 200}, {125, 20, 120, 120}}, {{1921, 1080}, {125, 47, 120, 67}},
        {{0, 0}, {185, 80, 0, 0}},         {{0, 500}, {185, 80, 0, 0}},
    };
    // 1921x1080 scales to 120 x 67.46, kept as 67 rows, placed at y = 80 - 33 = 47.
    for (const auto& t : thumbnails)
        EXPECT_EQ(thumbnailRect(t.frame), t.thumbnail)
            << t.frame.width() << "x" << t.frame.height();

    // Previews take the box's width when the frame is wider than tall and its height otherwise,
    // even when the other side overflows: 800x600 gives 407x305.
    const QSize box(407, 264);
    const struct {
        QSize frame;
        QSize preview;
    } previews[] = {
        {{800, 600}, {407, 305}}, {{600, 800}, {198, 264}}, {{500, 500}, {264, 264}},
        {{1000, 1}, {407, 0}},    {{0, 10}, {0, 0}},        {{10, 0}, {0, 0}},
    };
    // 1000x1 gives 407 * 1 / 1000 = 0 rows, and a zero side in the frame gives 0x0.
    for (const auto& p : previews)
        EXPECT_EQ(previewSize(p.frame, box), p.preview)
            << p.frame.width() << "x" << p.frame.height();

    // A frame too flat for a preview gives none instead of a broken image.
    EXPECT_TRUE(scaledPreview(QImage(1000, 1, QImage::Format_RGB32), box).isNull());
    EXPECT_EQ(scaledPreview(QImage(800, 600, QImage::Format_RGB32), box).size(), QSize(407, 305));
}

TEST(WindowChooserFilter, OffersApplicationWindowsOfTwentyPixelsAndMore) {
    // Builds a window with only a title and the desktop-or-panel flag set, the two things the
    // filter reads besides the size.
    const auto window = [](const char* title, bool desktopOrPanel = false) {
        TopLevelWindow w;
        w.title = QString::fromUtf8(title);
        w.desktopOrPanel = desktopOrPanel;
        return w;
    };
    const struct {
        TopLevelWindow window;
        QSize size;
        bool offered;
    } cases[] = {
        {window("Editor"), {300, 150}, true},
        {window("Editor"), {20, 20}, true},
        {window("Editor"), {300, 19}, false},
        {window("Editor"), {19, 300}, false},
        {window("Editor"), {1, 1}, false},
        {window(""), {100, 100}, true},
        {window("Orvella"), {433, 278}, false},
        {window("Orvella - Display"), {1280, 720}, false},
        {window("Orvella - Options"), {400, 300}, true},
        {window("Desktop", true), {3200, 1080}, false},
    };
    // Both sides must reach 20 pixels; an empty title still counts, while desktops, panels and the
    // program's control and display windows are left out and its options window is not.
    for (const auto& c : cases)
        EXPECT_EQ(WindowChooser::offered(c.window, c.size), c.offered)
            << c.window.title.toStdString() << " " << c.size.width() << "x" << c.size.height();
}

TEST(ChoiceDialog, TextsGeometryAndAnswers) {
    ChoiceDialog dialog(QStringLiteral("\rChoose"), PromptIcon::Information,
                        QStringLiteral("Orvella - Capture window"),
                        {QStringLiteral("Single Window"), QStringLiteral("Single Window Area")});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Orvella - Capture window"));
    // 300 wide with two 120-pixel buttons at 22 and 158 leaves a 22-pixel margin on each side and
    // 16 pixels between them.
    EXPECT_EQ(dialog.width(), 300);
    EXPECT_EQ(dialog.yesButton()->text(), QStringLiteral("Single Window"));
    EXPECT_EQ(dialog.noButton()->text(), QStringLiteral("Single Window Area"));
    EXPECT_EQ(dialog.yesButton()->geometry().left(), 22);
    EXPECT_EQ(dialog.noButton()->geometry().left(), 158);
    EXPECT_EQ(dialog.yesButton()->width(), 120);
    EXPECT_EQ(dialog.noButton()->width(), 120);
    EXPECT_TRUE(dialog.yesButton()->isDefault());

    const struct {
        const char* how;
        std::function<void(ChoiceDialog&)> act;
        int result;
    } answers[] = {
        {"first button", [](ChoiceDialog& d) { d.yesButton()->click(); }, ChoiceDialog::Yes},
        {"second button", [](ChoiceDialog& d) { d.noButton()->click(); }, ChoiceDialog::No},
        {"Esc",
         [](ChoiceDialog& d) {
             // Esc counts as the second button, not as Cancel; only closing the window gives
             // Cancel.
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&d, &esc);
         },
         ChoiceDialog::No},
        {"closed", [](ChoiceDialog& d) { d.close(); }, ChoiceDialog::Cancel},
    };
    for (const auto& a : answers) {
        // No captions are given, so the checks below see the buttons' default texts.
        ChoiceDialog d(QString(), PromptIcon::Information, QString(), {});
        // The zero-delay timer runs the action inside exec()'s own event loop; called before
        // exec() it would act on a dialog not yet shown and exec() would wait forever.
        QTimer::singleShot(0, &d, [&] { a.act(d); });
        EXPECT_EQ(d.exec(), a.result) << a.how;
        // Buttons without a caption of their own keep Yes and No.
        EXPECT_EQ(d.yesButton()->text(), QStringLiteral("Yes"));
    }
}

using SingleApplication = MainFormTest;

TEST_F(SingleApplication, AsksForTheModeAndBuildsAnEmptyChooser) {
    const struct {
        int answer;
        WindowCaptureMode mode;
    } cases[] = {
        {ChoiceDialog::Yes, WindowCaptureMode::Self},
        {ChoiceDialog::No, WindowCaptureMode::Area},
        {ChoiceDialog::Cancel, WindowCaptureMode::Area},
    };
    // Cancel leaves the mode at Area, the same as the second button, yet the source is still
    // switched to the window source.
    for (const auto& c : cases) {
        main().cbx1()->setChecked(true);
        prompts.clear();
        prompts.answer({true, false, c.answer});
        main().SpeedButton6Click();
        ASSERT_EQ(prompts.asked().size(), 1u);
        EXPECT_EQ(prompts.asked()[0].caption, QStringLiteral("Orvella - Capture window"));
        EXPECT_EQ(main().windowSource().mode(), c.mode);
        EXPECT_EQ(main().sourceMode(), SourceMode::Window);
        EXPECT_EQ(main().windowSource().selectedWindow(), 0u);
        // Choosing this source clears automatic sending and leaves its timer stopped until a
        // window is chosen.
        EXPECT_FALSE(main().cbx1()->isChecked());
        EXPECT_FALSE(main().windowSource().timer().isActive());
        EXPECT_TRUE(main().Panel2()->isVisible());
        EXPECT_FALSE(main().xpanel1()->isVisible());
        QScrollArea* box = main().windowChooser().box();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parentWidget(), main().Panel2());
        EXPECT_EQ(box->geometry(), main().Panel2()->rect());
        EXPECT_EQ(box->palette().color(QPalette::Window), QColor(0, 0, 128));
        EXPECT_EQ(box->widget()->palette().color(QPalette::Window), QColor(0, 0, 128));
        // Without a window system the chooser lists no windows, but its navy scroll box still
        // fills Panel2.
        EXPECT_EQ(main().windowChooser().rowCount(), 0);
    }
}

TEST_F(SingleApplication, ATickWithoutAWindowSendsAnEmptyFrame) {
    prompts.answer({true, false, ChoiceDialog::Yes});
    main().SpeedButton6Click();
    // Turning automatic sending on starts the timer, though no window has been chosen yet.
    main().cbx1()->setChecked(true);
    main().windowSource().tick();
    // With no window chosen a tick clears the shared frame and the display rather than keeping an
    // old picture.
    EXPECT_TRUE(app.sharedFrame().frame().isNull());
    EXPECT_TRUE(image().bitmap().isNull());
    EXPECT_TRUE(main().windowSource().timer().isActive());
    main().sbSTOPClick();
    EXPECT_FALSE(main().windowSource().timer().isActive());
}

TEST_F(SingleApplication, AStopWhileTheTickLetsEventsRunEndsIt) {
    prompts.answer({true, false, ChoiceDialog::Yes});
    main().SpeedButton6Click();
    // The tick lets events run, so the queued Stop fires inside it; the tick must not restart the
    // timer afterwards.
    QTimer::singleShot(0, &main(), [&] { main().sbSTOPClick(); });
    main().windowSource().tick();
    EXPECT_FALSE(main().windowSource().timer().isActive());

    prompts.answer({true, false, ChoiceDialog::Yes});
    main().SpeedButton6Click();
    // Switching to the clipboard source during the tick must end the window timer the same way a
    // Stop does.
    QTimer::singleShot(0, &main(), [&] { main().SpeedButton2Click(); });
    main().windowSource().tick();
    EXPECT_FALSE(main().windowSource().timer().isActive());
}

using ClipboardSourceTest = MainFormTest;

QImage picture(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST_F(ClipboardSourceTest, BlackPlaceholderThenEachPictureWithItsPreview) {
    main().SpeedButton2Click();
    EXPECT_EQ(main().sourceMode(), SourceMode::Clipboard);
    EXPECT_TRUE(main().clipboardSource().watching());
    EXPECT_TRUE(main().xpanel1()->isVisible());
    // Before any picture arrives the clipboard source offers a 320x320 black placeholder.
    EXPECT_EQ(app.sharedFrame().frame().size(), QSize(320, 320));
    EXPECT_EQ(app.sharedFrame().frame().pixelColor(160, 160), QColor(Qt::black));
    main().cbx1()->setChecked(true);
    EXPECT_EQ(image().bitmap().size(), QSize(320, 320));
    EXPECT_EQ(image().bitmap().pixelColor(10, 10), QColor(Qt::black));

    const struct {
        QSize size;
        QSize preview;
    } cases[] = {{{800, 600}, {407, 305}}, {{600, 800}, {198, 264}}, {{500, 500}, {264, 264}}};
    // The expected preview sizes follow the same box rule as previewSize.
    for (const auto& c : cases) {
        QGuiApplication::clipboard()->setImage(picture(c.size, QColor(10, 200, 30)));
        // Gives the clipboard's change a turn of the event loop to reach the source before the
        // checks.
        QApplication::processEvents();
        EXPECT_EQ(app.sharedFrame().frame().size(), c.size);
        EXPECT_EQ(image().bitmap().size(), c.size);
        EXPECT_EQ(image().bitmap().pixelColor(5, 5), QColor(10, 200, 30));
        EXPECT_EQ(main().slika()->bitmap().size(), c.preview);
    }

    // Text leaves the picture.
    QGuiApplication::clipboard()->setText(QStringLiteral("words"));
    QApplication::processEvents();
    // Text carries no picture, so the last picture, 500x500, stays.
    EXPECT_EQ(app.sharedFrame().frame().size(), QSize(500, 500));

    // Without automatic sending the display keeps its picture; collapsed, the preview too.
    main().cbx1()->setChecked(false);
    // The shared frame still takes the new 64x48 picture, but with sending off the display keeps
    // 500x500 and the collapsed preview keeps 264x264.
    main().sb10Click();
    QGuiApplication::clipboard()->setImage(picture({64, 48}, QColor(200, 10, 10)));
    QApplication::processEvents();
    EXPECT_EQ(app.sharedFrame().frame().size(), QSize(64, 48));
    EXPECT_EQ(image().bitmap().size(), QSize(500, 500));
    EXPECT_EQ(main().slika()->bitmap().size(), QSize(264, 264));
}

TEST_F(ClipboardSourceTest, ChangesWhileAnotherSourceIsChosenAreIgnored) {
    main().SpeedButton2Click();
    // Choosing another source leaves the clipboard source in place, so both the clipboard signal
    // and a direct call below must be ignored.
    main().SpeedButton3Click();
    const QImage before = app.sharedFrame().frame();
    QGuiApplication::clipboard()->setImage(picture({64, 48}, QColor(200, 10, 10)));
    QApplication::processEvents();
    main().clipboardSource().clipboardChanged();
    EXPECT_EQ(app.sharedFrame().frame(), before);
}

} // namespace
} // namespace orvella::test
