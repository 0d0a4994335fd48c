// The desktop source on the real X server: left monitor 1920x1080 primary, right 1280x720.
#include "mainformfixture.h"
#include "pointermarkcases.h"
#include "settle.h"

#include "capture/desktopcapture.h"
#include "capture/ualldesktop.h"
#include "capture/ugrab.h"
#include "display/uoptions.h"
#include "platform/x11/shmimagereader.h"
#include "platform/x11/xcbatoms.h"

#include <QCheckBox>
#include <QCursor>
#include <QTest>
#include <functional>

namespace orvella::test {
namespace {

// Lets the window system catch up until the condition holds or three seconds pass.
template <typename Condition> bool settle(Condition condition) {
    return waitUntil(condition, 3000);
}

// The screen as the X server has it, read with the plain request.
QImage screen(const QRect& area) {
    static x11::ShmImageReader reader(x11::ShmImageReader::Transfer::Request);
    const auto pixels = reader.read(reader.root(), area);
    return pixels ? pixels->image.copy() : QImage();
}

QColor screenPixel(QPoint p) {
    return screen(QRect(p, QSize(1, 1))).pixelColor(0, 0);
}

// A window of one colour at a known place on the screen.
std::unique_ptr<QWidget> colourWindow(QRect place, QColor colour) {
    auto window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint |
                                                         Qt::X11BypassWindowManagerHint);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, colour);
    window->setPalette(pal);
    window->setAutoFillBackground(true);
    window->setGeometry(place);
    window->show();
    return window;
}

class X11Desktop : public MainFormTest {
protected:
    X11Desktop() {
        red = colourWindow({100, 100, 200, 150}, Qt::red);
        blue = colourWindow({1500, 700, 300, 200}, Qt::blue);
        EXPECT_TRUE(settle([] {
            return screenPixel({200, 175}) == QColor(Qt::red) &&
                   screenPixel({1650, 800}) == QColor(Qt::blue);
        }));
    }

    // A drag on the shown overlay, as the mouse does it.
    void drag(QPoint from, QPoint to) {
        TFgrab& overlay = app.regionOverlay();
        overlay.show();
        QTest::mousePress(&overlay, Qt::LeftButton, {}, from);
        QTest::mouseMove(&overlay, to);
        QTest::mouseRelease(&overlay, Qt::LeftButton, {}, to);
    }

    DisplayOptions& options() { return app.options().options(); }

    std::unique_ptr<QWidget> red;
    std::unique_ptr<QWidget> blue;
};

TEST_F(X11Desktop, MirrorsThePrimaryMonitorToTheDisplayWindow) {
    startDesktop(0);
    main().desktopSource().tick();
    const QImage& frame = app.sharedFrame().frame();
    ASSERT_EQ(frame.size(), QSize(1920, 1080));
    EXPECT_EQ(frame.pixelColor(200, 175), QColor(Qt::red));
    EXPECT_EQ(frame.pixelColor(1650, 800), QColor(Qt::blue));
    EXPECT_EQ(frame.pixelColor(99, 175), screenPixel({99, 175}));
    EXPECT_EQ(image().bitmap().pixelColor(1650, 800), QColor(Qt::blue));
    EXPECT_EQ(main().slika()->bitmap().pixelColor(200, 175), QColor(Qt::red));

    // The display window paints the frame fitted into 1280 x 720: two thirds of each side.
    EXPECT_TRUE(settle([] {
        return screenPixel({1920 + 133, 117}) == QColor(Qt::red) &&
               screenPixel({1920 + 1100, 533}) == QColor(Qt::blue);
    })) << "display window at the red window's place: "
        << screenPixel({1920 + 133, 117}).name().toStdString();

    // A window moved to the right monitor leaves the frames.
    blue->move(2100, 100);
    EXPECT_TRUE(settle([] { return screenPixel({1650, 800}) != QColor(Qt::blue); }));
    main().desktopSource().tick();
    EXPECT_NE(app.sharedFrame().frame().pixelColor(1650, 800), QColor(Qt::blue));
}

TEST_F(X11Desktop, PartOfDesktopGivesExactlyTheDraggedRectangle) {
    // Over the red window's lower right corner, so that the content has edges.
    const QRect region(250, 200, 110, 80);
    const QPoint corners[][2] = {{region.topLeft(), region.bottomRight() + QPoint(1, 1)},
                                 {region.bottomRight() + QPoint(1, 1), region.topLeft()}};
    for (const auto& c : corners) {
        SCOPED_TRACE(testing::Message() << "from " << c[0].x() << "," << c[0].y());
        drag(c[0], c[1]);
        EXPECT_EQ(app.regionOverlay().grabRect().rect(), region);
        startDesktop(1);
        main().desktopSource().tick();
        const QImage frame = app.sharedFrame().frame().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(frame.size(), region.size());
        EXPECT_EQ(frame, screen(region));
        EXPECT_EQ(frame.pixelColor(0, 0), QColor(Qt::red));
        EXPECT_NE(frame.pixelColor(109, 79), QColor(Qt::red));
        EXPECT_EQ(image().bitmap().size(), region.size());
    }
}

TEST_F(X11Desktop, ChoosingAPartShowsTheScreenshotWithoutTheDialog) {
    app.desktopChoice().setChoice(1);
    prompts.answer({true, false, QDialog::Rejected}); // the overlay, closed by the system
    app.desktopChoice().BitBtn1Click();
    const QImage& shot = app.regionOverlay().picture();
    ASSERT_EQ(shot.size(), QSize(1920, 1080));
    EXPECT_EQ(shot.pixelColor(200, 175), QColor(Qt::red));
    EXPECT_EQ(prompts.asked().back().caption, QStringLiteral("Orvella"));
    EXPECT_TRUE(main().isVisible()) << "the control window comes back";
    EXPECT_EQ(app.desktopChoice().result(), QDialog::Accepted);
}

TEST_F(X11Desktop, AClickWithoutDragGivesEmptyFrames) {
    drag({400, 300}, {400, 300});
    EXPECT_TRUE(app.regionOverlay().grabRect().rect().isEmpty());
    startDesktop(1);
    options().showCursor = true;
    options().showRedPoint = true;
    main().desktopSource().tick();
    EXPECT_TRUE(app.sharedFrame().frame().isNull());
    EXPECT_TRUE(main().slika()->bitmap().isNull());
    // The display window shows nothing but black.
    EXPECT_TRUE(settle([] {
        const QImage shown = screen({1920, 0, 1280, 720});
        for (int y = 0; y < shown.height(); y += 40)
            for (int x = 0; x < shown.width(); x += 40)
                if (shown.pixelColor(x, y) != QColor(Qt::black))
                    return false;
        return true;
    }));
}

TEST_F(X11Desktop, PointerMarksLandAtThePointerInsideTheRegion) {
    const QRect region(250, 200, 110, 80);
    drag(region.topLeft(), region.bottomRight() + QPoint(1, 1));
    startDesktop(1);

    const QPoint pointer(300, 240);
    QCursor::setPos(pointer);
    ASSERT_TRUE(settle([&] { return QCursor::pos() == pointer; }));
    for (const PointerMarkCase& c : pointerMarkCases(Qt::red)) {
        options().showRedPoint = c.redPoint;
        options().showCursor = c.cursor;
        main().desktopSource().tick();
        const QPoint at = pointer - region.topLeft() + c.offset;
        EXPECT_EQ(app.sharedFrame().frame().pixelColor(at), c.expected) << c.name;
        EXPECT_EQ(main().desktopSource().capture().cursorOffset(), region.topLeft()) << c.name;
    }

    // With the pointer away from the region, nothing is drawn on the frame.
    options().showRedPoint = false;
    options().showCursor = false;
    main().desktopSource().tick();
    const QImage plain = app.sharedFrame().frame().copy();
    QCursor::setPos(800, 600);
    ASSERT_TRUE(settle([] { return QCursor::pos() == QPoint(800, 600); }));
    options().showRedPoint = true;
    options().showCursor = true;
    main().desktopSource().tick();
    EXPECT_EQ(app.sharedFrame().frame(), plain);
}

TEST_F(X11Desktop, StopAllDuringTheTickLeavesThePreviewCleared) {
    startDesktop(0);
    main().desktopSource().tick();
    ASSERT_EQ(main().slika()->bitmap().size(), QSize(1920, 1080));
    const QImage before = app.sharedFrame().frame().copy();

    // The operator's Stop All is waiting when the tick lets events run.
    QTimer::singleShot(0, &main(), &TMainForm::sbSTOPClick);
    main().desktopSource().tick();
    EXPECT_EQ(main().sourceMode(), SourceMode::None);
    EXPECT_FALSE(main().desktopSource().timer().isActive());
    const QImage& preview = main().slika()->bitmap();
    EXPECT_EQ(preview.size(), main().slika()->size() + QSize(1, 1));
    EXPECT_EQ(preview.pixelColor(preview.width() / 2, preview.height() / 2), QColor(Qt::black));
    EXPECT_EQ(image().bitmap().size(), image().size() + QSize(1, 1));
    EXPECT_EQ(app.sharedFrame().frame(), before);
}

void recolour(QWidget& window, QColor colour) {
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, colour);
    window.setPalette(pal);
}

// Until every window shows its colour on the screen and the server has done all that this
// program asked of it.
bool onScreen(const std::vector<std::pair<QWidget*, QColor>>& windows) {
    const bool shown = settle([&] {
        for (const auto& [window, colour] : windows)
            if (screenPixel(window->geometry().center()) != colour)
                return false;
        return true;
    });
    QApplication::processEvents();
    xcb_connection_t* c = x11::qtConnection();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return shown;
}

// Frames that follow the screen's changes (and, with ORVELLA_NO_DAMAGE, frames read whole every
// tick) against a whole-frame capture made at the same moment.
class X11DesktopChanges : public X11Desktop, public testing::WithParamInterface<bool> {
protected:
    X11DesktopChanges() {
        if (!GetParam())
            qputenv("ORVELLA_NO_DAMAGE", "1");
        // The control window changes by itself (its fading follows the pointer): off the
        // primary display, below the right one, it stays out of the frames.
        main().move(1930, 730);
        onScreen({});
    }
    ~X11DesktopChanges() override { qunsetenv("ORVELLA_NO_DAMAGE"); }

    QImage wholeCapture(DesktopChoice choice) {
        const QByteArray before = qgetenv("ORVELLA_NO_DAMAGE");
        qputenv("ORVELLA_NO_DAMAGE", "1");
        DesktopCapture capture(*platform);
        EXPECT_TRUE(capture.CaptureDesktop(choice, app.regionOverlay().grabRect(), options()));
        qputenv("ORVELLA_NO_DAMAGE", before);
        return capture.frame();
    }

    // The display window as the X server shows it, against the whole picture it paints.
    void expectDisplayShowsItsWholePaint(const char* name) {
        const QRect place(image().mapToGlobal(QPoint(0, 0)), image().size());
        const QImage painted = image().grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(settle([&] { return screen(place) == painted; }))
            << name << ": the display window's repainted parts differ from a whole paint";
    }
};

TEST_P(X11DesktopChanges, FramesEqualWholeFramesTakenAtTheSameMoment) {
    const bool followed = GetParam();
    std::vector<std::unique_ptr<QWidget>> few;
    for (QPoint at : {QPoint(700, 150), QPoint(1300, 950)})
        few.push_back(colourWindow({at, QSize(9, 7)}, Qt::yellow));
    std::vector<std::unique_ptr<QWidget>> many;
    for (int i = 0; i < 48; ++i)
        many.push_back(colourWindow({40 + (i % 8) * 230, 420 + (i / 8) * 90, 17, 13}, Qt::yellow));
    // Across the corners of the dragged region.
    const QRect region(250, 200, 110, 80);
    std::vector<std::unique_ptr<QWidget>> edges;
    for (QPoint at : {QPoint(240, 190), QPoint(350, 270), QPoint(355, 205)})
        edges.push_back(colourWindow({at, QSize(20, 20)}, Qt::green));
    drag(region.topLeft(), region.bottomRight() + QPoint(1, 1));
    options().showCursor = true;
    options().showRedPoint = true;

    const auto recolourAll = [](auto& windows, QColor colour) {
        std::vector<std::pair<QWidget*, QColor>> shown;
        for (auto& w : windows) {
            recolour(*w, colour);
            shown.emplace_back(w.get(), colour);
        }
        return onScreen(shown);
    };
    const auto pointerAt = [](QPoint p) {
        QCursor::setPos(p);
        return settle([p] { return QCursor::pos() == p; });
    };
    // Over the whole primary display, shown for one step.
    std::unique_ptr<QWidget> cover = colourWindow({0, 0, 1920, 1080}, Qt::darkBlue);
    cover->hide();
    const struct {
        const char* name;
        std::function<bool()> change;
        bool everything = false; // the step changes the whole frame
    } steps[] = {
        {"a few small places", [&] { return recolourAll(few, Qt::darkCyan); }},
        {"many places", [&] { return recolourAll(many, Qt::darkMagenta); }},
        {"the pointer moves into the region",
         [&] {
             return pointerAt({300, 240});
         }},
        {"the region's edges", [&] { return recolourAll(edges, Qt::darkYellow); }},
        {"under the pointer",
         [&] {
             return recolourAll(edges, Qt::cyan) && pointerAt({358, 208});
         }},
        {"the pointer leaves",
         [&] {
             return pointerAt({1000, 900});
         }},
        {"many places again", [&] { return recolourAll(many, Qt::gray); }},
        {"the whole display",
         [&] {
             cover->show();
             return onScreen({{cover.get(), Qt::darkBlue}});
         },
         true},
    };
    for (const DesktopChoice choice : {DesktopChoice::AllDesktop, DesktopChoice::PartOfDesktop}) {
        startDesktop(static_cast<int>(choice));
        pointerAt({365, 212});
        onScreen({});
        main().desktopSource().tick();
        // What the start changed on the screen is read by one more tick.
        onScreen({});
        main().desktopSource().tick();
        for (const auto& step : steps) {
            SCOPED_TRACE(testing::Message()
                         << step.name << ", choice " << static_cast<int>(choice));
            const QImage before = app.sharedFrame().frame();
            ASSERT_TRUE(step.change());
            main().desktopSource().tick();
            const QImage whole = wholeCapture(choice);
            const QImage& frame = app.sharedFrame().frame();
            ASSERT_EQ(frame.size(), whole.size());
            EXPECT_EQ(frame, whole);
            EXPECT_EQ(main().slika()->bitmap(), whole);
            // A small region is read as one rectangle.
            const QRegion changed = main().desktopSource().capture().changedSince(before);
            if (choice == DesktopChoice::AllDesktop || !followed) {
                EXPECT_EQ(changed == QRegion(frame.rect()), !followed || step.everything)
                    << "changes read: " << changed.boundingRect().width() << "x"
                    << changed.boundingRect().height();
            }
        }
        expectDisplayShowsItsWholePaint("after the steps");
        cover->hide();
        ASSERT_TRUE(onScreen({}));
    }
}

// With the preview collapsed nothing on the primary display moves: a tick finds nothing changed,
// reads nothing and writes nothing, and sends nothing to repaint.
TEST_P(X11DesktopChanges, AStillScreenCostsNoPixelWork) {
    startDesktop(0);
    options().showCursor = true;
    QCursor::setPos(500, 500);
    main().sb10Click();
    ASSERT_FALSE(main().isExpanded());
    main().desktopSource().tick();
    onScreen({});
    main().desktopSource().tick();
    onScreen({});
    const QImage before = app.sharedFrame().frame();
    main().desktopSource().tick();
    const QImage& after = app.sharedFrame().frame();
    EXPECT_EQ(after, wholeCapture(DesktopChoice::AllDesktop));
    if (GetParam()) {
        EXPECT_EQ(after.cacheKey(), before.cacheKey()) << "the frame was written";
        EXPECT_TRUE(main().desktopSource().capture().changedSince(before).isEmpty());
    } else {
        EXPECT_EQ(main().desktopSource().capture().changedSince(before), QRegion(after.rect()));
    }
}

// The expanded preview on the mirrored display repaints what the frame changed, and the server
// reports that repaint as a change of the screen; drawing that leaves the pixels as they were is
// no change of the frame, so the preview showing itself comes to rest. A window repainted in its
// own colour then changes nothing either, pointer marks included.
TEST_P(X11DesktopChanges, RepaintsThatLeaveThePixelsAsTheyWereChangeNothing) {
    startDesktop(0);
    options().showCursor = true;
    options().showRedPoint = true;
    ASSERT_TRUE(main().isExpanded());
    main().move(600, 300);
    const std::unique_ptr<QWidget> window = colourWindow({150, 700, 60, 40}, Qt::darkGreen);
    QCursor::setPos(170, 720);
    ASSERT_TRUE(onScreen({{window.get(), Qt::darkGreen}}));
    const auto stillTick = [&] {
        onScreen({});
        const QImage before = app.sharedFrame().frame();
        main().desktopSource().tick();
        return app.sharedFrame().frame().cacheKey() == before.cacheKey() &&
               main().desktopSource().capture().changedSince(before).isEmpty();
    };
    bool rested = false;
    for (int tick = 0; tick < 20 && !rested; ++tick)
        rested = stillTick();
    EXPECT_EQ(rested, GetParam()) << "the preview's own repaints kept changing the frame";
    window->repaint();
    EXPECT_EQ(stillTick(), GetParam()) << "the repaint in the same colour changed the frame";
    EXPECT_EQ(app.sharedFrame().frame(), wholeCapture(DesktopChoice::AllDesktop));
}

// The source's own timer rests while the screen is still; a change of the screen, the preview
// opened and the pointer marks switched on each bring the next frame without any other change.
// Without DAMAGE every interval reads a frame.
TEST_P(X11DesktopChanges, AStillScreenLetsTheTicksRestUntilSomethingChanges) {
    // Wholly off the screen, the control window's own repaints change no pixel the server
    // could tell of.
    main().move(3300, 1200);
    startDesktop(0);
    main().applyUpdateRate(50);
    SourceTimer& timer = main().desktopSource().timer();
    // The ticks in a while of fifty intervals; slow ticks (a sanitizer build) take fewer.
    const auto ticksInAWhile = [&] { return ticksWhileEventsRun(timer, 1000); };
    const auto resting = [&] { return settle([&] { return timer.isResting(); }); };
    const QPoint inRed = red->geometry().center();
    timer.start();
    if (!GetParam()) {
        EXPECT_TRUE(frameShows(inRed, Qt::red));
        EXPECT_FALSE(timer.isResting());
        EXPECT_GE(ticksInAWhile(), 15);
        return;
    }
    ASSERT_TRUE(resting()) << "a still screen kept the ticks going";
    EXPECT_LE(ticksInAWhile(), 5);

    recolour(*red, Qt::darkRed);
    EXPECT_TRUE(frameShows(inRed, Qt::darkRed)) << "a change of the screen while resting";
    EXPECT_TRUE(settle([&] { return image().bitmap() == app.sharedFrame().frame(); }));
    ASSERT_TRUE(resting());

    main().sb10Click();
    ASSERT_FALSE(main().isExpanded());
    recolour(*red, Qt::darkMagenta);
    ASSERT_TRUE(frameShows(inRed, Qt::darkMagenta));
    ASSERT_TRUE(resting());
    EXPECT_NE(main().slika()->bitmap(), app.sharedFrame().frame());
    main().sb10Click();
    EXPECT_TRUE(settle([&] { return main().slika()->bitmap() == app.sharedFrame().frame(); }))
        << "the preview opened while resting";

    ASSERT_TRUE(resting());
    app.options().Showcursor1()->setChecked(true);
    EXPECT_FALSE(timer.isResting()) << "the pointer marks switched on";
    EXPECT_GE(ticksInAWhile(), 15) << "the marks follow the pointer at every tick";
    app.options().Showcursor1()->setChecked(false);
    EXPECT_TRUE(resting());
}

INSTANTIATE_TEST_SUITE_P(, X11DesktopChanges, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "FollowingChanges" : "WholeFramesWithoutDamage";
                         });

} // namespace
} // namespace orvella::test
