// The audience picture on scaled displays, on the real X server: left monitor 1920x1080 primary,
// right 1280x720 (device pixels). CMake runs this binary once per scale factor (QT_SCALE_FACTOR
// or QT_SCREEN_SCALE_FACTORS), so every case here holds at each of them; the expectations are
// in device pixels, read back from the X server.
#include "../app/mainformfixture.h"
#include "pointermarkcases.h"

#include "capture/ualldesktop.h"
#include "capture/ugrab.h"
#include "display/uoptions.h"
#include "screenpixels.h"
#include "serverview.h"

#include <QCheckBox>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <iterator>

namespace orvella::test {
namespace {

const QRect kAudience(1920, 0, 1280, 720);

// Black and white pixels in turn, one device pixel each.
QImage checkerboard(QSize size) {
    QImage board(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            board.setPixel(x, y, (x + y) % 2 ? 0xffffffff : 0xff000000);
    return board;
}

// A window on the primary monitor that shows a picture pixel for pixel, or one colour, whatever
// the scale: the picture is made at the window's size in device pixels.
class PatternWindow final : public QWidget {
public:
    PatternWindow(QRect place, QColor colour) : m_colour(colour) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(place);
        show();
    }
    // The window's place on the screen, as the X server has it.
    QRect device() const { return serverView(*this).geometry; }
    QImage picture() const {
        if (m_colour.isValid()) {
            QImage solid(deviceSize(), QImage::Format_RGB32);
            solid.fill(m_colour);
            return solid;
        }
        return checkerboard(deviceSize());
    }

protected:
    QSize deviceSize() const { return (QSizeF(size()) * devicePixelRatioF()).toSize(); }

    void paintEvent(QPaintEvent*) override {
        QImage shown = picture();
        shown.setDevicePixelRatio(devicePixelRatioF());
        QPainter(this).drawImage(0, 0, shown);
    }

private:
    QColor m_colour;
};

// The bounding box of the pixels of one colour in a picture.
QRect boxOf(const QImage& picture, QColor colour) {
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

class X11Scaled : public MainFormTest {
protected:
    X11Scaled() {
        // Logical places whole at every scale factor tested.
        board = std::make_unique<PatternWindow>(QRect(200, 200, 60, 40), QColor());
        blue = std::make_unique<PatternWindow>(QRect(400, 200, 100, 80), Qt::blue);
        EXPECT_TRUE(settle([&] {
            return screen(board->device()) == board->picture() &&
                   screen(blue->device()) == blue->picture();
        })) << "the pattern windows are on the screen";
        EXPECT_TRUE(settle([&] { return serverView(monitor()).geometry == kAudience; }))
            << "the display window covers the audience monitor";
    }

    // A drag on the shown overlay with the real pointer, at device pixels; the control window
    // is hidden meanwhile, as choosing a part hides it.
    void drag(QPoint from, QPoint to) {
        TFgrab& overlay = app.regionOverlay();
        main().hide();
        // Windows that pass by the window manager would stay over the overlay.
        board->lower();
        blue->lower();
        overlay.show();
        ASSERT_TRUE(settle([&] { return serverView(overlay).viewable; }));
        xdotool({"mousemove", QString::number(from.x()), QString::number(from.y())});
        xdotool({"mousedown", "1"});
        xdotool({"mousemove", QString::number(to.x()), QString::number(to.y())});
        xdotool({"mouseup", "1"});
        ASSERT_TRUE(settle([&] { return !overlay.isVisible(); })) << "the mouse-up ends it";
        ASSERT_TRUE(settle([&] { return !serverView(overlay).viewable; }));
        main().show();
    }

    // The desktop source on a part of the desktop, frames sent to the display automatically.
    void startPartOfDesktop() {
        app.desktopChoice().setChoice(1);
        prompts.answer({true, false, QDialog::Accepted});
        main().SpeedButton1Click();
        main().Timer3zaslon().stop(); // the test runs the ticks itself
        main().cbx1()->setChecked(true);
    }

    std::unique_ptr<PatternWindow> board;
    std::unique_ptr<PatternWindow> blue;
};

TEST_F(X11Scaled, PartOfDesktopInNormalModeArrivesPixelForPixel) {
    const QRect region = board->device();
    const QPoint corners[][2] = {{region.topLeft(), region.bottomRight() + QPoint(1, 1)},
                                 {region.bottomRight() + QPoint(1, 1), region.topLeft()}};
    for (const auto& c : corners) {
        SCOPED_TRACE(testing::Message() << "drag from " << c[0].x() << "," << c[0].y());
        drag(c[0], c[1]);
        EXPECT_EQ(app.regionOverlay().grabRect().rect(), region);
        startPartOfDesktop();
        const ScaleParams normal{ScaleMode::Normal, 1.0, true};
        image().setScaleParams(normal);
        main().Timer3zaslonTimer();
        EXPECT_EQ(app.sharedFrame().frame().convertToFormat(QImage::Format_RGB32),
                  board->picture());

        const QRect drawn =
            drawnRect(kAudience.size(), region.size(), normal).translated(kAudience.topLeft());
        EXPECT_TRUE(settle([&] { return screen(drawn) == board->picture(); }))
            << "the checkerboard on the audience monitor at " << drawn.x() << "," << drawn.y();
    }
}

TEST_F(X11Scaled, FittedModesDrawTheScaleGeometryInDevicePixels) {
    const struct {
        const char* name;
        QSize frame;
        ScaleParams params;
    } cases[] = {
        {"optimal smaller keeps its size", {301, 199}, {ScaleMode::Optimal, 1, true}},
        {"optimal larger fits", {1920, 1080}, {ScaleMode::Optimal, 1, true}},
        {"optimal one side larger", {2000, 300}, {ScaleMode::Optimal, 1, true}},
        {"stretch", {300, 200}, {ScaleMode::Stretch, 1, true}},
        {"scale", {300, 200}, {ScaleMode::Scale, 1.5, true}},
        {"resize top-left", {300, 400}, {ScaleMode::Resize, 1, false}},
    };
    for (const auto& c : cases) {
        QImage frame(c.frame, QImage::Format_RGB32);
        frame.fill(Qt::green);
        image().setScaleParams(c.params);
        image().setBitmap(frame);
        const QRect expected = drawnRect(kAudience.size(), c.frame, c.params);
        EXPECT_TRUE(settle([&] { return boxOf(screen(kAudience), Qt::green) == expected; }))
            << c.name;
    }
}

TEST_F(X11Scaled, PointerMarksLandAtThePointer) {
    const QRect region = blue->device();
    drag(region.topLeft(), region.bottomRight() + QPoint(1, 1));
    startPartOfDesktop();
    // The pointer at a device pixel that is a whole logical one at every scale tested, and at
    // one that falls between two logical pixels at 1.5.
    for (const QPoint within : {QPoint(30, 24), QPoint(31, 25)}) {
        const QPoint pointer = region.topLeft() + within;
        xdotool({"mousemove", QString::number(pointer.x()), QString::number(pointer.y())});
        std::vector<PointerMarkCase> cases = pointerMarkCases(Qt::blue);
        std::ranges::copy(pointerMarkEdgeCases(Qt::blue), std::back_inserter(cases));
        for (const PointerMarkCase& c : cases) {
            app.options().options().showRedPoint = c.redPoint;
            app.options().options().showCursor = c.cursor;
            main().Timer3zaslonTimer();
            EXPECT_EQ(app.sharedFrame().frame().pixelColor(pointer - region.topLeft() + c.offset),
                      c.expected)
                << c.name << " with the pointer at " << pointer.x() << "," << pointer.y();
        }
    }
}

} // namespace
} // namespace orvella::test
