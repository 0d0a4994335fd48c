// The audience picture on scaled displays, on the real X server: left monitor 1920x1080 primary,
// right 1280x720 (device pixels). CMake runs this binary once per scale factor (QT_SCALE_FACTOR
// or QT_SCREEN_SCALE_FACTORS), so every case here holds at each of them; the expectations are
// in device pixels, read back from the X server.
#include "mainformfixture.h"
#include "pointermarkcases.h"

#include "app/presentercontrols.h"
#include "capture/ualldesktop.h"
#include "capture/ugrab.h"
#include "display/audiencecover.h"
#include "display/devicepixels.h"
#include "display/uoptions.h"
#include "screenpixels.h"
#include "serverview.h"
#include "ticker/trealtimemarquee.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPainter>
#include <QScreen>
#include <QTextDocument>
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

// The bounding box of the pixels of any colour but one.
QRect boxNotOf(const QImage& picture, QColor background) {
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

std::string describeBox(const QRect& box) {
    return box.isNull() ? std::string("nothing")
                        : QStringLiteral("%1,%2 %3x%4")
                              .arg(box.x())
                              .arg(box.y())
                              .arg(box.width())
                              .arg(box.height())
                              .toStdString();
}

// The first column from the left with a pixel other than the background; -1 for none.
int firstColumnNotOf(const QImage& picture, QColor background) {
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (picture.pixelColor(x, y) != background)
                return x;
    return -1;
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

    // The audience monitor's scale factor; the display window may learn that it is there only
    // after the window manager has placed it.
    qreal audienceRatio() { return monitor().audienceScreen()->devicePixelRatio(); }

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
        // Over the control window again, as at the start, and drawn again where the overlay
        // covered them before the desktop is read.
        board->raise();
        blue->raise();
        ASSERT_TRUE(settle([&] {
            return screen(board->device()) == board->picture() &&
                   screen(blue->device()) == blue->picture();
        })) << "the pattern windows are drawn again";
    }

    // The desktop source on a part of the desktop, frames sent to the display automatically.
    void startPartOfDesktop() {
        app.desktopChoice().setChoice(1);
        prompts.answer({true, false, QDialog::Accepted});
        main().SpeedButton1Click();
        main().desktopSource().timer().stop(); // the test runs the ticks itself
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
        main().desktopSource().tick();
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
            main().desktopSource().tick();
            EXPECT_EQ(app.sharedFrame().frame().pixelColor(pointer - region.topLeft() + c.offset),
                      c.expected)
                << c.name << " with the pointer at " << pointer.x() << "," << pointer.y();
        }
    }
}

TEST_F(X11Scaled, TickerMovesAtItsSetSpeedInDevicePixels) {
    const QColor background(0, 0, 96);
    TRealTimeMarquee& ticker = *monitor().rtmdis();
    ticker.setColor(background);
    ticker.setTextColor(Qt::yellow);
    ticker.setText(QStringLiteral("I"));
    ticker.setInterval(10);
    ticker.setStep(2); // 200 device pixels per second
    monitor().showTicker(40);
    // Rows across the middle of the ticker along the audience monitor's bottom edge.
    const int tickerRows = qRound(40 * audienceRatio());
    const QRect band(kAudience.x(), kAudience.bottom() + 1 - tickerRows * 3 / 4, kAudience.width(),
                     tickerRows / 2);

    ASSERT_TRUE(settle(
        [&] {
            const QImage shown = screen(band);
            const int left = firstColumnNotOf(shown, background);
            return shown.pixelColor(0, 0) == background && left >= 0 &&
                   left < kAudience.width() - 60;
        },
        10000))
        << "the text enters from the right";
    QElapsedTimer clock;
    clock.start();
    const QImage before = screen(band);
    const qint64 beforeMs = clock.elapsed();
    runEventsFor(1500);
    const QImage after = screen(band);
    const double seconds = (clock.elapsed() - beforeMs) / 1000.0;

    const int from = firstColumnNotOf(before, background);
    const int to = firstColumnNotOf(after, background);
    ASSERT_GE(to, 0);
    const double ratio = (from - to) / (200 * seconds);
    EXPECT_GT(ratio, 0.7) << "moved " << from - to << " device pixels in " << seconds << " s";
    EXPECT_LT(ratio, 1.3) << "moved " << from - to << " device pixels in " << seconds << " s";
    // Moved by whole device pixels, the glyph arrives the same wherever it is.
    const int glyphWidth = std::min(8, kAudience.width() - from);
    EXPECT_EQ(after.copy(to, 0, glyphWidth, band.height()),
              before.copy(from, 0, glyphWidth, band.height()));
}

// Pixels between the background and the text colour met along a row from the left, up to and
// including the first one of the text colour.
int edgeWidth(const QImage& picture, int y, QColor background, QColor text) {
    int between = 0;
    for (int x = 0; x < picture.width(); ++x) {
        const QColor pixel = picture.pixelColor(x, y);
        if (pixel == text)
            return between;
        if (pixel != background)
            ++between;
    }
    return -1;
}

TEST_F(X11Scaled, TextIsLaidOutAtTheDisplaysScale) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(48);
    QTextDocument text;
    text.setDefaultFont(font);
    text.setPlainText(QStringLiteral("H"));
    monitor().showText(text);
    const qreal ratio = audienceRatio();
    // The glyph's height at the font's point size, in logical pixels, as the layout sees it.
    const qreal logicalHeight = QFontMetricsF(font).tightBoundingRect(QStringLiteral("H")).height();

    const QRect area(kAudience.topLeft(), QSize(400, 300));
    QRect glyph;
    ASSERT_TRUE(settle([&] {
        const QImage shown = screen(area);
        glyph = boxOf(shown, Qt::black);
        return shown.pixelColor(0, 0) == Qt::white && glyph.isValid();
    })) << "the text shows on the audience monitor";
    EXPECT_NEAR(glyph.height(), logicalHeight * ratio, 2)
        << "at a point size of 48 the H is " << logicalHeight << " logical pixels high";
    // Drawn at the display's resolution, an edge of the stem has at most one pixel between
    // white and black; a picture drawn at a lower resolution and enlarged has more.
    const QImage shown = screen(area);
    const int middle = glyph.center().y();
    const int edge = edgeWidth(shown, middle, Qt::white, Qt::black);
    EXPECT_GE(edge, 0);
    EXPECT_LE(edge, 1) << "the stem's left edge at row " << middle;
}

// Black, Freeze and Logo cover the whole audience monitor, ticker included, to its last device
// pixel: the frozen picture keeps the frame pixel for pixel and the ticker where it was while
// the frame changes, and the logo is drawn by the display options in device pixels.
TEST_F(X11Scaled, CoverStatesFillTheAudienceMonitorInDevicePixels) {
    main().hide();
    board->hide();
    blue->hide();
    const ScaleParams normal{ScaleMode::Normal, 1.0, true};
    image().setScaleParams(normal);
    const QImage frame = checkerboard({64, 48});
    image().setBitmap(frame);
    TRealTimeMarquee& ticker = *monitor().rtmdis();
    ticker.setColor(QColor(0, 0, 96));
    ticker.setTextColor(Qt::yellow);
    ticker.setText(QStringLiteral("I I I I"));
    ticker.setLoopSpacing(0);
    monitor().showTicker(40);
    QImage logo(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            logo.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 0) : qRgb(200, 0, 0));
    AudienceCover& cover = *monitor().cover();
    cover.setLogo(logo);
    // Where the frame shows, in the picture's view above the ticker from the monitor's top left
    // corner, once the window manager has placed the window and it is laid out.
    const auto frameArea = [&] {
        return drawnRect(deviceSize(image()), frame.size(), normal).translated(kAudience.topLeft());
    };
    const QRect logoArea =
        drawnRect(kAudience.size(), logo.size(), normal).translated(kAudience.topLeft());
    ASSERT_TRUE(settle([&] { return screen(frameArea()) == frame; }))
        << "the frame shows live at " << describeBox(frameArea());

    AudienceStates& states = app.presenter().states();
    states.toggle(AudienceState::Black);
    EXPECT_TRUE(settle([&] { return boxNotOf(screen(kAudience), Qt::black).isNull(); }))
        << "black but " << describeBox(boxNotOf(screen(kAudience), Qt::black));

    states.toggle(AudienceState::Freeze);
    QImage frozen;
    EXPECT_TRUE(settle([&] {
        frozen = screen(kAudience);
        return frozen.copy(frameArea().translated(-kAudience.topLeft())) == frame;
    })) << "the frozen frame pixel for pixel";
    image().setBitmap(checkerboard({32, 24}));
    runEventsFor(300);
    EXPECT_EQ(screen(kAudience), frozen) << "the frozen picture and ticker stay";

    states.toggle(AudienceState::Logo);
    EXPECT_TRUE(settle([&] {
        const QImage shown = screen(kAudience);
        return shown.copy(logoArea.translated(-kAudience.topLeft())) == logo &&
               boxNotOf(shown, Qt::black) == logoArea.translated(-kAudience.topLeft());
    })) << "the logo pixel for pixel on black, at "
        << describeBox(boxNotOf(screen(kAudience), Qt::black));

    states.toggle(AudienceState::Logo);
    image().setBitmap(frame);
    EXPECT_TRUE(settle([&] { return screen(frameArea()) == frame; })) << "live again";
    EXPECT_TRUE(cover.isHidden());
}

// The display window moved to the other monitor, and back, keeps showing the frame pixel for
// pixel and its ticker's text at the monitor's scale: with mixed scale factors each move
// changes the window's scale.
TEST_F(X11Scaled, WindowMovedToTheOtherMonitorStaysSharp) {
    main().hide();
    board->hide();
    blue->hide();
    const QImage frame = checkerboard({64, 48});
    const ScaleParams normal{ScaleMode::Normal, 1.0, true};
    image().setScaleParams(normal);
    image().setBitmap(frame);
    const QColor background(0, 0, 96);
    TRealTimeMarquee& ticker = *monitor().rtmdis();
    ticker.setColor(background);
    ticker.setTextColor(Qt::yellow);
    ticker.setText(QStringLiteral("I I I I"));
    ticker.setLoopSpacing(0); // the copies follow one another, so some text always shows
    monitor().showTicker(40);
    const qreal textHeight = QFontMetricsF(ticker.font()).tightBoundingRect("I").height();

    const struct {
        const char* name;
        void (TFmonitor::*place)();
    } moves[] = {
        {"back to the primary display", &TFmonitor::backToPrimaryDisplay},
        {"on the secondary display", &TFmonitor::placeOnSecondaryDisplay},
        {"back to the primary display again", &TFmonitor::backToPrimaryDisplay},
        {"moved to the secondary display", &TFmonitor::moveToSecondaryDisplay},
        {"the quarter-size preset there", &TFmonitor::N251Click},
    };
    for (const auto& m : moves) {
        (monitor().*m.place)();
        QRect drawn;
        QRect text;
        EXPECT_TRUE(settle([&] {
            const QRect window = serverView(monitor()).geometry;
            drawn =
                drawnRect(deviceSize(image()), frame.size(), normal).translated(window.topLeft());
            const int tickerRows = qRound(ticker.height() * ticker.devicePixelRatioF());
            const QRect band(window.left(), window.bottom() + 1 - tickerRows, window.width(),
                             tickerRows);
            text = boxNotOf(screen(band), background);
            return screen(drawn) == frame && text.isValid() &&
                   std::abs(text.height() - textHeight * ticker.devicePixelRatioF()) <= 2;
        })) << m.name
            << ": the checkerboard at " << drawn.x() << "," << drawn.y() << ", the ticker's text "
            << text.height() << " pixels high";
    }
}

} // namespace
} // namespace orvella::test
