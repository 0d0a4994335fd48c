/*
 * Drives the control window TMainForm through the MainFormTest fixture. The tests call its click
 * handlers directly and then check the widgets, the display window, the image view and the capture
 * timers that change. Common tests hold on any screen layout. OneScreen tests assume a single 1366
 * x 768 display. TwoScreens tests assume a second 1280 x 720 display at x 1920.
 */
#include "mainformfixture.h"

#include "display/uoptions.h"
#include "ticker/trealtimemarquee.h"
#include "ticker/uscrollset.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTextEdit>
#include <QToolButton>

namespace orvella::test {
namespace {

// The alpha byte is masked off, so only the colour counts. The scan stops at the first non-black
// pixel, and an empty image counts as black.
bool isBlack(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0)
                return false;
    return true;
}

QImage filled(QSize size, QColor colour) {
    // RGB888 gives depth 24, the same depth the shared frame is expected to have.
    QImage frame(size, QImage::Format_RGB888);
    frame.fill(colour);
    return frame;
}

// Finds the button by object name and returns null when there is none, which is why callers assert
// before using it.
QToolButton* button(TMainForm& form, const char* name) {
    return form.findChild<QToolButton*>(QString::fromLatin1(name));
}

using Common = MainFormTest;

TEST_F(Common, ControlWindowHasItsShapeAndControls) {
    EXPECT_EQ(main().size(), QSize(433, 278));
    EXPECT_TRUE(main().windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(main().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Orvella"));
    // The shared frame starts as a 35 x 35, 24-bit image.
    EXPECT_EQ(app.sharedFrame().frame().size(), QSize(35, 35));
    EXPECT_EQ(app.sharedFrame().frame().depth(), 24);
    struct Expect {
        const char* name;
        QRect place;
        const char* hint;
    };
    // The source buttons stand in a column at x 5, each 33 high and 35 apart (32, 67, 102 ...).
    // Stop All is only 28 high at y 2.
    const Expect buttons[] = {
        {"sbSTOP", {5, 2, 33, 28}, "Stop All"},
        {"SpeedButton1", {5, 32, 33, 33}, "Desktop"},
        {"SpeedButton6", {5, 67, 33, 33}, "Single Application"},
        {"SpeedButton2", {5, 102, 33, 33}, "Clipboard"},
        {"SpeedButton3", {5, 137, 33, 33}, "Images"},
        {"sbtext", {5, 172, 33, 33}, "Text"},
        {"SBSCroll", {5, 207, 33, 33}, "Scroll Text"},
        {"sboptions", {5, 242, 33, 33}, "Options"},
        {"SpeedButton8", {42, 2, 60, 28}, "Send to second monitor"},
        {"sb10", {338, 2, 30, 28}, "Resize"},
        {"SBPOP", {372, 2, 30, 28}, "Menu"},
        {"SpeedButton7", {406, 2, 18, 18}, "Close"},
    };
    for (const Expect& e : buttons) {
        QToolButton* b = button(main(), e.name);
        ASSERT_NE(b, nullptr) << e.name;
        EXPECT_EQ(b->geometry(), e.place) << e.name;
        EXPECT_EQ(b->toolTip(), QString::fromLatin1(e.hint)) << e.name;
        // The accessible name is the same text as the tooltip.
        EXPECT_EQ(b->accessibleName(), QString::fromLatin1(e.hint)) << e.name;
        EXPECT_FALSE(b->icon().isNull()) << e.name;
    }
    EXPECT_EQ(main().cbx1()->text(), QStringLiteral("automatically send  "));
    EXPECT_EQ(main().cbx1()->geometry(), QRect(119, 10, 112, 12));
    EXPECT_EQ(main().Panel1()->geometry(), QRect(43, 32, 386, 243));
    EXPECT_TRUE(main().Panel2()->isVisible());

    QStringList captions;
    for (QAction* a : main().popup1()->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // The presenter's items follow the menu's own.
    EXPECT_EQ(captions, (QStringList{"Show Second Display", "Show taskbar button", "Capture Image",
                                     "Options", "Auto hide Orvella", "-", "About", "-", "Exit", "-",
                                     "Black", "Freeze", "Logo", "Audience View"}));
    EXPECT_TRUE(main().sbseconddisplay()->isChecked());

    // A generic lambda, so it works for any timer-like object with interval() and isActive(). At
    // start all capture timers and Timer2 wait at 200 ms and the slide step at 1000 ms, none
    // running.
    const auto expectIdle = [](const auto& timer, int interval) {
        EXPECT_EQ(timer.interval(), interval);
        EXPECT_FALSE(timer.isActive());
    };
    expectIdle(main().windowSource().timer(), 200);
    expectIdle(main().desktopSource().timer(), 200);
    expectIdle(main().Timer2(), 200);
    expectIdle(main().slidePanel().stepTimer(), 1000);
}

// Each source button moves the marker to its own row and copies its tooltip, switches the mode,
// turns automatic send off and shows its page.
TEST_F(Common, SourceButtonsMoveTheMarkerAndSetTheSource) {
    struct Case {
        void (TMainForm::*click)();
        const char* button;
        SourceMode mode;
        QWidget* (TMainForm::*page)() const;
    };
    const Case cases[] = {
        {&TMainForm::SpeedButton6Click, "SpeedButton6", SourceMode::Window, &TMainForm::Panel2},
        {&TMainForm::SpeedButton2Click, "SpeedButton2", SourceMode::Clipboard, &TMainForm::xpanel1},
        {&TMainForm::SpeedButton3Click, "SpeedButton3", SourceMode::Images, &TMainForm::xPanel3},
        {&TMainForm::sbtextClick, "sbtext", SourceMode::Text, &TMainForm::p9},
    };
    for (const Case& c : cases) {
        main().cbx1()->setChecked(true);
        // The capture timer is started before the click so the test can see which clicks stop it;
        // only Text leaves it running.
        main().windowSource().timer().start();
        (main().*c.click)();
        QToolButton* b = button(main(), c.button);
        EXPECT_TRUE(main().marker()->isVisible()) << c.button;
        EXPECT_EQ(main().marker()->y(), b->y()) << c.button;
        EXPECT_EQ(main().markerButton()->toolTip(), b->toolTip()) << c.button;
        EXPECT_EQ(main().sourceMode(), c.mode) << c.button;
        EXPECT_FALSE(main().cbx1()->isChecked()) << c.button;
        EXPECT_TRUE((main().*c.page)()->isVisible()) << c.button;
        EXPECT_EQ(main().windowSource().timer().isActive(), c.mode == SourceMode::Text)
            << c.button << ": only Text keeps the capture timers";
    }
}

// Scroll Text moves only the marker; the Clipboard mode, automatic send and the Clipboard page
// stay, and the scroll-text window opens.
TEST_F(Common, ScrollTextMovesTheMarkerOnly) {
    main().SpeedButton2Click();
    main().cbx1()->setChecked(true);
    main().SBSCrollClick();
    EXPECT_EQ(main().marker()->y(), button(main(), "SBSCroll")->y());
    EXPECT_EQ(main().sourceMode(), SourceMode::Clipboard);
    EXPECT_TRUE(main().cbx1()->isChecked());
    EXPECT_TRUE(main().xpanel1()->isVisible());
    EXPECT_TRUE(app.scrollText().isVisible());
}

TEST_F(Common, StopAllClearsAndStopsButLeavesTextAndPage) {
    main().SpeedButton2Click();
    main().cbx1()->setChecked(true);
    main().windowSource().timer().start();
    main().desktopSource().timer().start();
    main().slidePanel().stepTimer().start();
    main().pscroll()->show();
    // The text view is shown and the ticker started so the test can prove that Stop All hides the
    // ticker but leaves the text view.
    textView(monitor())->show();
    monitor().showTicker(20);

    main().sbSTOPClick();

    EXPECT_FALSE(main().marker()->isVisible());
    EXPECT_EQ(main().sourceMode(), SourceMode::None);
    EXPECT_FALSE(image().isVisible());
    EXPECT_FALSE(main().cbx1()->isChecked());
    EXPECT_FALSE(monitor().rtmdis()->isVisible());
    EXPECT_FALSE(monitor().rtmdis()->isActive());
    EXPECT_FALSE(main().pscroll()->isVisible());
    EXPECT_FALSE(main().windowSource().timer().isActive());
    EXPECT_FALSE(main().desktopSource().timer().isActive());
    EXPECT_FALSE(main().slidePanel().stepTimer().isActive());
    EXPECT_TRUE(textView(monitor())->isVisible());
    EXPECT_TRUE(main().xpanel1()->isVisible());
    // Both the display image and the preview are blanked to black.
    EXPECT_TRUE(isBlack(image().bitmap()));
    EXPECT_TRUE(isBlack(main().slika()->bitmap()));
}

// The bitmap keeps its 7 x 9 size, which shows that nothing was copied over it.
TEST_F(Common, SendWithNoSourceShowsTheImageViewAndCopiesNothing) {
    textView(monitor())->show();
    image().hide();
    image().setBitmap(filled({7, 9}, Qt::red));
    main().SpeedButton8Click();
    EXPECT_FALSE(textView(monitor())->isVisible());
    EXPECT_TRUE(image().isVisible());
    EXPECT_EQ(image().bitmap().size(), QSize(7, 9));
}

TEST_F(Common, AutomaticSendWithNoSourceLeavesTheDisplayBlack) {
    image().hide();
    image().setBitmap(filled({7, 9}, Qt::red));
    // Ticking automatic send by itself sends at once.
    main().cbx1()->setChecked(true);
    EXPECT_TRUE(image().isVisible());
    // The black bitmap is one pixel larger than the view in each direction, e.g. a 341 x 192 view
    // gets 342 x 193.
    EXPECT_EQ(image().bitmap().size(), image().size() + QSize(1, 1));
    EXPECT_TRUE(isBlack(image().bitmap()));
}

TEST_F(Common, SendHandsTheSharedFrameToTheDisplay) {
    main().SpeedButton2Click();
    // In Clipboard mode a send passes the shared frame on, keeping its 64 x 48 size and its
    // colour.
    app.sharedFrame().setFrame(filled({64, 48}, QColor(10, 200, 30)));
    main().SpeedButton8Click();
    EXPECT_TRUE(image().isVisible());
    EXPECT_EQ(image().bitmap().size(), QSize(64, 48));
    EXPECT_EQ(image().bitmap().pixelColor(3, 3), QColor(10, 200, 30));
}

TEST_F(Common, SendInTextModeCarriesTheFormattedText) {
    main().sbtextClick();
    main().cbx1()->setChecked(true);
    main().red()->setHtml(QStringLiteral("<p align=center><b>Hello</b></p>"));
    main().SpeedButton8Click();
    EXPECT_FALSE(main().cbx1()->isChecked());
    EXPECT_FALSE(image().isVisible());
    EXPECT_TRUE(textView(monitor())->isVisible());
    QTextCursor cursor(textView(monitor())->document());
    // charFormat gives the format of the character before the cursor, so moving one step reads the
    // first character's format.
    cursor.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(textView(monitor())->toPlainText(), QStringLiteral("Hello"));
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(cursor.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    main().red()->setPlainText(QStringLiteral("Second"));
    main().SpeedButton8Click();
    EXPECT_EQ(textView(monitor())->toPlainText(), QStringLiteral("Second"));
    // Sending text also switches the image view to Scale mode.
    EXPECT_EQ(image().scaleParams().mode, ScaleMode::Scale) << "a text sets the scale mode";
}

// Resize collapses the window to 33 high and hides the marker. Restoring it gives 433 x 278 and
// pulls it inside the first display, e.g. on a 1366 wide display x = 1366 - 433 - 5 = 928.
TEST_F(Common, ResizeCollapsesAndRestoresInsideTheFirstDisplay) {
    const int firstWidth = QGuiApplication::screens().constFirst()->geometry().width();
    main().move(firstWidth - 100, 50);
    main().sb10Click();
    EXPECT_EQ(main().height(), 33);
    EXPECT_FALSE(main().marker()->isVisible());
    main().sb10Click();
    EXPECT_EQ(main().size(), QSize(433, 278));
    EXPECT_EQ(main().x(), firstWidth - 433 - 5);
    EXPECT_FALSE(main().marker()->isVisible()) << "no source chosen";

    main().SpeedButton2Click();
    main().sb10Click();
    const QImage before = main().slika()->bitmap();
    // While the window is collapsed, clearing the shared frame leaves the preview as it was.
    app.sharedFrame().ClearImage();
    EXPECT_EQ(main().slika()->bitmap().size(), before.size()) << "collapsed preview untouched";
    main().move(100, 50);
    main().sb10Click();
    // A position that already fits is kept, and the marker comes back because a source is chosen.
    EXPECT_EQ(main().x(), 100);
    EXPECT_TRUE(main().marker()->isVisible());
}

TEST_F(Common, OnlyThePanelSurfaceDragsTheWindow) {
    // Sends press, move and release straight to the widget with the left button held during the
    // move.
    auto drag = [](QWidget* on, QPoint from, QPoint to) {
        QMouseEvent press(QEvent::MouseButtonPress, from, on->mapToGlobal(from), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(on, &press);
        QMouseEvent move(QEvent::MouseMove, to, on->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(on, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, on->mapToGlobal(to), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(on, &release);
    };
    main().move(300, 200);
    drag(main().Panel1(), {50, 50}, {80, 90});
    EXPECT_EQ(main().pos(), QPoint(300, 200)) << "the preview does not drag";
    drag(main().panelALL(), {200, 10}, {230, 50});
    // Dragging the panel surface moves the window by the drag, (30, 40), from 300,200 to 330,240.
    EXPECT_EQ(main().pos(), QPoint(330, 240));
}

// The menu item follows the display window even when the window is closed directly rather than
// through the item.
TEST_F(Common, DisplayMenuItemFollowsTheDisplayWindow) {
    ASSERT_TRUE(monitor().isVisible());
    main().sbseconddisplayClick();
    EXPECT_FALSE(monitor().isVisible());
    EXPECT_FALSE(main().sbseconddisplay()->isChecked());
    main().sbseconddisplayClick();
    EXPECT_TRUE(monitor().isVisible());
    EXPECT_TRUE(main().sbseconddisplay()->isChecked());
    monitor().close();
    EXPECT_FALSE(main().sbseconddisplay()->isChecked());
}

TEST_F(Common, AutoHideNoticeUntilDismissedForGood) {
    const QString text =
        QStringLiteral(" \r   Move cursor to upper left corner to show hidden Orvella.          "
                       "|Don't show me again.");
    // The first flag is whether the box was confirmed with its button; the second is whether
    // "Don't show me again." was ticked.
    prompts.answer({true, false});
    main().AutoHide1Click();
    EXPECT_TRUE(main().autoHide1()->isChecked());
    EXPECT_TRUE(main().Timer2().isActive());
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.asked()[0].caption, QStringLiteral("Orvella"));
    EXPECT_EQ(prompts.asked()[0].text, text);
    EXPECT_EQ(prompts.asked()[0].icon, PromptIcon::Information);

    main().AutoHide1Click();
    EXPECT_FALSE(main().autoHide1()->isChecked());
    EXPECT_FALSE(main().Timer2().isActive());

    prompts.answer({false, true}); // closed without the button: the box does not count
    main().AutoHide1Click();
    main().AutoHide1Click();
    prompts.answer({true, true});
    main().AutoHide1Click();
    main().AutoHide1Click();
    main().AutoHide1Click();
    // The notice was asked three times: {true, false} asks again next time, {false, true} does not
    // count, and {true, true} turns it off, so the last switch-on asks nothing.
    EXPECT_EQ(prompts.asked().size(), 3u);
    EXPECT_TRUE(main().autoHideNoticeOff());
}

// Hiding the taskbar button leaves the window itself visible.
TEST_F(Common, TaskbarItemToggles) {
    EXPECT_TRUE(main().stbar()->isChecked());
    main().stbarClick();
    EXPECT_FALSE(main().stbar()->isChecked());
    EXPECT_TRUE(main().isVisible());
    main().stbarClick();
    EXPECT_TRUE(main().stbar()->isChecked());
}

// About and Capture Image are recorded by the scripted prompts, while the options window is simply
// shown.
TEST_F(Common, ModalWindowsGoThroughThePrompts) {
    main().About1Click();
    main().MinimizeittoTrayIcon1Click();
    ASSERT_EQ(prompts.asked().size(), 2u);
    EXPECT_EQ(prompts.asked()[0].caption, QStringLiteral("About"));
    EXPECT_EQ(prompts.asked()[1].caption, QStringLiteral("Orvella - Capture Image"));
    main().sbOptionsClick();
    EXPECT_TRUE(app.options().isVisible());
}

// All three ways hide the window and emit closing once. Only the Close button and Exit also run
// Stop All, which leaves the mode None and both capture timers at 1000 ms.
TEST_F(Common, ClosingThreeWays) {
    struct Case {
        const char* name;
        std::function<void(TMainForm&)> close;
        bool stops;
    };
    const Case cases[] = {
        {"Close button", [](TMainForm& f) { button(f, "SpeedButton7")->click(); }, true},
        {"Exit", [](TMainForm& f) { f.findChild<QAction*>(QStringLiteral("Exit1"))->trigger(); },
         true},
        {"system close", [](TMainForm& f) { f.close(); }, false},
    };
    for (const Case& c : cases) {
        main().show();
        main().SpeedButton2Click();
        main().windowSource().timer().start();
        QSignalSpy closing(&main(), &TMainForm::closing);
        // Counted as a difference so that the stops of earlier cases in the loop do not count.
        const quint64 stops = main().stopCount();
        c.close(main());
        EXPECT_FALSE(main().isVisible()) << c.name;
        EXPECT_EQ(closing.count(), 1) << c.name << ": settings written";
        EXPECT_EQ(main().stopCount() - stops, c.stops ? 1u : 0u) << c.name;
        EXPECT_EQ(main().sourceMode(), c.stops ? SourceMode::None : SourceMode::Clipboard)
            << c.name;
        if (c.stops) {
            EXPECT_EQ(main().windowSource().timer().interval(), 1000) << c.name;
            EXPECT_EQ(main().desktopSource().timer().interval(), 1000) << c.name;
        }
    }
}

using OneScreen = MainFormTest;

// With one display the display window is a framed quarter of the screen, 1366/4 x 768/4 = 341 x
// 192, at the origin.
TEST_F(OneScreen, DisplayWindowIsAQuarterAtTheCorner) {
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    EXPECT_EQ(monitor().pos(), QPoint(0, 0));
    EXPECT_EQ(monitor().size(), QSize(1366 / 4, 768 / 4));
    EXPECT_FALSE(monitor().windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(app.options().sb5()->isChecked());
    EXPECT_EQ(monitor().sizePreset(), 3);
}

// Integer division comes first: 1366/4*3 = 341*3 = 1023, where 1366*3/4 would give 1024; the 50 %
// preset is 1366/2 = 683.
TEST_F(OneScreen, SizePresetsDivideBeforeMultiplying) {
    const std::pair<void (TFmonitor::*)(), QSize> cases[] = {
        {&TFmonitor::N251Click, {341, 192}},
        {&TFmonitor::N501Click, {683, 384}},
        {&TFmonitor::N751Click, {1023, 576}},
    };
    for (auto [preset, size] : cases) {
        (monitor().*preset)();
        EXPECT_EQ(monitor().size(), size);
        EXPECT_FALSE(monitor().windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(monitor().pos(), QPoint(0, 0)) << "presets do not move the window";
    }
    // The full preset covers the whole display without a frame and sets preset 0.
    monitor().N1001Click();
    EXPECT_EQ(monitor().geometry(), QRect(0, 0, 1366, 768));
    EXPECT_TRUE(monitor().windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(monitor().sizePreset(), 0);
}

using TwoScreens = MainFormTest;

// With two displays the display window covers the secondary frameless and keeps preset 3, the same
// as on one display.
TEST_F(TwoScreens, DisplayWindowCoversTheSecondaryDisplay) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    EXPECT_EQ(monitor().geometry(), QRect(1920, 0, 1280, 720));
    EXPECT_TRUE(monitor().windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(app.options().sb5()->isChecked());
    EXPECT_EQ(monitor().sizePreset(), 3) << "placement keeps the preset";
    EXPECT_TRUE(main().sbseconddisplay()->isChecked());
}

} // namespace
} // namespace orvella::test
