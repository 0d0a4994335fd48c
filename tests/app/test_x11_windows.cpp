// The windows on a real X server with two monitors: left 1920x1080 primary, right 1280x720.
#include "mainformfixture.h"

#include "../support/testfiles.h"
#include "display/uoptions.h"
#include "serverview.h"

#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <functional>

namespace orvella::test {
namespace {

using X11Windows = MainFormTest;

TEST_F(X11Windows, DisplayWindowCoversTheRightMonitor) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    const QRect right(1920, 0, 1280, 720);
    EXPECT_TRUE(settle([&] { return serverView(monitor()).geometry == right; }))
        << "display window on the server: " << serverView(monitor()).geometry.x() << ","
        << serverView(monitor()).geometry.y() << " " << serverView(monitor()).geometry.width()
        << "x" << serverView(monitor()).geometry.height();
    EXPECT_TRUE(main().sbseconddisplay()->isChecked());
    EXPECT_TRUE(app.options().sb5()->isChecked());

    // Closing hides it and unchecks the menu item; showing it again restores content and place.
    main().SpeedButton2Click();
    QImage frame(64, 48, QImage::Format_RGB888);
    frame.fill(QColor(10, 200, 30));
    app.sharedFrame().setFrame(frame);
    main().SpeedButton8Click();
    monitor().close();
    EXPECT_TRUE(settle([&] { return !serverView(monitor()).viewable; }));
    EXPECT_FALSE(main().sbseconddisplay()->isChecked());
    main().sbseconddisplayClick();
    EXPECT_TRUE(settle([&] { return serverView(monitor()).viewable; }));
    EXPECT_TRUE(settle([&] { return serverView(monitor()).geometry == right; }));
    EXPECT_TRUE(main().sbseconddisplay()->isChecked());
    EXPECT_EQ(image().bitmap().pixelColor(5, 5), QColor(10, 200, 30));
}

TEST_F(X11Windows, ControlWindowIsBorderlessOnThePrimaryMonitor) {
    EXPECT_TRUE(settle([&] { return serverView(main()).viewable; }));
    const QRect onServer = serverView(main()).geometry;
    EXPECT_EQ(onServer.size(), QSize(433, 278));
    EXPECT_TRUE(QRect(0, 0, 1920, 1080).contains(onServer));
}

// Whether or not a window manager activates the display window, its showing applies the stored
// options, and showing it from the options window ticks "Show Second Display".
TEST(X11Start, DisplayWindowTakesTheStoredOptionsWhenShown) {
    ScratchPlace scratch;
    writeAll(QStringLiteral("Orvella.cfg"), "[Options]\noptScaleIndex=2\nopScaleValue=150\n"
                                            "optCenter=0\n");
    ScriptedPrompts prompts;
    const auto platform = createPlatform();
    Application windows(*platform, prompts);
    windows.mainForm().show();
    TFmonitor& monitor = windows.monitor();
    ASSERT_TRUE(settle([&] { return serverView(monitor).viewable; }));
    const ScaleParams params = pictureView(monitor)->scaleParams();
    EXPECT_EQ(params.mode, ScaleMode::Scale);
    EXPECT_DOUBLE_EQ(params.zoom, 1.5);
    EXPECT_FALSE(params.centred);

    Tfoptions& options = windows.options();
    options.SpeedButton3Click();
    EXPECT_FALSE(windows.mainForm().sbseconddisplay()->isChecked());
    options.SpeedButton2Click();
    EXPECT_TRUE(settle([&] { return serverView(monitor).viewable; }));
    EXPECT_TRUE(windows.mainForm().sbseconddisplay()->isChecked());
    // So the menu's next click hides the window, as its tick says.
    windows.mainForm().sbseconddisplayClick();
    EXPECT_TRUE(settle([&] { return !serverView(monitor).viewable; }));
}

// A window that the window manager maximised takes the size of a preset, and the quarter size
// when "Show on second display" is released.
TEST_F(X11Windows, SizePresetsResizeAMaximisedWindow) {
    struct Case {
        const char* name;
        std::function<void()> apply;
        QRect onServer;
    };
    const Case cases[] = {
        {"75 %", [&] { monitor().N751Click(); }, {0, 0, 1440, 810}},
        {"50 %", [&] { monitor().N501Click(); }, {0, 0, 960, 540}},
        {"25 %", [&] { monitor().N251Click(); }, {0, 0, 480, 270}},
        {"Show on second display released",
         [&] {
             app.options().sb5()->setChecked(true);
             app.options().sb5()->click();
         },
         {0, 0, 480, 270}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        monitor().N251Click();
        monitor().placeOnPrimaryDisplay();
        monitor().setWindowState(Qt::WindowMaximized);
        // Without a window manager nobody maximises the window; the preset must work either way.
        settle([&] { return serverView(monitor()).geometry.width() > 480; });
        c.apply();
        EXPECT_FALSE(monitor().isMaximized());
        EXPECT_TRUE(settle([&] {
            return serverView(monitor()).geometry.size() == c.onServer.size();
        })) << serverView(monitor()).geometry.width()
            << "x" << serverView(monitor()).geometry.height();
    }
}

// All the captions of the options window are in view at once, without scroll arrows.
TEST_F(X11Windows, OptionsTabsFitTheWindow) {
    Tfoptions& options = app.options();
    options.show();
    ASSERT_TRUE(settle([&] { return serverView(options).viewable; }));
    QTabBar* bar = options.PageControl1()->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        SCOPED_TRACE(bar->tabText(i).toStdString());
        const QRect tab = bar->tabRect(i);
        EXPECT_TRUE(bar->rect().contains(tab));
        const QSize text = bar->fontMetrics().size(0, bar->tabText(i));
        EXPECT_GE(tab.width(), text.width());
        EXPECT_GE(tab.height(), text.height());
    }
    for (const QToolButton* arrow : bar->findChildren<QToolButton*>())
        EXPECT_FALSE(arrow->isVisible());
}

} // namespace
} // namespace orvella::test
