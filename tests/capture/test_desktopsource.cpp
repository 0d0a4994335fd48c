// The desktop source's logic without a screen to read: choice dialog, region overlay, update
// rate, and a tick whose frame fails.
#include "mainformfixture.h"

#include "capture/ualldesktop.h"
#include "capture/ugrab.h"
#include "capture/updaterate.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace orvella::test {
namespace {

// The expectations trace integer division of 1000 by the rate: 1000/3 gives 333 and 1000/7 gives
// 142, truncated. Rates of 1 or below, including 0 and negatives, give 1000 ms. Rates of 1000 or
// above give 1 ms.
TEST(UpdateRate, IntervalIsThousandDivRateWithinOneToThousand) {
    const struct {
        int rate;
        int intervalMs;
    } cases[] = {{5, 200},  {3, 333},  {7, 142},   {1000, 1},
                 {1, 1000}, {0, 1000}, {-4, 1000}, {5000, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(updateIntervalMs(c.rate), c.intervalMs) << c.rate;
}

// A screenshot with a different colour in every pixel, so a wrong offset shows.
QImage pattern(QSize size) {
    // Red follows x and green follows y. On the 200x120 shots used here, no two pixels share a
    // colour, so any one-pixel offset in a copy or an inversion changes the colour read.
    QImage shot(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            shot.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 3) % 256));
    return shot;
}

// Each drag direction must give the same rectangle: left and top take the smaller coordinates,
// right and bottom the larger ones. A click gives a rectangle whose two corners are the same
// point.
TEST(RegionOverlay, DragsGiveTheNormalisedRectangle) {
    const struct {
        const char* name;
        QPoint down;
        QPoint up;
        GrabRect expected;
    } cases[] = {
        {"down-right", {40, 30}, {150, 90}, {40, 30, 150, 90}},
        {"up-left", {150, 90}, {40, 30}, {40, 30, 150, 90}},
        {"up-right", {40, 90}, {150, 30}, {40, 30, 150, 90}},
        {"down-left", {150, 30}, {40, 90}, {40, 30, 150, 90}},
        {"click", {70, 60}, {70, 60}, {70, 60, 70, 60}},
    };
    for (const auto& c : cases) {
        TFgrab overlay;
        overlay.setScreenshot(pattern({200, 120}));
        overlay.show();
        QTest::mousePress(&overlay, Qt::LeftButton, {}, c.down);
        // The move between press and release goes through the dragging path, as a real drag would,
        // before the release sets the corner.
        QTest::mouseMove(&overlay, (c.down + c.up) / 2);
        QTest::mouseRelease(&overlay, Qt::LeftButton, {}, c.up);
        EXPECT_EQ(overlay.grabRect(), c.expected) << c.name;
        EXPECT_FALSE(overlay.isVisible()) << c.name << ": the mouse-up ends the overlay";
        EXPECT_EQ(overlay.result(), QDialog::Accepted) << c.name;
    }
}

// A first drag sets the right and bottom to 50,40. A later press without a release moves only the
// left and top.
TEST(RegionOverlay, ClosingWithoutMouseUpKeepsTheRightAndBottom) {
    TFgrab overlay;
    overlay.ImageGrabMouseDown({10, 10});
    overlay.ImageGrabMouseUp({50, 40});
    overlay.show();
    overlay.ImageGrabMouseDown({20, 15});
    overlay.close();
    EXPECT_EQ(overlay.grabRect(), (GrabRect{20, 15, 50, 40}));
    // rect() treats right and bottom as exclusive: 20..50 by 15..40 gives a width of 30 and a
    // height of 25.
    EXPECT_EQ(overlay.grabRect().rect(), QRect(20, 15, 30, 25));
    // A press below and right of the old corner leaves a region with no area.
    overlay.ImageGrabMouseDown({60, 50});
    // With left 60 past right 50 and top 50 past bottom 40, the rectangle has negative size and is
    // empty.
    EXPECT_TRUE(overlay.grabRect().rect().isEmpty());
}

// The band is drawn by inverting the screenshot's pixels. Drawing the same band again restores
// them, which is how a move erases the previous band.
TEST(RegionOverlay, RubberBandInvertsAndMovingErasesThePreviousOne) {
    const QImage shot = pattern({200, 120});
    TFgrab overlay;
    overlay.setScreenshot(shot);
    // Inverts each channel as 255 minus its value, the colour an inverted pixel must show.
    auto inverted = [](QRgb c) {
        return QColor(qRgb(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c)));
    };
    auto at = [&](QPoint p) { return overlay.picture().pixelColor(p); };

    overlay.ImageGrabMouseMove({90, 90}); // not dragging: nothing drawn
    EXPECT_EQ(overlay.picture(), shot);
    overlay.ImageGrabMouseDown({20, 20});
    EXPECT_EQ(overlay.picture(), shot) << "nothing is drawn at mouse-down";
    overlay.ImageGrabMouseMove({120, 80});
    EXPECT_EQ(at({20, 20}), inverted(shot.pixel(20, 20)));
    EXPECT_EQ(at({120, 80}), inverted(shot.pixel(120, 80)));
    // 120,80 is a corner only of the first band, so it must be back to the screenshot's colour.
    // 20,20 is a corner of both bands, so it stays inverted.
    overlay.ImageGrabMouseMove({60, 50});
    // The first band is gone where the second does not lie; the second is drawn.
    EXPECT_EQ(at({120, 80}), QColor(shot.pixel(120, 80)));
    EXPECT_EQ(at({60, 50}), inverted(shot.pixel(60, 50)));
    EXPECT_EQ(at({20, 20}), inverted(shot.pixel(20, 20)));
    // Only pixels within the pen's reach of the second band changed.
    const QRect band(QPoint(20, 20), QPoint(60, 50));
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            // The ring is every pixel within 2 of the band's outline, inside or outside. Only
            // those pixels may differ from the screenshot.
            const bool nearBand = band.adjusted(-2, -2, 2, 2).contains(x, y) &&
                                  !band.adjusted(2, 2, -2, -2).contains(x, y);
            if (!nearBand) {
                // ASSERT ends the scan at the first wrong pixel, so one offset fault reports one
                // failure instead of thousands.
                ASSERT_EQ(at({x, y}), QColor(shot.pixel(x, y))) << x << "," << y;
            }
        }
    overlay.ImageGrabMouseUp({60, 50});
    EXPECT_EQ(at({60, 50}), inverted(shot.pixel(60, 50))) << "the last band stays";
}

TEST(RegionOverlay, LabelAndPlace) {
    TFgrab overlay;
    EXPECT_EQ(overlay.windowTitle(), QStringLiteral("Orvella"));
    EXPECT_TRUE(overlay.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(overlay.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(overlay.Label1()->pos(), QPoint(32, 40));
    EXPECT_EQ(overlay.Label1()->text(),
              QStringLiteral("   Hold down the left mouse button on the desktop and drag the "
                             "mouse to define the bounded area, and release the button   "));
    EXPECT_TRUE(overlay.Label1()->font().bold());
    EXPECT_EQ(overlay.Label1()->font().pixelSize(), 13);
    overlay.show();
    // Once shown, the overlay covers the primary screen's available geometry.
    EXPECT_EQ(overlay.geometry(), QGuiApplication::primaryScreen()->availableGeometry());
    overlay.close();
}

using DesktopButton = MainFormTest;

TEST_F(DesktopButton, ChoiceDialogHasItsControlsAndKeepsTheChoice) {
    TfAlldesktop& dialog = app.desktopChoice();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Orvella"));
    EXPECT_EQ(dialog.size(), QSize(342, 160));
    EXPECT_EQ(dialog.rg1()->title(), QStringLiteral(" Display"));
    const auto items = dialog.rg1()->findChildren<QRadioButton*>();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("All Desktop"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("Part of Desktop"));
    EXPECT_EQ(dialog.choice(), 0);
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->text(), "OK");
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("BitBtn2"))->text(), "Cancel");

    // Cancel from the real dialog, then OK: the choice made before stays.
    items[1]->click();
    // exec() blocks in its own event loop, so the button click is queued with a zero-delay timer
    // to run inside that loop.
    QTimer::singleShot(0, &dialog, [&] { dialog.BitBtn2Click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(dialog.choice(), 1);
    items[0]->click();
    QTimer::singleShot(0, &dialog, [&] { dialog.BitBtn1Click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.choice(), 0);
}

TEST_F(DesktopButton, CancelStopsAllAndOkStartsTheDesktopTick) {
    main().SpeedButton2Click(); // the clipboard source runs first
    main().cbx1()->setChecked(true);

    // The scripted answers include QDialog::Rejected for the choice dialog. A rejected choice
    // still stops every source: the mode is None, the marker is hidden and the desktop timer is
    // off.
    prompts.answer({true, false, QDialog::Rejected});
    main().SpeedButton1Click();
    EXPECT_EQ(main().sourceMode(), SourceMode::None);
    EXPECT_FALSE(main().marker()->isVisible());
    EXPECT_FALSE(main().desktopSource().timer().isActive());

    // The window timer is started and cbx1 is re-checked so the checks below show that OK stops
    // the one and unchecks the other.
    main().windowSource().timer().start();
    main().cbx1()->setChecked(true);
    prompts.answer({true, false, QDialog::Accepted});
    main().SpeedButton1Click();
    EXPECT_EQ(main().sourceMode(), SourceMode::Desktop);
    EXPECT_TRUE(main().marker()->isVisible());
    EXPECT_FALSE(main().cbx1()->isChecked());
    EXPECT_TRUE(main().xpanel1()->isVisible());
    EXPECT_FALSE(main().Panel2()->isVisible());
    EXPECT_TRUE(image().isVisibleTo(&monitor()));
    EXPECT_FALSE(main().clipboardSource().watching());
    EXPECT_FALSE(main().windowSource().timer().isActive());
    EXPECT_TRUE(main().desktopSource().timer().isActive());
    // 200 ms is the interval the rate-5 case gives in the first test.
    EXPECT_EQ(main().desktopSource().timer().interval(), 200);
    ASSERT_EQ(prompts.asked().size(), 2u);
    // Two prompts are recorded, and the second one is the modal choice dialog.
    EXPECT_EQ(prompts.asked()[1].kind, QStringLiteral("modal"));
}

TEST_F(DesktopButton, UpdateRateSetsBothCaptureTimers) {
    // A rate of 7 gives 142 ms on both timers. SpeedButton7Click then sets both back to 1000 ms.
    main().applyUpdateRate(7);
    EXPECT_EQ(main().windowSource().timer().interval(), 142);
    EXPECT_EQ(main().desktopSource().timer().interval(), 142);
    main().SpeedButton7Click();
    EXPECT_EQ(main().windowSource().timer().interval(), 1000);
    EXPECT_EQ(main().desktopSource().timer().interval(), 1000);
}

TEST_F(DesktopButton, AFailedFrameLeavesEverythingAsItWas) {
    prompts.answer({true, false, QDialog::Accepted});
    main().SpeedButton1Click();
    main().cbx1()->setChecked(true);
    // The frame is copied before the tick. The comparison after the tick checks pixels, so any
    // change made by the failed read would show.
    const QImage before = app.sharedFrame().frame();
    main().windowSource().timer().start();
    main().desktopSource().tick(); // the null platform reads no screen
    EXPECT_EQ(app.sharedFrame().frame(), before);
    // The failed tick leaves the window timer stopped, although it was started just before.
    EXPECT_FALSE(main().windowSource().timer().isActive());
    EXPECT_TRUE(main().desktopSource().timer().isActive()) << "the next tick tries again";
}

} // namespace
} // namespace orvella::test
