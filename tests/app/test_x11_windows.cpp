// The windows on a real X server with two monitors: left 1920x1080 primary, right 1280x720.
#include "mainformfixture.h"

#include "display/uoptions.h"
#include "serverview.h"

#include <QToolButton>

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
    main().sharedFrame() = QImage(64, 48, QImage::Format_RGB888);
    main().sharedFrame().fill(QColor(10, 200, 30));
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

} // namespace
} // namespace orvella::test
