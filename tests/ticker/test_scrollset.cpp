// The scrolling-text window with the program's other windows: opening and saving scroll text
// files, and sending the ticker to the display window's edge.
#include "mainformfixture.h"

#include "base/inifile.h"
#include "display/colornumber.h"
#include "settle.h"
#include "testfiles.h"
#include "ticker/trealtimemarquee.h"
#include "ticker/uscrollset.h"
#include "ui/radiogroup.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <string>

namespace orvella::test {
namespace {

// Drives the scrolling-text window through scripted file dialogs; each fixture has its own
// temporary folder, so files written by one test are not seen by another.
class ScrollTextWindow : public MainFormTest {
protected:
    Tfscrolset& window() { return app.scrollText(); }
    TRealTimeMarquee& ticker() { return *monitor().rtmdis(); }

    // One scripted answer gives the file name the open dialog returns; SpeedButton6 is the
    // window's open action.
    void openFile(const QString& path) {
        ScriptedPrompts::Answer a;
        a.fileNames = {path};
        prompts.answer(a);
        window().SpeedButton6Click();
    }
    // Same as openFile, with SpeedButton5, the save action.
    void saveFile(const QString& path) {
        ScriptedPrompts::Answer a;
        a.fileNames = {path};
        prompts.answer(a);
        window().SpeedButton5Click();
    }
    QString fileIn(const char* name, const QByteArray& content) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        writeAll(path, content);
        return path;
    }
    QTemporaryDir dir;
};

// Each case gives a file and the values the controls show after opening it. The first has only
// text, so all four values are defaults; the second and third go past both ends, for example
// interval 500 becomes 100, step -3 becomes 0, height 5000 becomes 200 and position -7 becomes -1,
// while interval -1 becomes 0, step 21 becomes 20 and position 5 becomes 1.
TEST_F(ScrollTextWindow, OpeningLimitsValuesAsTheControlsDo) {
    struct Case {
        const char* file;
        int interval, step, height, position;
    };
    const Case cases[] = {
        {"[scroll]\ntext=a\n", 10, 1, 20, 1},
        {"[scroll]\nxinterval=500\nxstep=-3\nheight=5000\nposition=-7\n", 100, 0, 200, -1},
        {"[scroll]\nxinterval=-1\nxstep=21\nheight=-4\nposition=5\n", 0, 20, 0, 1},
        {"[scroll]\nposition=0\nheight=77\n", 10, 1, 77, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        openFile(fileIn("case.sct", c.file));
        EXPECT_EQ(window().Xinterval()->value(), c.interval);
        // The control may show 0, but the ticker never gets less than 1 as interval or step.
        EXPECT_EQ(window().rtmSet()->interval(), unsigned(std::max(c.interval, 1)));
        EXPECT_EQ(window().Xstep()->value(), c.step);
        EXPECT_EQ(window().rtmSet()->step(), std::max(c.step, 1));
        EXPECT_EQ(window().SpinEdit1()->value(), c.height);
        EXPECT_EQ(window().rtmSet()->height(), c.height);
        // The ticker is centred on 105: height 77 gives 105 - 38 = 67, height 200 gives 5.
        EXPECT_EQ(window().rtmSet()->y(), 105 - c.height / 2);
        EXPECT_EQ(window().rg1()->itemIndex(), c.position);
        EXPECT_TRUE(window().rtmSet()->isActive());
    }
    // Each open asks only its file dialog, so no case raised an error message.
    EXPECT_EQ(prompts.asked().size(), std::size(cases));
}

TEST_F(ScrollTextWindow, SaveAndOpenKeepTheSettingAndTheFilesOtherSections) {
    window().Edit1()->setText(QStringLiteral("  Doors open at seven  "));
    window().Xinterval()->setValue(25);
    window().Xstep()->setValue(3);
    window().SpinEdit1()->setValue(40);
    window().rg1()->setItemIndex(0);
    window().rtmSet()->setColor(QColor(10, 20, 30));
    // The file already holds another section in CRLF lines; saving must keep it word for word and
    // write the text with its blanks.
    const QString path = fileIn("news.sct", "[mine]\r\nkeep=yes\r\n");
    saveFile(path);
    const std::string saved = readAll(path);
    EXPECT_NE(saved.find("[mine]\r\nkeep=yes\r\n"), std::string::npos);
    EXPECT_NE(saved.find("text=  Doors open at seven  \r\n"), std::string::npos);

    // Every control is changed before opening so each value checked afterwards must come from the
    // file.
    window().Edit1()->clear();
    window().Xinterval()->setValue(90);
    window().SpinEdit1()->setValue(10);
    window().rg1()->setItemIndex(1);
    openFile(path);
    // The file's lines are trimmed, so the blanks around the text are gone.
    EXPECT_EQ(window().Edit1()->text(), QStringLiteral("Doors open at seven"));
    EXPECT_EQ(window().rtmSet()->text(), QStringLiteral("Doors open at seven"));
    EXPECT_EQ(window().Xinterval()->value(), 25);
    EXPECT_EQ(window().Xstep()->value(), 3);
    EXPECT_EQ(window().SpinEdit1()->value(), 40);
    EXPECT_EQ(window().rg1()->itemIndex(), 0);
    EXPECT_EQ(window().rtmSet()->color(), QColor(10, 20, 30));
    // One save dialog and one open dialog, and no error message.
    EXPECT_EQ(prompts.asked().size(), 2u);
}

TEST_F(ScrollTextWindow, FileErrorsAreReportedAndChangeNothing) {
    window().Edit1()->setText(QStringLiteral("kept"));
    // A folder where the file should be cannot be read, nor replaced.
    const QString folder = dir.filePath(QStringLiteral("folder.sct"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The open asks two prompts, the file dialog and then the error message.
    openFile(folder);
    ASSERT_EQ(prompts.asked().size(), 2u);
    EXPECT_EQ(prompts.asked()[1].text.left(11), QStringLiteral("Cannot open"));
    EXPECT_EQ(window().Edit1()->text(), QStringLiteral("kept"));

    // The folders on this path do not exist, so the save fails with a message and leaves no file.
    const QString unwritable = dir.filePath(QStringLiteral("missing/sub/x.sct"));
    saveFile(unwritable);
    ASSERT_EQ(prompts.asked().size(), 4u);
    EXPECT_TRUE(prompts.asked()[3].text.startsWith(QStringLiteral("Cannot create file \"")))
        << prompts.asked()[3].text.toStdString();
    EXPECT_FALSE(QFile::exists(unwritable));

    // A cancelled dialog does nothing.
    prompts.answer({});
    window().SpeedButton6Click();
    EXPECT_EQ(prompts.asked().size(), 5u);
    EXPECT_EQ(window().Edit1()->text(), QStringLiteral("kept"));
}

// At 1280 by 720 with Top chosen, the ticker takes the top 30 pixels across the display window and
// the image the rest below it.
TEST_F(ScrollTextWindow, SendHideStopAllAndSendAgainContinueThePass) {
    monitor().N1001Click();
    monitor().resize(1280, 720);
    window().Edit1()->setText(QStringLiteral("Welcome"));
    window().Xinterval()->setValue(5);
    window().Xstep()->setValue(4);
    window().SpinEdit1()->setValue(30);
    window().rg1()->setItemIndex(0);
    window().rtmSet()->setColor(Qt::yellow);

    window().SpeedButton8Click();
    EXPECT_TRUE(ticker().isVisible());
    EXPECT_TRUE(ticker().isActive());
    EXPECT_EQ(ticker().text(), QStringLiteral("Welcome"));
    EXPECT_EQ(ticker().interval(), 5u);
    EXPECT_EQ(ticker().step(), 4);
    EXPECT_EQ(ticker().color(), QColor(Qt::yellow));
    EXPECT_EQ(ticker().geometry(), QRect(0, 0, monitor().width(), 30));
    EXPECT_EQ(image().geometry(), QRect(0, 30, monitor().width(), monitor().height() - 30));
    // pscroll is the main form's indicator of the sent text; it follows the ticker's edge.
    QLabel* strip = main().pscroll();
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->y(), 0);
    EXPECT_EQ(strip->text(), QStringLiteral("Welcome"));

    // After 200 ms the ticker has travelled, so a frozen distance can be told from a reset one.
    runEventsFor(200);
    window().sbhideClick();
    EXPECT_FALSE(ticker().isVisible());
    EXPECT_FALSE(ticker().isActive());
    EXPECT_FALSE(strip->isVisible());
    // Hiding stops the motion: a further 100 ms of events leaves the distance unchanged.
    const qint64 stoppedAt = ticker().distance();
    EXPECT_GT(stoppedAt, 0);
    runEventsFor(100);
    EXPECT_EQ(ticker().distance(), stoppedAt);

    // No position chosen keeps the edge; the pass goes on from where it stopped.
    window().rg1()->setItemIndex(-1);
    window().SpeedButton8Click();
    EXPECT_EQ(ticker().y(), 0);
    EXPECT_EQ(strip->y(), 0);
    // The pass resumes rather than restarts; the upper bound of 40 is ten steps of 4 pixels past
    // the stop.
    EXPECT_GE(ticker().distance(), stoppedAt);
    EXPECT_LT(ticker().distance(), stoppedAt + 40);

    // Bottom moves the ticker to the display window's lower edge and the indicator to the foot of
    // its parent.
    window().rg1()->setItemIndex(1);
    window().SpeedButton8Click();
    EXPECT_EQ(ticker().geometry(), QRect(0, monitor().height() - 30, monitor().width(), 30));
    EXPECT_EQ(strip->y(), strip->parentWidget()->height() - strip->height());

    // The main form's stop hides and stops the ticker as the window's own hide does.
    main().sbSTOPClick();
    EXPECT_FALSE(ticker().isVisible());
    EXPECT_FALSE(ticker().isActive());
    EXPECT_FALSE(strip->isVisible());
}

// At height 0 the ticker still runs, and the image keeps the whole display window.
TEST_F(ScrollTextWindow, HeightZeroTakesNoSpaceButRuns) {
    window().SpinEdit1()->setValue(0);
    window().SpeedButton8Click();
    EXPECT_TRUE(ticker().isActive());
    EXPECT_EQ(ticker().height(), 0);
    EXPECT_EQ(image().geometry(), monitor().rect());
}

// "Font" chooses the font and then its colour; both reach the preview, the ticker on the display
// window and its indicator at "Send Text", and the file.
TEST_F(ScrollTextWindow, FontChoosesTheFontAndThenItsColour) {
    QFont chosenFont(QStringLiteral("DejaVu Serif"));
    chosenFont.setPointSize(14);
    const QColor chosenColour(200, 30, 40);
    struct Case {
        const char* name;
        bool fontChosen, colourChosen;
        std::size_t dialogs; // font dialog, then colour dialog
    };
    const Case cases[] = {
        {"font cancelled", false, false, 1},
        {"colour cancelled", true, false, 2},
        {"both chosen", true, true, 2},
    };
    // The cases run in order on one window, so each case's starting font and colour are the
    // previous case's result.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QFont fontBefore = window().rtmSet()->font();
        const QColor colourBefore = window().rtmSet()->textColor();
        // Prompts are cleared so each case's font dialog is entry 0.
        prompts.clear();
        ScriptedPrompts::Answer fontAnswer;
        // An answer with no font is a cancelled font dialog, after which no colour dialog is
        // scripted or expected.
        if (c.fontChosen)
            fontAnswer.font = chosenFont;
        prompts.answer(fontAnswer);
        if (c.fontChosen) {
            ScriptedPrompts::Answer colourAnswer;
            if (c.colourChosen)
                colourAnswer.color = chosenColour;
            prompts.answer(colourAnswer);
        }
        window().SpeedButton3Click();

        ASSERT_EQ(prompts.asked().size(), c.dialogs);
        EXPECT_EQ(prompts.asked()[0].kind, QStringLiteral("font"));
        if (c.dialogs > 1) {
            EXPECT_EQ(prompts.asked()[1].kind, QStringLiteral("color"));
            // The colour dialog is given the current colour's name as its text.
            EXPECT_EQ(prompts.asked()[1].text, colourBefore.name()) << "starts from the colour";
        }
        const QFont font = c.fontChosen ? chosenFont : fontBefore;
        const QColor colour = c.colourChosen ? chosenColour : colourBefore;
        EXPECT_EQ(window().rtmSet()->font().family(), font.family());
        EXPECT_EQ(window().rtmSet()->textColor(), colour);

        window().Edit1()->setText(QStringLiteral("News"));
        window().SpeedButton8Click();
        EXPECT_EQ(ticker().font().family(), font.family());
        EXPECT_EQ(ticker().font().pointSize(), font.pointSize());
        EXPECT_EQ(ticker().textColor(), colour);
        EXPECT_EQ(main().pscroll()->palette().color(QPalette::WindowText), colour);
        const QString path = dir.filePath(QStringLiteral("colour.sct"));
        saveFile(path);
        // The saved colour must appear as a whole fcolor line, in the number colorNumber gives for
        // it.
        EXPECT_NE(readAll(path).find("\r\nfcolor=" + std::to_string(colorNumber(colour)) + "\r\n"),
                  std::string::npos)
            << readAll(path);
    }
}

// The ticker lies along its edge also when it was sent while the display window was hidden.
TEST_F(ScrollTextWindow, TickerSentWhileTheDisplayIsHiddenLiesAtItsEdgeOnScreen) {
    // Pixel checks need a real X server; elsewhere only the geometry is checked.
    const bool onServer = QGuiApplication::platformName() == QStringLiteral("xcb");
    monitor().placeOnSecondaryDisplay();
    window().Edit1()->setText(QStringLiteral("x"));
    window().SpinEdit1()->setValue(24);
    window().rtmSet()->setColor(QColor(255, 0, 255));
    for (const bool hidden : {false, true}) {
        for (const int position : {0, 1}) {
            SCOPED_TRACE(std::string(hidden ? "hidden then shown, " : "shown, ") +
                         (position == 0 ? "Top" : "Bottom"));
            // Hiding first gives each of the four runs the same start.
            window().sbhideClick();
            window().rg1()->setItemIndex(position);
            // Closing the display window before the send and showing it after means the ticker was
            // placed while the window was hidden.
            if (hidden)
                monitor().close();
            window().SpeedButton8Click();
            if (hidden)
                monitor().show();
            // 300 ms of events lets the shown window lay out and paint before its geometry and
            // pixels are read.
            runEventsFor(300);
            const int h = monitor().height();
            const int w = monitor().width();
            const int tickerTop = position == 0 ? 0 : h - 24;
            EXPECT_EQ(ticker().geometry(), QRect(0, tickerTop, w, 24));
            EXPECT_EQ(image().geometry(), QRect(0, position == 0 ? 24 : 0, w, h - 24));
            if (!onServer)
                continue;
            const QRect area = monitor().geometry();
            // Window 0 grabs from the whole screen, cut to the display window's area.
            const QImage screen =
                QGuiApplication::primaryScreen()
                    ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                    .toImage();
            // A row two pixels inside the ticker and a column three pixels from the right edge
            // must show the ticker's colour.
            const int tickerRow = tickerTop + 2;
            const int contentRow = position == 0 ? area.height() - 3 : 2;
            EXPECT_EQ(QColor(screen.pixel(area.width() - 3, tickerRow)), QColor(255, 0, 255));
            // The opposite end of the window belongs to the image and must not show that colour.
            EXPECT_NE(QColor(screen.pixel(2, contentRow)), QColor(255, 0, 255));
        }
    }
}

// On a real X server: the ticker's colour lies along the display window's chosen edge on screen.
TEST_F(ScrollTextWindow, TickerShowsAtTheChosenEdgeOnScreen) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs the X server";
    monitor().placeOnSecondaryDisplay();
    window().Edit1()->setText(QStringLiteral("x"));
    window().SpinEdit1()->setValue(24);
    window().rtmSet()->setColor(QColor(255, 0, 255));
    for (const int position : {0, 1}) {
        SCOPED_TRACE(position);
        window().rg1()->setItemIndex(position);
        window().SpeedButton8Click();
        runEventsFor(300);
        const QRect area = monitor().geometry();
        const QImage screen = QGuiApplication::primaryScreen()
                                  ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                                  .toImage();
        const int tickerRow = position == 0 ? 2 : area.height() - 3;
        const int contentRow = position == 0 ? area.height() - 3 : 2;
        // Both ends of the ticker's row are tested, so the ticker must span the window's full
        // width.
        EXPECT_EQ(QColor(screen.pixel(2, tickerRow)), QColor(255, 0, 255));
        EXPECT_EQ(QColor(screen.pixel(area.width() - 3, tickerRow)), QColor(255, 0, 255));
        EXPECT_NE(QColor(screen.pixel(2, contentRow)), QColor(255, 0, 255));
    }
}

} // namespace
} // namespace orvella::test
