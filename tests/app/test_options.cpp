// The options window, and the settings file as the windows read and write it.
#include "mainformfixture.h"

#include "../support/testfiles.h"
#include "display/uoptions.h"
#include "netout/networkoutputgroup.h"
#include "snapshot/usaveimage.h"
#include "ui/radiogroup.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <tuple>

namespace orvella::test {
namespace {

// The memo has no trailing newline, so splitting on '\n' gives exactly the lines that displayLines
// builds.
QStringList memoLines(const Tfoptions& options) {
    return options.Memodisplay()->toPlainText().split(u'\n');
}

// Nine lines per display: a blank line, the title (with " ( PRIMARY )" for the primary), a blank
// line, four geometry lines, a blank line and a rule.
QStringList displayLines(int n, bool primary, QRect bounds) {
    return {QString(),
            QStringLiteral("Display %1%2 :").arg(n).arg(primary ? " ( PRIMARY )" : ""),
            QString(),
            QStringLiteral("Width: %1").arg(bounds.width()),
            QStringLiteral("Height: %1").arg(bounds.height()),
            QStringLiteral("Left: %1").arg(bounds.left()),
            QStringLiteral("Top: %1").arg(bounds.top()),
            QString(),
            QStringLiteral("===============================================")};
}

void clearCustomColors() {
    // Opaque white 0xFFFFFFFF is what the colour tests treat and write as an unset slot.
    for (int slot = 0; slot < QColorDialog::customCount(); ++slot)
        QColorDialog::setCustomColor(slot, QColor::fromRgba(0xFFFFFFFF));
}

class OptionsTest : public MainFormTest {
protected:
    // Gives the tests the options window of the fixture's application.
    Tfoptions& options() { return app.options(); }
};

using Common = OptionsTest;

TEST_F(Common, WindowHasItsPagesAndControls) {
    EXPECT_EQ(options().windowTitle(), QStringLiteral("Orvella - Options"));
    EXPECT_EQ(options().size(), QSize(522, 398));
    QStringList pages;
    // Long captions are broken into two lines so that every tab fits.
    for (int i = 0; i < options().PageControl1()->count(); ++i)
        pages << options().PageControl1()->tabText(i).replace(u'\n', u' ');
    // The presenter's page follows the window's own.
    EXPECT_EQ(pages, (QStringList{"Second Display Image Positions", "Second Display Graphic",
                                  "Screen Update Rate:", "Display Details", "Presenter"}));
    // The window opens on its second tab.
    EXPECT_EQ(options().PageControl1()->currentIndex(), 1);

    struct Expect {
        const char* name;
        QRect place;
        const char* caption;
    };
    const Expect controls[] = {
        {"Panel5", {32, 18, 248, 161}, nullptr},
        {"rg1", {296, 18, 185, 145}, "Size "},
        {"SpeedButton4", {296, 178, 137, 25}, "Update"},
        {"sb5", {296, 232, 137, 30}, "Show on second display"},
        {"SpeedButton3", {34, 242, 129, 25}, "Hide Second Display"},
        {"SpeedButton2", {34, 274, 129, 25}, "Show Second Display"},
        {"rgscale", {39, 50, 225, 169}, "Scale Mode"},
        {"Edit1", {103, 146, 42, 25}, nullptr},
        {"scaleposition", {143, 146, 20, 25}, nullptr},
        {"cb2", {47, 250, 65, 17}, "Center"},
        {"GroupBox1", {290, 52, 185, 105}, " On captured screen "},
        {"Showcursor1", {16, 32, 150, 17}, "Show cursor"},
        {"redpoint", {16, 64, 150, 17}, "Show red point"},
        {"spinrefresh", {125, 96, 49, 22}, nullptr},
        {"Button1", {288, 95, 97, 25}, "Confirm Changes"},
        {"SpeedButton5", {8, 16, 113, 22}, "Reset all options"},
        {"OK", {428, 16, 75, 25}, "OK"},
    };
    for (const Expect& e : controls) {
        auto* w = options().findChild<QWidget*>(QString::fromLatin1(e.name));
        ASSERT_NE(w, nullptr) << e.name;
        EXPECT_EQ(w->geometry(), e.place) << e.name;
        // A null caption leaves only the geometry to check.
        if (!e.caption)
            continue;
        QString caption;
        // Buttons of every kind give their text and group boxes their title; any other widget
        // leaves the caption empty, so the check fails.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            caption = b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            caption = g->title();
        EXPECT_EQ(caption, QString::fromLatin1(e.caption)) << e.name;
    }
    for (auto [name, place, text] :
         {std::tuple{"Label4", QPoint(18, 101), "Screen update rate:"},
          std::tuple{"Label1", QPoint(181, 101), "updates per second"},
          std::tuple{"Label7", QPoint(18, 138),
                     "Depend from hardware and operating system. Too high rate can cause "
                     "application instability."}}) {
        auto* l = options().findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(l, nullptr) << name;
        EXPECT_EQ(l->pos(), place) << name;
        EXPECT_EQ(l->text(), QString::fromLatin1(text)) << name;
    }
    // The refresh rate can be set from 1 to 1000 updates per second.
    EXPECT_EQ(options().spinrefresh()->minimum(), 1);
    EXPECT_EQ(options().spinrefresh()->maximum(), 1000);
    EXPECT_TRUE(options().Memodisplay()->isReadOnly());

    // "OK" and Esc only hide the window; its controls keep their state.
    options().cb2()->setChecked(false);
    options().show();
    options().findChild<QPushButton*>(QStringLiteral("OK"))->click();
    EXPECT_FALSE(options().isVisible());
    options().show();
    QTest::keyClick(&options(), Qt::Key_Escape);
    EXPECT_FALSE(options().isVisible());
    // Hiding does not reset controls, so the unticked Center survives both OK and Escape.
    EXPECT_FALSE(options().cb2()->isChecked());
}

// The sizes are 100, 75, 50 and 25 % of 241 x 153 with fractions dropped, e.g. 153 * 3 / 4 =
// 114.75 -> 114.
TEST_F(Common, SizeItemsResizeTheMonitorPicture) {
    const std::pair<int, QSize> cases[] = {
        {0, {241, 153}}, {1, {180, 114}}, {2, {120, 76}}, {3, {60, 38}}};
    for (auto [item, size] : cases) {
        options().rg1()->setItemIndex(item);
        EXPECT_EQ(options().Image1()->geometry(), QRect(QPoint(5, 4), size)) << item;
    }
    EXPECT_EQ(monitor().sizePreset(), 3) << "choosing an item does not apply it";
}

TEST_F(Common, ConfirmChangesSetsBothCaptureTimers) {
    // The interval is 1000 / rate with the fraction dropped: 1000/3 = 333 and 1000/7 = 142, while
    // 600 and 1000 both give 1 ms.
    const std::pair<int, int> cases[] = {{5, 200}, {3, 333}, {7, 142}, {600, 1}, {1000, 1}};
    for (auto [rate, intervalMs] : cases) {
        options().spinrefresh()->setValue(rate);
        EXPECT_EQ(main().windowSource().timer().interval(), cases[0].second)
            << "not before the button";
        options().findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        EXPECT_EQ(main().windowSource().timer().interval(), intervalMs) << rate;
        EXPECT_EQ(main().desktopSource().timer().interval(), intervalMs) << rate;
        // The window timer is set back to 200 so that the next case's "not before the button"
        // check sees the old value.
        main().windowSource().timer().setInterval(cases[0].second);
    }
}

TEST_F(Common, ScaleModeCenterAndZoomReachTheDisplayWindow) {
    // Item 3 maps to Stretch and item 2 to Scale. Each click adds 0.01 to the zoom, which Edit1
    // shows with two decimals.
    options().rgscale()->setItemIndex(3);
    EXPECT_EQ(image().scaleParams().mode, ScaleMode::Stretch);
    options().cb2()->setChecked(false);
    EXPECT_FALSE(image().scaleParams().centred);
    options().rgscale()->setItemIndex(2);
    options().scalepositionUpClick();
    EXPECT_EQ(image().scaleParams().mode, ScaleMode::Scale);
    EXPECT_DOUBLE_EQ(image().scaleParams().zoom, 1.01);
    EXPECT_EQ(options().Edit1()->text(), QStringLiteral("1.01"));
}

// The steps are binary fractions, so the limits are met on drifted values.
TEST_F(Common, ZoomStepsDriftAsTheyAreAdded) {
    // Steps n times through the given member and returns the text Edit1 shows afterwards.
    auto clicks = [&](int n, void (Tfoptions::*step)()) {
        for (int i = 0; i < n; ++i)
            (options().*step)();
        return options().Edit1()->text();
    };
    EXPECT_EQ(options().Edit1()->text(), QStringLiteral("1.00"));
    // 900 steps up from 1.00 reach 10.00 and one more shows 10.01; after that the value stops
    // changing.
    EXPECT_EQ(clicks(900, &Tfoptions::scalepositionUpClick), QStringLiteral("10.00"));
    EXPECT_EQ(clicks(1, &Tfoptions::scalepositionUpClick), QStringLiteral("10.01"));
    const double top = options().zoomTenths();
    EXPECT_EQ(clicks(5, &Tfoptions::scalepositionUpClick), QStringLiteral("10.01"));
    EXPECT_EQ(options().zoomTenths(), top);
    // The display zoom is the stored tenths divided by 10.
    EXPECT_DOUBLE_EQ(image().scaleParams().zoom, top / 10);

    // A reset answered Yes puts the zoom back at 1.00 before the walk down.
    prompts.answer({true});
    options().SpeedButton5Click();
    EXPECT_EQ(options().Edit1()->text(), QStringLiteral("1.00"));
    // Going down, 90 steps reach 0.10, one more shows 0.09, and then it stops.
    EXPECT_EQ(clicks(90, &Tfoptions::scalepositionDownClick), QStringLiteral("0.10"));
    EXPECT_EQ(clicks(1, &Tfoptions::scalepositionDownClick), QStringLiteral("0.09"));
    const double bottom = options().zoomTenths();
    EXPECT_EQ(clicks(5, &Tfoptions::scalepositionDownClick), QStringLiteral("0.09"));
    EXPECT_EQ(options().zoomTenths(), bottom);
    // The options model keeps the same factor the display gets, tenths / 10.
    EXPECT_DOUBLE_EQ(options().options().zoomFactor, bottom / 10);
}

TEST_F(Common, ResetAllOptionsAskedFirst) {
    // Everything the reset touches, away from its reset value.
    options().cb2()->setChecked(false);
    // Each control is set away from its reset value so the test can see what the reset restores
    // and what it leaves.
    options().rgscale()->setItemIndex(3);
    options().scalepositionDownClick();
    options().redpoint()->setChecked(true);
    options().Showcursor1()->setChecked(true);
    options().spinrefresh()->setValue(9);
    main().setAutoHideNoticeOff(true);
    main().setTaskbarButtonShown(false);
    // Hides the display window, then applies size preset 1 through item 1 and Update.
    options().SpeedButton3Click();
    options().rg1()->setItemIndex(1);
    options().SpeedButton4Click();
    // A settings file exists so the test can check whether the reset deletes it.
    writeAll(QStringLiteral("Orvella.cfg"), "[Options]\r\n");
    // 111 ms proves later that the reset does not touch the capture timers.
    main().windowSource().timer().setInterval(111);
    const QRect placed = monitor().geometry();

    prompts.answer({false});
    options().SpeedButton5Click();
    ASSERT_EQ(prompts.asked().size(), 1u);
    const ScriptedPrompts::Asked& question = prompts.asked()[0];
    EXPECT_EQ(question.kind, QStringLiteral("question"));
    EXPECT_EQ(question.caption, QStringLiteral("Orvella"));
    EXPECT_EQ(question.text, QStringLiteral("Are you sure you want to reset all options ?"));
    EXPECT_EQ(question.icon, PromptIcon::Question);
    // The question defaults to No, and answering No changes nothing.
    EXPECT_EQ(question.defaultButton, PromptDefault::No);

    // Everything the reset may touch, compared memberwise through the defaulted operator==.
    struct State {
        bool center, redPoint, cursor, noticeOff, autoHide, taskbar, monitorShown, menuChecked,
            fileThere;
        int scale, rate;
        QString zoom;
        bool operator==(const State&) const = default;
    };
    auto state = [&] {
        return State{options().cb2()->isChecked(),
                     options().redpoint()->isChecked(),
                     options().Showcursor1()->isChecked(),
                     main().autoHideNoticeOff(),
                     main().autoHide(),
                     main().taskbarButtonShown(),
                     monitor().isVisible(),
                     main().sbseconddisplay()->isChecked(),
                     QFile::exists(QStringLiteral("Orvella.cfg")),
                     options().rgscale()->itemIndex(),
                     options().spinrefresh()->value(),
                     options().Edit1()->text()};
    };
    const State before{false, true, true, true, false, false, false, false, true, 3, 9, "0.99"};
    EXPECT_TRUE(state() == before) << "answered No, nothing changes";

    prompts.answer({true});
    options().SpeedButton5Click();
    // The reset ticks Center, clears red point and cursor, clears the notice-off flag and turns
    // auto-hide on, shows the taskbar button and the display window, deletes the file, and sets
    // scale item 1, rate 5 and zoom 1.00.
    const State after{true, false, false, false, true, true, true, true, false, 1, 5, "1.00"};
    EXPECT_TRUE(state() == after);
    // Auto-hide comes on without the notice, so only the two reset questions were asked.
    EXPECT_EQ(prompts.asked().size(), 2u) << "the auto-hide notice is not shown";
    EXPECT_TRUE(main().Timer2().isActive());
    EXPECT_EQ(options().zoomTenths(), 10.0);
    const ScaleParams params = image().scaleParams();
    EXPECT_EQ(params.mode, ScaleMode::Optimal);
    EXPECT_TRUE(params.centred);
    EXPECT_EQ(params.zoom, 1.0);
    EXPECT_EQ(main().windowSource().timer().interval(), 111)
        << "the timers wait for Confirm Changes";
    // The reset shows the display window again at the geometry it had and keeps preset 1.
    EXPECT_EQ(monitor().sizePreset(), 1);
    EXPECT_EQ(monitor().geometry(), placed);
}

// Activating the main window loads the custom colours from the user settings. The text holds
// "ColorX=hex" lines, A to P for slots 0 to 15. The low byte is red: "0000FF" gives (255, 0, 0)
// and "abcdef" gives (EF, CD, AB).
TEST_F(Common, CustomColoursFollowTheUserSettings) {
    clearCustomColors();
    // The test writes through a store opened with the names the program reads, so its values reach
    // the form.
    QSettings store(QStringLiteral("Pelmora"), QStringLiteral("Orvella"));
    QEvent activate(QEvent::WindowActivate);

    QColorDialog::setCustomColor(4, QColor(1, 2, 3));
    QApplication::sendEvent(&main(), &activate);
    // With nothing stored, the dialog's slots are left alone.
    EXPECT_EQ(QColorDialog::customColor(4), QColor(1, 2, 3)) << "no stored value: kept";

    store.setValue(QStringLiteral("CustomColors"),
                   QStringLiteral("ColorA=0000FF\r\nColorC=abcdef"));
    store.sync();
    QApplication::sendEvent(&main(), &activate);
    EXPECT_EQ(QColorDialog::customColor(0), QColor(255, 0, 0));
    EXPECT_EQ(QColorDialog::customColor(2), QColor(0xEF, 0xCD, 0xAB));
    // Once a text is stored, slots it does not name are reset to unset white, so slot 4 loses its
    // 1,2,3.
    EXPECT_EQ(QColorDialog::customColor(4).rgba(), 0xFFFFFFFFu) << "unset";

    // Closing writes all 16 slots in upper-case hex in the same order, unset ones as FFFFFFFF,
    // e.g. (0x10, 0x20, 0x30) in slot 15 becomes "ColorP=302010".
    QColorDialog::setCustomColor(15, QColor(0x10, 0x20, 0x30));
    main().SpeedButton7Click();
    store.sync();
    EXPECT_EQ(store.value(QStringLiteral("CustomColors")).toString(),
              QStringLiteral("ColorA=0000FF\r\nColorB=FFFFFFFF\r\nColorC=ABCDEF\r\n"
                             "ColorD=FFFFFFFF\r\nColorE=FFFFFFFF\r\nColorF=FFFFFFFF\r\n"
                             "ColorG=FFFFFFFF\r\nColorH=FFFFFFFF\r\nColorI=FFFFFFFF\r\n"
                             "ColorJ=FFFFFFFF\r\nColorK=FFFFFFFF\r\nColorL=FFFFFFFF\r\n"
                             "ColorM=FFFFFFFF\r\nColorN=FFFFFFFF\r\nColorO=FFFFFFFF\r\n"
                             "ColorP=302010\r\n"));

    store.remove(QStringLiteral("CustomColors"));
    store.sync();
    clearCustomColors();
    // A plain close also writes the colours, as the expected empty text shows.
    main().show();
    main().close();
    store.sync();
    EXPECT_EQ(store.value(QStringLiteral("CustomColors")).toString().toStdString(), "")
        << "a dialog that never held a colour stores an empty text";
    clearCustomColors();
}

TEST_F(Common, ASettingsFileThatCannotBeWrittenIsReportedOnceAndTheWindowCloses) {
    const QByteArray old = "[Velikost]\r\nLevo=10\r\n";
    writeAll(QStringLiteral("Orvella.cfg"), old);
    {
        // While fullDisk is in scope, writing the settings must fail; its destructor ends the
        // limit before the checks.
        const FileSizeLimit fullDisk(old.size());
        main().SpeedButton7Click();
    }
    // The failure gives one warning and does not keep the window open.
    EXPECT_FALSE(main().isVisible());
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.asked()[0].icon, PromptIcon::Warning);
    EXPECT_TRUE(
        prompts.asked()[0].text.contains(QStringLiteral("Cannot create file \"Orvella.cfg\".")))
        << prompts.asked()[0].text.toStdString();
    // The old bytes survive, so a failed write leaves the earlier file whole.
    EXPECT_EQ(readAll(QStringLiteral("Orvella.cfg")), old.toStdString());
}

// A crafted file, options changed through the windows, the file rewritten at close and read
// back by the next start.
TEST_F(Common, SettingsRoundTripThroughTheWindows) {
    const QString file = QStringLiteral("Orvella.cfg");
    auto start = [&] {
        // The pair holds the platform first, so it is destroyed after the Application built on it.
        auto backEnd = createPlatform();
        auto windows = std::make_unique<Application>(*backEnd, prompts);
        windows->mainForm().show();
        // Lets the shown window settle before tests read positions.
        QApplication::processEvents();
        return std::pair(std::move(backEnd), std::move(windows));
    };
    // The file has a comment line, a key in different capitals (OPTSHOWREDPOINT), spaces around
    // '=' and keys and a section the program does not own.
    writeAll(file, "; operator's notes\r\n"
                   "[Velikost]\r\n"
                   "Levo=300\r\n"
                   "Gor=200\r\n"
                   "[Options]\r\n"
                   "OPTSHOWREDPOINT=1\r\n"
                   "optScaleIndex=2\r\n"
                   "opScaleValue=150\r\n"
                   "refreshRate=20\r\n"
                   "HotKey=Ctrl+F11\r\n"
                   "CbBeep=1\r\n"
                   "custom = kept\r\n"
                   "[Extra]\r\n"
                   "a = b\r\n");
    {
        auto [backEnd, windows] = start();
        TMainForm& form = windows->mainForm();
        Tfoptions& opts = windows->options();
        EXPECT_EQ(form.pos(), QPoint(300, 200));
        EXPECT_TRUE(opts.redpoint()->isChecked());
        EXPECT_EQ(opts.rgscale()->itemIndex(), 2);
        EXPECT_EQ(opts.Edit1()->text(), QStringLiteral("1.50"));
        EXPECT_EQ(opts.spinrefresh()->value(), 20);
        // A stored rate goes into the spin box but not the timers.
        EXPECT_EQ(form.desktopSource().timer().interval(), 200)
            << "the rate waits for Confirm Changes";
        EXPECT_EQ(windows->captureWindow().remembered().hotKey, QStringLiteral("Ctrl+F11"));
        EXPECT_TRUE(windows->captureWindow().remembered().beep);

        opts.redpoint()->setChecked(false);
        opts.Showcursor1()->setChecked(true);
        opts.rgscale()->setItemIndex(3);
        opts.scalepositionUpClick();
        opts.spinrefresh()->setValue(7);
        auto* network = opts.findChild<NetworkOutputGroup*>();
        ASSERT_NE(network, nullptr);
        network->port()->setValue(9123);
        // The port is taken on editingFinished, so the signal is emitted by hand after setValue.
        Q_EMIT network->port()->editingFinished();
        form.move(250, 150);
        prompts.answer({true, true}); // the auto-hide notice, "Don't show me again." ticked
        form.AutoHide1Click();
        form.stbarClick();
        // The Close button writes the file; leaving the block then destroys the windows before the
        // file is read.
        form.SpeedButton7Click();
    }
    // The comment line is dropped and known keys get their own spelling (optShowredpoint). Foreign
    // keys keep their place with the spaces removed, and new keys are appended to their section.
    // Every section ends with a blank line, [NetworkOutput] comes last, and opScaleValue 151 is
    // zoom 1.51 times 100.
    EXPECT_EQ(readAll(file), "[Velikost]\r\nLevo=250\r\nGor=150\r\n\r\n"
                             "[Options]\r\noptShowredpoint=0\r\noptScaleIndex=3\r\n"
                             "opScaleValue=151\r\nrefreshRate=7\r\nHotKey=Ctrl+F11\r\nCbBeep=1\r\n"
                             "custom=kept\r\noptShowcursor=1\r\noptCenter=1\r\n"
                             "optAutohideagain=1\r\noptAutohide=1\r\noptStbar=0\r\n\r\n"
                             "[Extra]\r\na=b\r\n\r\n"
                             "[NetworkOutput]\r\nEnabled=0\r\nPort=9123\r\nMaxFps=30\r\nSize=0\r\n"
                             "AllInterfaces=0\r\n\r\n");

    // A fresh start reads the written file and finds every change made through the windows.
    auto [backEnd, windows] = start();
    EXPECT_EQ(windows->mainForm().pos(), QPoint(250, 150));
    EXPECT_TRUE(windows->mainForm().autoHide());
    EXPECT_TRUE(windows->mainForm().autoHideNoticeOff());
    EXPECT_FALSE(windows->mainForm().taskbarButtonShown());
    EXPECT_TRUE(windows->options().Showcursor1()->isChecked());
    EXPECT_EQ(windows->options().Edit1()->text(), QStringLiteral("1.51"));
}

using OneScreen = OptionsTest;

TEST_F(OneScreen, DisplayListAndShowOnSecondDisplay) {
    options().show();
    // With one display the memo lists only the primary.
    EXPECT_EQ(memoLines(options()), displayLines(1, true, {0, 0, 1366, 768}));

    options().sb5()->click();
    // The toggle cannot stay down without a second display, and the display window stays a framed
    // 341 x 192 at the origin.
    EXPECT_FALSE(options().sb5()->isChecked()) << "one display: the toggle comes back up";
    EXPECT_EQ(monitor().geometry(), QRect(0, 0, 341, 192));
    EXPECT_FALSE(monitor().windowFlags().testFlag(Qt::FramelessWindowHint));
    options().SpeedButton2Click();
    EXPECT_EQ(monitor().pos(), QPoint(0, 0));
}

using TwoScreens = OptionsTest;

TEST_F(TwoScreens, DisplayListHasNineLinesPerDisplay) {
    options().show();
    EXPECT_EQ(memoLines(options()), displayLines(1, true, {0, 0, 1920, 1080}) +
                                        displayLines(2, false, {1920, 0, 1280, 720}));
}

TEST_F(TwoScreens, SizePresetsAndPlacementsFromTheOptions) {
    const QRect secondary(1920, 0, 1280, 720);
    options().show();
    EXPECT_EQ(options().rg1()->itemIndex(), 3) << "the window shows the preset of the start";
    EXPECT_EQ(monitor().geometry(), secondary);

    options().rg1()->setItemIndex(1);
    options().findChild<QPushButton*>(QStringLiteral("SpeedButton4"))->click();
    // The preset is taken from the primary's size, 1920 * 3/4 x 1080 * 3/4 = 1440 x 810, and
    // placed at the secondary's corner.
    EXPECT_EQ(monitor().geometry(), QRect(1920, 0, 1440, 810)) << "75 % where it stands";
    EXPECT_EQ(monitor().sizePreset(), 1);

    options().sb5()->click();
    EXPECT_FALSE(options().sb5()->isChecked());
    // Releasing the toggle puts the display window at the origin as a framed quarter of the
    // primary, 480 x 270, and turns the size item back to 3.
    EXPECT_EQ(monitor().geometry(), QRect(0, 0, 480, 270));
    EXPECT_FALSE(monitor().windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(options().rg1()->itemIndex(), 3);
    // The picture follows item 3, 60 x 38, as in the size table.
    EXPECT_EQ(options().Image1()->size(), QSize(60, 38));
    EXPECT_EQ(monitor().sizePreset(), 1) << "releasing does not change the preset";

    options().sb5()->click();
    EXPECT_TRUE(options().sb5()->isChecked());
    EXPECT_EQ(monitor().geometry(), secondary);
    EXPECT_TRUE(monitor().windowFlags().testFlag(Qt::FramelessWindowHint));

    options().SpeedButton3Click();
    EXPECT_FALSE(monitor().isVisible());
    EXPECT_FALSE(main().sbseconddisplay()->isChecked());
    EXPECT_TRUE(options().Image1()->isHidden());
    monitor().move(100, 100);
    options().SpeedButton2Click();
    EXPECT_TRUE(monitor().isVisible());
    EXPECT_FALSE(options().Image1()->isHidden());
    // Showing again places the window back on the secondary, ignoring the move made while it was
    // hidden.
    EXPECT_EQ(monitor().geometry(), secondary) << "back at the secondary display's corner";
}

// What the control window and the options window take from the file at their creation, on a
// primary display of 1920 x 1080.
TEST(TwoScreenSettings, WindowsTakeTheFileAtCreation) {
    using Check = std::function<void(TMainForm&, Tfoptions&, const RememberedCapture&)>;
    struct Case {
        // A case written as "-" writes no file, so the defaults below are checked.
        const char* lines; // "-" for no file
        Check check;
    };
    const Case cases[] = {
        {"-",
         [](TMainForm& f, Tfoptions& o, const RememberedCapture& capture) {
             EXPECT_EQ(f.pos(), QPoint(1420, 100));
             EXPECT_TRUE(o.cb2()->isChecked());
             EXPECT_FALSE(o.redpoint()->isChecked());
             EXPECT_FALSE(o.Showcursor1()->isChecked());
             EXPECT_EQ(o.rgscale()->itemIndex(), 1);
             EXPECT_EQ(o.Edit1()->text(), QStringLiteral("1.00"));
             EXPECT_EQ(o.spinrefresh()->value(), 5);
             EXPECT_FALSE(f.autoHide());
             EXPECT_FALSE(f.Timer2().isActive());
             EXPECT_TRUE(f.taskbarButtonShown());
             EXPECT_TRUE(f.stbar()->isChecked());
             EXPECT_EQ(capture.hotKey, QStringLiteral("None"));
             EXPECT_FALSE(capture.beep);
         }},
        {"[Velikost]\nLevo=-300",
         [](TMainForm& f, Tfoptions&, const RememberedCapture&) { EXPECT_EQ(f.x(), 5); }},
        {"[Velikost]\nLevo=1600",
         [](TMainForm& f, Tfoptions&, const RememberedCapture&) { EXPECT_EQ(f.x(), 5); }},
        {"[Velikost]\nLevo=1487\nGor=1040",
         [](TMainForm& f, Tfoptions&, const RememberedCapture&) {
             // 1487 + 433 = 1920 just fits, so x is kept, while 1040 + 278 > 1080 sends y to 5; in
             // the other cases 1600 + 433 > 1920 and -300 both give x = 5.
             EXPECT_EQ(f.pos(), QPoint(1487, 5));
         }},
        {"[Options]\nrefreshRate=5000",
         [](TMainForm& f, Tfoptions& o, const RememberedCapture&) {
             // A rate beyond the spin box range is held at 1000, and the timers stay at 200.
             EXPECT_EQ(o.spinrefresh()->value(), 1000);
             EXPECT_EQ(f.windowSource().timer().interval(), 200);
         }},
        {"[Options]\nrefreshRate=0",
         [](TMainForm&, Tfoptions& o, const RememberedCapture&) {
             // Rate 0 is raised to the minimum 1.
             EXPECT_EQ(o.spinrefresh()->value(), 1);
         }},
        {"[Options]\noptAutohide=2",
         [](TMainForm& f, Tfoptions&, const RememberedCapture&) {
             // Only 1 turns auto-hide on; 2 leaves it off and Timer2 stopped.
             EXPECT_FALSE(f.autoHide1()->isChecked());
             EXPECT_FALSE(f.Timer2().isActive());
         }},
        {"[Options]\noptAutohide=1\noptAutohideagain=1",
         [](TMainForm& f, Tfoptions&, const RememberedCapture&) {
             EXPECT_TRUE(f.autoHide1()->isChecked());
             EXPECT_TRUE(f.Timer2().isActive());
             EXPECT_TRUE(f.autoHideNoticeOff());
         }},
        {"[Options]\noptStbar=0",
         [](TMainForm& f, Tfoptions&, const RememberedCapture&) {
             EXPECT_FALSE(f.taskbarButtonShown());
             EXPECT_FALSE(f.stbar()->isChecked());
         }},
        {"[options]\noptshowREDPOINT=1\nOPTSHOWCURSOR=1\noptCenter=2",
         [](TMainForm&, Tfoptions& o, const RememberedCapture&) {
             // Section and key names match in any capitals, and optCenter=2 counts as off.
             EXPECT_TRUE(o.redpoint()->isChecked());
             EXPECT_TRUE(o.Showcursor1()->isChecked());
             EXPECT_FALSE(o.cb2()->isChecked());
         }},
        {"[Options]\noptScaleIndex=7\nopScaleValue=250",
         [](TMainForm&, Tfoptions& o, const RememberedCapture&) {
             // Index 7 is held at the last item, 3, and opScaleValue 250 gives 2.50, i.e. 25
             // tenths.
             EXPECT_EQ(o.rgscale()->itemIndex(), 3);
             EXPECT_EQ(o.Edit1()->text(), QStringLiteral("2.50"));
             EXPECT_EQ(o.zoomTenths(), 25.0);
         }},
        {"[Options]\noptScaleIndex=-2",
         [](TMainForm&, Tfoptions& o, const RememberedCapture&) {
             // A negative index leaves no item chosen, shown as -1.
             EXPECT_EQ(o.rgscale()->itemIndex(), -1);
         }},
        {"[Options]\nHotKey=Alt+F5\nCbBeep=$1",
         [](TMainForm&, Tfoptions&, const RememberedCapture& capture) {
             EXPECT_EQ(capture.hotKey, QStringLiteral("Alt+F5"));
             // A value written as "$1" still reads as on.
             EXPECT_TRUE(capture.beep);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // Every case gets a new ScratchPlace; the "-" case relies on finding no Orvella.cfg there.
        ScratchPlace scratch;
        if (QByteArray(c.lines) != "-")
            writeAll(QStringLiteral("Orvella.cfg"), QByteArray(c.lines) + "\n");
        ScriptedPrompts prompts;
        const auto platform = createPlatform();
        Application windows(*platform, prompts);
        c.check(windows.mainForm(), windows.options(), windows.captureWindow().remembered());
        // Reading any of these files raises no prompt.
        EXPECT_TRUE(prompts.asked().empty());
    }
}

// Every display option read from the file reaches the options, the display window and the file
// written at close, also where the control already showed the value before the file was read.
TEST(TwoScreenSettings, EveryStoredDisplayOptionReachesTheDisplayAndTheFileWrittenAtClose) {
    struct Case {
        const char* lines;
        bool center, cursor, redPoint;
        int scaleIndex;
        ScaleMode mode; // on the display window after start-up
        double zoom;
        // The display options in the file written at close, one "key=value" a line.
        const char* written;
    };
    // optCenter=5 reads as off and is written back as 0, and index -2 is written back as -1 while
    // the display keeps Resize, its mode from creation.
    const Case cases[] = {
        {"optCenter=0", false, false, false, 1, ScaleMode::Optimal, 1.0,
         "optShowcursor=0\noptShowredpoint=0\noptCenter=0\noptScaleIndex=1\nopScaleValue=100"},
        {"optCenter=5", false, false, false, 1, ScaleMode::Optimal, 1.0,
         "optShowcursor=0\noptShowredpoint=0\noptCenter=0\noptScaleIndex=1\nopScaleValue=100"},
        // No item chosen: the display keeps the scale mode it was created with.
        {"optScaleIndex=-2", true, false, false, -1, ScaleMode::Resize, 1.0,
         "optShowcursor=0\noptShowredpoint=0\noptCenter=1\noptScaleIndex=-1\nopScaleValue=100"},
        {"optScaleIndex=3\nopScaleValue=250", true, false, false, 3, ScaleMode::Stretch, 2.5,
         "optShowcursor=0\noptShowredpoint=0\noptCenter=1\noptScaleIndex=3\nopScaleValue=250"},
        {"optShowcursor=1", true, true, false, 1, ScaleMode::Optimal, 1.0,
         "optShowcursor=1\noptShowredpoint=0\noptCenter=1\noptScaleIndex=1\nopScaleValue=100"},
        {"optShowRedPoint=1", true, false, true, 1, ScaleMode::Optimal, 1.0,
         "optShowcursor=0\noptShowredpoint=1\noptCenter=1\noptScaleIndex=1\nopScaleValue=100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        ScratchPlace scratch;
        writeAll(QStringLiteral("Orvella.cfg"), QByteArray("[Options]\n") + c.lines + "\n");
        ScriptedPrompts prompts;
        const auto platform = createPlatform();
        {
            Application windows(*platform, prompts);
            windows.mainForm().show();
            QApplication::processEvents();
            Tfoptions& o = windows.options();
            EXPECT_EQ(o.cb2()->isChecked(), c.center);
            EXPECT_EQ(o.Showcursor1()->isChecked(), c.cursor);
            EXPECT_EQ(o.redpoint()->isChecked(), c.redPoint);
            EXPECT_EQ(o.rgscale()->itemIndex(), c.scaleIndex);
            const DisplayOptions& model = o.options();
            EXPECT_EQ(model.centred, c.center);
            EXPECT_EQ(model.showCursor, c.cursor);
            EXPECT_EQ(model.showRedPoint, c.redPoint);
            EXPECT_EQ(model.scaleIndex, c.scaleIndex);
            const ScaleParams shown = pictureView(windows.monitor())->scaleParams();
            EXPECT_EQ(shown.centred, c.center);
            EXPECT_EQ(shown.mode, c.mode);
            EXPECT_DOUBLE_EQ(shown.zoom, c.zoom);
            // Closing writes the file before the Application is destroyed at the end of the block.
            windows.mainForm().SpeedButton7Click();
        }
        const std::string written = readAll(QStringLiteral("Orvella.cfg"));
        for (const QString& line : QString::fromLatin1(c.written).split(u'\n'))
            EXPECT_NE(written.find("\n" + line.toStdString() + "\r\n"), std::string::npos)
                << line.toStdString() << " in\n"
                << written;
        EXPECT_TRUE(prompts.asked().empty());
    }
}

} // namespace
} // namespace orvella::test
