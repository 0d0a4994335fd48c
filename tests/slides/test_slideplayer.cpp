/*
 * Drives the whole application through its button and timer handlers to test the slide player:
 * stepping, timed and looped shows, camera orientation, text slides, empty lists, broken pictures
 * and slides decoded ahead on a worker thread. The fixture shows the main form and answers prompts
 * from a ScriptedPrompts queue, which also records what was asked. Tests judge what is shown by
 * the colour at the middle of the display's and the preview's bitmaps. Handlers are called
 * directly, so the tests decide when queued events run.
 */
#include "app/application.h"
#include "app/mainunit.h"
#include "badimages.h"
#include "display/imageview.h"
#include "display/umonitor.h"
#include "displayviews.h"
#include "platform/platform.h"
#include "scriptedprompts.h"
#include "slidefixtures.h"
#include "slides/slidepanel.h"
#include "slides/slideplayer.h"
#include "slides/uss.h"

#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <utility>
#include <vector>

namespace orvella::test {
namespace {

// The colour in the middle of a bitmap; black for an empty one.
QColor middle(const QImage& image) {
    // Because an empty bitmap reads as black, "black" in the tests below covers a slide with no
    // picture as well as a black picture.
    if (image.isNull())
        return Qt::black;
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Members are built in declaration order, so files, prompts and platform exist before app takes
// references to them, and app is destroyed before them.
class PlayerTest : public ::testing::Test {
protected:
    PlayerTest() : platform(createPlatform()), app(*platform, prompts) {
        main().show();
        // Lets the newly shown main form handle its pending show and layout events before a test
        // body measures or clicks anything.
        QApplication::processEvents();
        // These cases follow each slide decoded at the moment it is reached; DecodeAheadTest
        // below runs the same steps with the slides decoded ahead.
        player().setDecodeAhead(false);
    }

    TMainForm& main() { return app.mainForm(); }
    Tfss& setup() { return app.slideSetup(); }
    SlidePlayer& player() { return main().slidePanel().player(); }
    QColor onDisplay() { return middle(pictureView(app.monitor())->bitmap()); }
    QColor inPreview() { return middle(main().slidePanel().preview()->bitmap()); }
    // Adds the paths in the given order, so three pictures take slide indexes 2, 3 and 4, as the
    // tests expect.
    void list(const QStringList& paths) {
        for (const QString& path : paths)
            setup().AddSlideFile(path, Tfss::AddMode::Adding);
    }
    // Three pictures in three colours, the source chosen.
    void threeColours() {
        list({files.picture("1.png", {64, 48}, Qt::red),
              files.picture("2.bmp", {64, 48}, Qt::green),
              files.picture("3.png", {64, 48}, Qt::blue)});
        // Switches the main form to the Images source, which shows the player panel.
        main().SpeedButton3Click();
    }
    std::vector<ScriptedPrompts::Asked> messages() const {
        return prompts.askedOfKind(QStringLiteral("message"));
    }

    SlideFiles files;
    ScriptedPrompts prompts;
    std::unique_ptr<Platform> platform;
    Application app;
};

// With nothing listed, Images shows the player panel with loop on, 4 seconds and slide index 2,
// and starts no timer. Each button must have its hint and an icon and must lie further right than
// the one before it in the table. Show must be exactly twice as wide as Next.
TEST_F(PlayerTest, ImagesShowsThePanelAndLoadsNothing) {
    main().SpeedButton3Click();
    EXPECT_EQ(main().sourceMode(), SourceMode::Images);
    EXPECT_TRUE(main().xPanel3()->isVisible());
    EXPECT_FALSE(main().cbx1()->isChecked());
    EXPECT_TRUE(main().slidePanel().loop()->isChecked());
    EXPECT_EQ(main().slidePanel().duration()->value(), 4);
    EXPECT_EQ(main().slidePanel().previewFrame()->size(), QSize(283, 197));
    EXPECT_EQ(player().slideIndex(), 2);
    EXPECT_FALSE(main().slidePanel().stepTimer().isActive());
    const struct {
        const char* name;
        const char* hint;
    } buttons[] = {
        {"SpeedButtonFirstOne", "First Image"},
        {"SpeedButton10", "Previous"},
        {"SpeedButtonPlayForward", "Show"},
        {"SpeedButton11", "Next"},
        {"SpeedButtonLastOne", "Last Image"},
        {"SpeedButtonPause", "Stop"},
        {"sbadslide", "Set Up"},
    };
    int left = -1;
    for (const auto& b : buttons) {
        auto* button = main().xPanel3()->findChild<QToolButton*>(QString::fromLatin1(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(b.hint));
        EXPECT_FALSE(button->icon().isNull()) << b.name;
        EXPECT_GT(button->x(), left) << b.name;
        left = button->x();
    }
    EXPECT_EQ(main().xPanel3()->findChild<QToolButton*>("SpeedButtonPlayForward")->width(),
              2 * main().xPanel3()->findChild<QToolButton*>("SpeedButton11")->width());
}

// The step timer's interval is the duration in milliseconds, 4 s giving 4000, and it follows a
// change of the duration while running. With loop on, six ticks go red, green, blue and round
// again, so the index is 2 + tick % 3. The shared frame takes the slide's size and 32-bit RGB
// format, and no prompt appears.
TEST_F(PlayerTest, LoopedShowStepsThroughTheSlidesOnEveryTick) {
    threeColours();
    player().SpeedButtonPlayForwardClick();
    EXPECT_TRUE(main().cbx1()->isChecked());
    EXPECT_TRUE(main().slidePanel().stepTimer().isActive());
    EXPECT_EQ(main().slidePanel().stepTimer().interval(), 4000);
    EXPECT_EQ(app.sharedFrame().frame().size(), QSize(64, 48));
    EXPECT_EQ(app.sharedFrame().frame().format(), QImage::Format_RGB32);
    const QColor expected[] = {Qt::red, Qt::green, Qt::blue, Qt::red, Qt::green, Qt::blue};
    for (int tick = 0; tick < 6; ++tick) {
        if (tick > 0)
            player().TimerStepTimer();
        EXPECT_EQ(onDisplay(), expected[tick]) << tick;
        EXPECT_EQ(inPreview(), expected[tick]) << tick;
        EXPECT_EQ(player().slideIndex(), 2 + tick % 3) << tick;
    }
    main().slidePanel().duration()->setValue(10);
    EXPECT_EQ(main().slidePanel().stepTimer().interval(), 10000);
    EXPECT_TRUE(main().slidePanel().stepTimer().isActive());
    EXPECT_TRUE(prompts.asked().empty());
}

// Without loop, two ticks reach blue at index 4 while the timer still runs; the third tick stops
// it and the index stays 4. Show pressed again starts from blue, and its first tick stops again.
TEST_F(PlayerTest, WithoutLoopTheTimerStopsOneTickAfterTheLastSlide) {
    threeColours();
    main().slidePanel().loop()->setChecked(false);
    player().SpeedButtonPlayForwardClick();
    player().TimerStepTimer();
    player().TimerStepTimer();
    EXPECT_EQ(onDisplay(), QColor(Qt::blue));
    EXPECT_TRUE(main().slidePanel().stepTimer().isActive());
    player().TimerStepTimer();
    EXPECT_FALSE(main().slidePanel().stepTimer().isActive());
    EXPECT_EQ(player().slideIndex(), 4);
    EXPECT_EQ(onDisplay(), QColor(Qt::blue));

    // Show continues from the current slide.
    player().SpeedButtonPlayForwardClick();
    EXPECT_EQ(onDisplay(), QColor(Qt::blue));
    player().TimerStepTimer();
    EXPECT_FALSE(main().slidePanel().stepTimer().isActive());
}

// Each row starts a show first, so the table checks that every stepping button also stops the
// timer and sets the setup state's stopRequest. Previous at index 2 and Next at index 4 leave the
// index unchanged.
TEST_F(PlayerTest, SteppingButtons) {
    threeColours();
    const struct {
        void (SlidePlayer::*button)();
        int index;
        QColor shown;
    } steps[] = {
        {&SlidePlayer::SpeedButton10Click, 2, Qt::red}, // Previous at the start keeps it
        {&SlidePlayer::SpeedButton11Click, 3, Qt::green},
        {&SlidePlayer::SpeedButtonLastOneClick, 4, Qt::blue},
        {&SlidePlayer::SpeedButton11Click, 4, Qt::blue}, // Next at the end keeps it
        {&SlidePlayer::SpeedButton10Click, 3, Qt::green},
        {&SlidePlayer::SpeedButtonFirstOneClick, 2, Qt::red},
    };
    for (const auto& s : steps) {
        player().SpeedButtonPlayForwardClick();
        (player().*s.button)();
        EXPECT_FALSE(main().slidePanel().stepTimer().isActive());
        EXPECT_EQ(player().slideIndex(), s.index);
        EXPECT_EQ(onDisplay(), s.shown) << s.index;
        EXPECT_TRUE(setup().state().stopRequest);
    }
    // A list that became shorter: the index goes back to the first slide.
    player().SpeedButtonLastOneClick();
    // Once the list shrinks to one slide, the old index 4 is out of range, and Show starts again
    // from index 2.
    setup().tabela()->clear();
    list({files.picture("4.png", {8, 8}, Qt::yellow)});
    player().SpeedButtonPlayForwardClick();
    EXPECT_EQ(player().slideIndex(), 2);
    EXPECT_EQ(onDisplay(), QColor(Qt::yellow));
    EXPECT_TRUE(prompts.asked().empty());
}

// A camera photograph goes to the display upright, and the slide preview shows the picture from
// its EXIF block, upright too.
TEST_F(PlayerTest, CameraPhotosAreShownUpright) {
    // Stored at 1200 by 600 and turned a quarter, the frame becomes 600 by 1200. Point (300, 300)
    // then lies in the red top half and (300, 900) in the blue bottom half. The preview takes the
    // 600 by 300 EXIF picture turned to 300 by 600, not the decoded photo. unlessClose allows for
    // JPEG rounding.
    list({files.cameraPhoto("camera.jpg", {1200, 600})});
    main().SpeedButton3Click();
    player().SpeedButtonPlayForwardClick();
    const QImage frame = app.sharedFrame().frame();
    ASSERT_EQ(frame.size(), QSize(600, 1200));
    EXPECT_EQ(unlessClose(frame.pixelColor(300, 300), QColor(Qt::red)), "");
    EXPECT_EQ(unlessClose(frame.pixelColor(300, 900), QColor(Qt::blue)), "");
    const QImage preview = main().slidePanel().preview()->bitmap();
    ASSERT_EQ(preview.size(), QSize(300, 600));
    EXPECT_EQ(unlessClose(preview.pixelColor(150, 150), QColor(128, 0, 0)), "");
    EXPECT_EQ(unlessClose(preview.pixelColor(150, 450), QColor(0, 0, 128)), "");
}

// A slide's frame keeps the decoded picture's colours, its transparency dropped, and the files
// saved from it are the ones a 24-bit frame of those colours gives, byte for byte, in every
// format.
TEST_F(PlayerTest, FilesSavedFromASlideHoldItsColours) {
    // The alpha varies from pixel to pixel, so any blending against a background would change the
    // frame's colours and fail the exact comparison below.
    QImage translucent(40, 30, QImage::Format_ARGB32);
    for (int y = 0; y < translucent.height(); ++y)
        for (int x = 0; x < translucent.width(); ++x)
            translucent.setPixel(x, y, qRgba(x * 6, y * 8, 200 - x, (x * 13 + y * 7) % 256));
    const QString png = files.path(QStringLiteral("translucent.png"));
    ASSERT_TRUE(saveImageFile(translucent, png, ImageFormat::Png).ok());
    list({png, files.cameraPhoto("camera.jpg", {64, 32})});
    main().SpeedButton3Click();
    player().SpeedButtonPlayForwardClick();
    // The loop depends on the show starting at the PNG; the Next at the end of each pass moves to
    // the photo for the second pass.
    for (const QString& slide : {png, files.path(QStringLiteral("camera.jpg"))}) {
        SCOPED_TRACE(slide.toStdString());
        const QImage frame = app.sharedFrame().frame();
        const Result<QImage> decoded = decodeImageFile(slide);
        ASSERT_TRUE(decoded.ok());
        // Builds a 24-bit copy of the decoded colours without alpha; every frame pixel must equal
        // it exactly.
        QImage colours(decoded.value().size(), QImage::Format_RGB888);
        for (int y = 0; y < colours.height(); ++y)
            for (int x = 0; x < colours.width(); ++x) {
                const QRgb p = decoded.value().pixel(x, y);
                colours.setPixel(x, y, qRgb(qRed(p), qGreen(p), qBlue(p)));
                ASSERT_EQ(frame.pixel(x, y), qRgb(qRed(p), qGreen(p), qBlue(p))) << x << "," << y;
            }
        for (const ImageFormat format : {ImageFormat::Bmp, ImageFormat::Jpeg, ImageFormat::Png}) {
            // Both names are reused for every format, so each save overwrites the one before.
            const QString fromFrame = files.path(QStringLiteral("frame"));
            const QString fromColours = files.path(QStringLiteral("colours"));
            ASSERT_TRUE(saveImageFile(frame, fromFrame, format).ok());
            ASSERT_TRUE(saveImageFile(colours, fromColours, format).ok());
            EXPECT_EQ(readAll(fromFrame), readAll(fromColours)) << int(format);
        }
        player().SpeedButton11Click();
    }
    EXPECT_TRUE(prompts.asked().empty());
}

// In a timed show, a text slide leaves the previous picture on the display, moves the text view
// red into the preview frame and hides the picture preview. The next picture moves the view back
// to p9. Reached by a button instead, the text slide clears the display to black.
TEST_F(PlayerTest, TextSlideKeepsThePictureDuringATimedShowOnly) {
    list({files.picture("1.png", {64, 48}, Qt::red), files.file("words.txt", "Between"),
          files.picture("3.png", {64, 48}, Qt::blue)});
    main().SpeedButton3Click();
    player().SpeedButtonPlayForwardClick();
    player().TimerStepTimer();
    EXPECT_EQ(onDisplay(), QColor(Qt::red));
    EXPECT_EQ(main().red()->parentWidget(), main().slidePanel().previewFrame());
    EXPECT_EQ(main().red()->toPlainText(), QStringLiteral("Between"));
    EXPECT_TRUE(main().slidePanel().preview()->isHidden());
    player().TimerStepTimer();
    EXPECT_EQ(onDisplay(), QColor(Qt::blue));
    EXPECT_EQ(inPreview(), QColor(Qt::blue));
    EXPECT_EQ(main().red()->parentWidget(), main().p9());
    EXPECT_FALSE(main().slidePanel().preview()->isHidden());

    player().SpeedButtonFirstOneClick();
    player().SpeedButton11Click();
    EXPECT_EQ(onDisplay(), QColor(Qt::black));
    EXPECT_EQ(main().red()->parentWidget(), main().slidePanel().previewFrame());
    // The Text source takes its view back.
    main().sbtextClick();
    EXPECT_EQ(main().red()->parentWidget(), main().p9());
}

// Wherever the text preview goes back to its own page, it lies above the bar with "Edit", which
// stays in view and takes the clicks.
TEST_F(PlayerTest, TextPreviewComesBackAboveTheEditBar) {
    list({files.picture("1.png", {64, 48}, Qt::red),
          files.file("words.txt", QByteArray("A long text\n").repeated(40))});
    main().SpeedButton3Click();
    enum Step { Text, ImageSlide, TextSlide };
    // Each case is a click sequence ending with the Text source. The text slide is the last slide,
    // so Last reaches it and First reaches the picture.
    const std::pair<const char*, std::vector<Step>> cases[] = {
        {"Text", {Text}},
        {"image slide, Text", {ImageSlide, Text}},
        {"text slide, Text", {TextSlide, Text}},
        {"text slide, image slide, Text", {TextSlide, ImageSlide, Text}},
    };
    QWidget* p9 = main().p9();
    QWidget* bar = p9->findChild<QWidget*>(QStringLiteral("Panel8"));
    auto* edit = bar->findChild<QToolButton*>(QStringLiteral("SpeedButton5"));
    for (const auto& [name, steps] : cases) {
        SCOPED_TRACE(name);
        for (const Step step : steps) {
            if (step == Text)
                main().sbtextClick();
            else if (step == ImageSlide)
                player().SpeedButtonFirstOneClick();
            else
                player().SpeedButtonLastOneClick();
        }
        QTextEdit* red = main().red();
        ASSERT_EQ(red->parentWidget(), p9);
        // The view must fill p9 inside a one-pixel border, down to just above the bar, and the
        // Edit button must be the topmost widget at its centre, so clicks reach it.
        EXPECT_EQ(red->geometry(), QRect(1, 1, p9->width() - 2, bar->y() - 1));
        EXPECT_FALSE(red->geometry().intersects(bar->geometry()));
        EXPECT_EQ(p9->childAt(edit->mapTo(p9, edit->rect().center())), edit);
    }
}

// Choosing the Text source leaves the timer running; the next tick stops it without moving on from
// index 2.
TEST_F(PlayerTest, TextSourceStopsTheShowAtTheNextTick) {
    threeColours();
    player().SpeedButtonPlayForwardClick();
    main().sbtextClick();
    EXPECT_TRUE(main().slidePanel().stepTimer().isActive());
    player().TimerStepTimer();
    EXPECT_FALSE(main().slidePanel().stepTimer().isActive());
    EXPECT_EQ(player().slideIndex(), 2);
}

// Queued answers are used in order: yes to the question, then the chosen play list in the open
// dialog. The recorded prompts must be exactly a beep, the warning question and the open dialog.
// The play list's last line has no CR LF, and the loaded show starts running at its first slide.
TEST_F(PlayerTest, ShowWithAnEmptyListOffersToOpenOne) {
    const QString a = files.picture("a.png", {16, 16}, Qt::green);
    const QString b = files.picture("b.png", {16, 16}, Qt::blue);
    const QString show = files.file("show.vsl", "0\r\n4\r\n" + a.toUtf8() + "\r\n" + b.toUtf8());
    main().SpeedButton3Click();
    prompts.answer(ScriptedPrompts::Answer(true));
    prompts.answer(chosenFiles({show}));
    player().SpeedButtonPlayForwardClick();
    ASSERT_EQ(prompts.asked().size(), 3u);
    EXPECT_EQ(prompts.asked()[0].kind, QStringLiteral("beep"));
    EXPECT_EQ(prompts.asked()[1].kind, QStringLiteral("question"));
    EXPECT_EQ(prompts.asked()[1].caption, QStringLiteral("Orvella"));
    EXPECT_EQ(prompts.asked()[1].text, QStringLiteral("Open Slide Show ?"));
    EXPECT_EQ(prompts.asked()[1].icon, PromptIcon::Warning);
    EXPECT_EQ(prompts.asked()[2].kind, QStringLiteral("open"));
    EXPECT_EQ(onDisplay(), QColor(Qt::green));
    EXPECT_TRUE(main().slidePanel().stepTimer().isActive());
    player().TimerStepTimer();
    EXPECT_EQ(onDisplay(), QColor(Qt::blue));
}

// Answering no opens the setup window modally. While it is shown, the operator adds two pictures,
// sets the out-of-range slide index 7 and closes the window. The show then starts at index 2 and
// keeps running on later ticks.
TEST_F(PlayerTest, AnsweringNoOpensTheSetupWindow) {
    const QString a = files.picture("a.png", {16, 16}, Qt::green);
    const QString b = files.picture("b.png", {16, 16}, Qt::blue);
    main().SpeedButton3Click();
    prompts.answer(ScriptedPrompts::Answer(false));
    ScriptedPrompts::Answer operatorAddsPictures;
    operatorAddsPictures.whileShown = [&](QDialog&) {
        setup().AddSlideFile(a, Tfss::AddMode::Adding);
        setup().AddSlideFile(b, Tfss::AddMode::Adding);
        setup().state().slideIndex = 7;
        setup().BitBtn2Click();
    };
    prompts.answer(operatorAddsPictures);
    player().SpeedButtonPlayForwardClick();
    EXPECT_EQ(prompts.asked().back().kind, QStringLiteral("modal"));
    EXPECT_EQ(prompts.asked().back().caption, QStringLiteral("Orvella - Setup Slide Show"));
    EXPECT_EQ(player().slideIndex(), 2);
    EXPECT_EQ(onDisplay(), QColor(Qt::green));
    EXPECT_TRUE(main().slidePanel().stepTimer().isActive());
    // Close stopped the setup window, not the show that started from it.
    player().TimerStepTimer();
    EXPECT_TRUE(main().slidePanel().stepTimer().isActive());
    EXPECT_EQ(player().slideIndex(), 3);
    EXPECT_EQ(onDisplay(), QColor(Qt::blue));

    // Set Up puts the player on the first slide and stops.
    prompts.answer({});
    player().sbadslideClick();
    EXPECT_FALSE(main().slidePanel().stepTimer().isActive());
    EXPECT_EQ(onDisplay(), QColor(Qt::green));
}

// Each broken file is listed after one good picture and checked three ways: on adding, in the
// setup window's preview and on reaching it in a show. A tick reports it once, shows black and
// keeps the timer running, and the looped next tick returns to red. Next reaches index 3, showing
// black with no prompt.
TEST_F(PlayerTest, BrokenPicturesGiveAnErrorOrASkipAndNeverACrash) {
    const QString good = files.picture("good.png", {16, 16}, Qt::red);
    main().SpeedButton3Click();
    for (const BadImage& bad : badImages(files)) {
        SCOPED_TRACE(bad.name.toStdString());
        setup().tabela()->clear();
        list({good});
        // Clearing the prompts before each phase limits the message counts to that phase.
        prompts.clear();
        setup().AddSlideFile(bad.path, Tfss::AddMode::Adding);
        ASSERT_EQ(setup().tabela()->topLevelItemCount(), 2);
        // The header may still give the size; if not, the error names the file.
        if (setup().tabela()->topLevelItem(1)->text(4).isEmpty()) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_TRUE(messages()[0].text.contains(bad.name)) << messages()[0].text.toStdString();
        }

        // The setup window's preview reports it.
        prompts.clear();
        setup().tabela()->clearSelection();
        setup().tabela()->topLevelItem(1)->setSelected(true);
        setup().tabelaDblClick();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_TRUE(messages()[0].text.contains(bad.name)) << messages()[0].text.toStdString();

        // The step timer reports it and goes on; Next skips it silently.
        prompts.clear();
        player().SpeedButtonFirstOneClick();
        player().SpeedButtonPlayForwardClick();
        EXPECT_EQ(onDisplay(), QColor(Qt::red));
        player().TimerStepTimer();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_TRUE(messages()[0].text.contains(bad.name));
        EXPECT_TRUE(main().slidePanel().stepTimer().isActive());
        EXPECT_EQ(onDisplay(), QColor(Qt::black));
        player().TimerStepTimer();
        EXPECT_EQ(onDisplay(), QColor(Qt::red));

        prompts.clear();
        player().SpeedButtonFirstOneClick();
        player().SpeedButton11Click();
        EXPECT_TRUE(prompts.asked().empty());
        EXPECT_EQ(onDisplay(), QColor(Qt::black));
        EXPECT_EQ(player().slideIndex(), 3);
    }
}

// The slides next to the one on show are decoded on a worker thread. A picture decoded ahead
// counts as ready once its end has been handed to the interface thread, which happens only while
// events run: the stepping buttons run none, so a step right after another finds its slide still
// decoding.
class DecodeAheadTest : public PlayerTest {
protected:
    // Turns decoding ahead back on after PlayerTest's constructor turned it off.
    DecodeAheadTest() { player().setDecodeAhead(true); }
    // Lets every decode under way end and its picture arrive.
    void settle() {
        // Waiting for the worker is not enough on its own, because finished pictures reach the
        // player only when events run.
        player().waitForDecodes();
        QApplication::processEvents();
    }
};

// Each case first starts and stops a show and then settles, so nothing decoded ahead carries over
// from the case before; a null step stands for a settle. Without a settle the neighbour's picture
// has not arrived, so the step shows black until it does. A later step replaces a waiting one, and
// Last or First shows its slide without waiting.
TEST_F(DecodeAheadTest, StepsShowTheSlidesDecodedAheadOrTheirPictureWhenItIsReady) {
    threeColours();
    using Step = void (SlidePlayer::*)();
    const Step First = &SlidePlayer::SpeedButtonFirstOneClick;
    const Step Last = &SlidePlayer::SpeedButtonLastOneClick;
    const Step Previous = &SlidePlayer::SpeedButton10Click;
    const Step Next = &SlidePlayer::SpeedButton11Click;
    const Step Show = &SlidePlayer::SpeedButtonPlayForwardClick;
    const Step Tick = &SlidePlayer::TimerStepTimer;
    const Step Settle = nullptr;
    const struct {
        const char* name;
        std::vector<Step> steps;
        QColor shown; // on the display and in the preview
        int index;
    } cases[] = {
        {"Next when the next slide is ready", {First, Settle, Next}, Qt::green, 3},
        {"Previous when the previous slide is ready", {Last, Settle, Previous}, Qt::green, 3},
        {"a tick when the next slide is ready", {First, Show, Settle, Tick}, Qt::green, 3},
        {"a looped tick goes round to a ready first slide", {Last, Show, Settle, Tick}, Qt::red, 2},
        {"two steps, each ready", {First, Settle, Next, Settle, Next}, Qt::blue, 4},
        {"Next while the next slide is decoding", {First, Next}, Qt::black, 3},
        {"... shows it once it is ready", {First, Next, Settle}, Qt::green, 3},
        {"Previous while the previous slide is decoding", {Last, Previous}, Qt::black, 3},
        {"... shows it once it is ready", {Last, Previous, Settle}, Qt::green, 3},
        {"a later step replaces the one that waits", {First, Next, Previous, Settle}, Qt::red, 2},
        {"a jump does not wait", {First, Next, Last}, Qt::blue, 4},
        {"... and the waiting slide never comes", {First, Next, Last, Settle}, Qt::blue, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stop drops what was decoded ahead.
        player().SpeedButtonPlayForwardClick();
        player().SpeedButtonPauseClick();
        settle();
        for (const Step step : c.steps) {
            if (step)
                (player().*step)();
            else
                settle();
        }
        EXPECT_EQ(onDisplay(), c.shown);
        EXPECT_EQ(inPreview(), c.shown);
        EXPECT_EQ(player().slideIndex(), c.index);
    }
    EXPECT_TRUE(prompts.asked().empty());
}

// Stop discards the neighbour decoded ahead, so the end of its decode shows nothing and Next then
// decodes it at once. Stop after a waiting Next still shows that slide once it arrives. After
// BuildPlayList, Next shows the new list's slide at once, and the old decode does not replace it.
// Switching source means a waiting slide never arrives, leaving black.
TEST_F(DecodeAheadTest, StopOrANewListDropsTheSlidesDecodedAhead) {
    threeColours();
    // Stop while the next slide decodes: it is not shown when its decode ends, and Next then
    // decodes it at once.
    player().SpeedButtonPlayForwardClick();
    player().SpeedButtonPauseClick();
    settle();
    EXPECT_EQ(onDisplay(), QColor(Qt::red));
    player().SpeedButton11Click();
    EXPECT_EQ(onDisplay(), QColor(Qt::green));
    EXPECT_EQ(inPreview(), QColor(Qt::green));

    // Stop after Next was pressed still shows the slide asked for.
    player().SpeedButton11Click();
    player().SpeedButtonPauseClick();
    settle();
    EXPECT_EQ(onDisplay(), QColor(Qt::blue));

    // A new list while the next slide of the old one decodes: Next shows the new list's slide.
    player().SpeedButtonFirstOneClick();
    setup().tabela()->clear();
    list({files.picture("a.png", {64, 48}, Qt::red), files.picture("b.png", {64, 48}, Qt::yellow),
          files.picture("c.png", {64, 48}, Qt::cyan)});
    setup().BuildPlayList();
    player().SpeedButton11Click();
    EXPECT_EQ(onDisplay(), QColor(Qt::yellow));
    settle();
    EXPECT_EQ(onDisplay(), QColor(Qt::yellow));
    EXPECT_EQ(inPreview(), QColor(Qt::yellow));

    // Another source while a slide waits for its picture: the slide never comes.
    player().SpeedButtonFirstOneClick();
    player().SpeedButton11Click();
    main().SpeedButton3Click();
    settle();
    EXPECT_EQ(onDisplay(), QColor(Qt::black));
    EXPECT_TRUE(prompts.asked().empty());
}

// A broken file decoded ahead says nothing until its slide is reached, and then what it said
// before: the step timer reports it, Next shows black silently.
TEST_F(DecodeAheadTest, ABrokenFileAheadGivesItsMessageWhenItIsReached) {
    // Each broken file runs twice: once settled ahead before the tick, and once still decoding
    // when the tick comes. No prompt may appear before the tick. Reaching the slide then gives one
    // message, black on the display and a running timer, and the next tick shows blue.
    const std::vector<BadImage> bad = badImages(files);
    main().SpeedButton3Click();
    for (const bool waiting : {false, true}) {
        for (const BadImage& broken : bad) {
            SCOPED_TRACE(broken.name.toStdString() + (waiting ? " (decoding)" : " (ready)"));
            setup().tabela()->clear();
            list({files.picture("good.png", {16, 16}, Qt::red), broken.path,
                  files.picture("after.png", {16, 16}, Qt::blue)});
            prompts.clear();
            // Show followed by First stops the show on the first slide; the second Show starts
            // timing from there.
            player().SpeedButtonPlayForwardClick();
            player().SpeedButtonFirstOneClick();
            player().SpeedButtonPlayForwardClick();
            if (!waiting)
                settle();
            EXPECT_TRUE(prompts.asked().empty());
            player().TimerStepTimer();
            settle();
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_TRUE(messages()[0].text.contains(broken.name))
                << messages()[0].text.toStdString();
            EXPECT_EQ(onDisplay(), QColor(Qt::black));
            EXPECT_TRUE(main().slidePanel().stepTimer().isActive());
            player().TimerStepTimer();
            settle();
            EXPECT_EQ(onDisplay(), QColor(Qt::blue));

            prompts.clear();
            player().SpeedButtonFirstOneClick();
            if (!waiting)
                settle();
            player().SpeedButton11Click();
            settle();
            EXPECT_TRUE(prompts.asked().empty());
            EXPECT_EQ(onDisplay(), QColor(Qt::black));
            EXPECT_EQ(player().slideIndex(), 3);
        }
    }
}

// A slide saved again after it was decoded ahead is shown as it is on disk when it is reached,
// as a presenter who just corrected it expects.
TEST_F(DecodeAheadTest, ASlideWrittenAgainAfterItWasDecodedAheadIsShownAsItIsNow) {
    // Each pass first writes 2.bmp green at 64 by 48, so the decode ahead starts from that
    // content. The later yellow 32 by 24 write must win whether it lands after that decode or
    // during it, and the frame size must follow it too.
    threeColours();
    player().SpeedButtonPlayForwardClick();
    for (const bool waiting : {false, true}) {
        SCOPED_TRACE(waiting ? "written while it decodes" : "written after its decode");
        files.picture("2.bmp", {64, 48}, Qt::green);
        player().SpeedButtonFirstOneClick();
        if (!waiting)
            settle();
        files.picture("2.bmp", {32, 24}, Qt::yellow);
        player().SpeedButton11Click();
        settle();
        EXPECT_EQ(onDisplay(), QColor(Qt::yellow));
        EXPECT_EQ(inPreview(), QColor(Qt::yellow));
        EXPECT_EQ(app.sharedFrame().frame().size(), QSize(32, 24));
    }
}

} // namespace
} // namespace orvella::test
