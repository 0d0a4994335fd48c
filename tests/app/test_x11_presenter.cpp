// The presenter's controls on the real X server: left monitor 1920x1080 primary, right 1280x720
// the audience's. Pixels are read back from the X server.
#include "mainformfixture.h"

#include "app/audiencebadge.h"
#include "app/presentercontrols.h"
#include "capture/ualldesktop.h"
#include "display/audiencecover.h"
#include "display/confidenceview.h"
#include "display/presenterpage.h"
#include "display/uoptions.h"
#include "imaging/imagecodec.h"
#include "screenpixels.h"
#include "serverview.h"
#include "slides/slideplayer.h"
#include "slides/uss.h"
#include "testfiles.h"
#include "ticker/trealtimemarquee.h"
#include "xkeygrab.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <optional>

namespace orvella::test {
namespace {

const QRect kAudience(1920, 0, 1280, 720);
// The audience's middle, above the ticker strip; it shows the primary monitor's middle.
const QPoint kMiddle(1920 + 640, 340);
const QRect kTickerStrip(1920, 700, 1280, 20);

bool allBlack(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xffffff) != 0)
                return false;
    return !picture.isNull();
}

bool near(QColor a, QColor b, int tolerance = 12) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

std::string describe(QColor c) {
    return c.name().toStdString();
}

// A window of one colour, as a program on the primary monitor that the desktop source mirrors.
class ColourWindow final : public QWidget {
public:
    ColourWindow(QRect place, QColor colour)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint) {
        setAutoFillBackground(true);
        setGeometry(place);
        paint(colour);
        show();
    }
    void paint(QColor colour) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, colour);
        setPalette(pal);
        repaint();
    }
};

class X11Presenter : public MainFormTest {
protected:
    X11Presenter() {
        EXPECT_TRUE(settle([&] { return serverView(monitor()).geometry == kAudience; }));
    }

    PresenterControls& presenter() { return app.presenter(); }
    PresenterPage& page() { return *app.options().presenterPage(); }
    AudienceCover& cover() { return *monitor().cover(); }

    // The desktop source mirroring the whole primary monitor, frames sent automatically; the
    // test runs the capture ticks itself.
    void startDesktop() {
        app.desktopChoice().setChoice(0);
        prompts.answer({true, false, QDialog::Accepted});
        main().SpeedButton1Click();
        main().desktopSource().timer().stop();
        main().cbx1()->setChecked(true);
    }

    // Paints the desktop and lets the source take and send a frame of it.
    void desktopBecomes(ColourWindow& desktop, QColor colour) {
        desktop.paint(colour);
        ASSERT_TRUE(settle([&] { return screenPixel({960, 540}) == colour; }));
        main().desktopSource().tick();
    }

    void showTicker() {
        TRealTimeMarquee& ticker = *monitor().rtmdis();
        ticker.setColor(QColor(0, 160, 0));
        ticker.setTextColor(Qt::white);
        ticker.setText(QStringLiteral("The next talk starts at ten"));
        monitor().showTicker(20);
    }

    // A slide list of red, green and blue pictures, opened in the Images source.
    void openSlides() {
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
        QByteArray list = "1\r\n4\r\n";
        for (const QColor& c : colours) {
            const QString file = files.filePath(c.name().mid(1) + QStringLiteral(".png"));
            QImage picture(320, 180, QImage::Format_RGB32);
            picture.fill(c);
            ASSERT_TRUE(saveImageFile(picture, file, ImageFormat::Png).ok());
            list += file.toUtf8() + "\r\n";
        }
        const QString listFile = files.filePath(QStringLiteral("talk.vsl"));
        writeAll(listFile, list);
        app.openSlideList(listFile, false);
        ASSERT_EQ(main().sourceMode(), SourceMode::Images);
    }

    void focus(QWidget& window) {
        window.activateWindow();
        ASSERT_TRUE(settle([&] { return QApplication::activeWindow() == &window; }))
            << window.objectName().toStdString() << " did not take the focus";
    }

    QTemporaryDir files;
};

// Black and Logo hide the live desktop, ticker included, while the source goes on; Freeze keeps
// the picture and the ticker where they were; each goes back to live with the same command.
TEST_F(X11Presenter, StatesShowOnTheAudienceMonitorWhileTheDesktopChanges) {
    const QString logoFile = files.filePath(QStringLiteral("logo.png"));
    QImage logo(320, 180, QImage::Format_RGB32);
    logo.fill(QColor(250, 200, 0));
    ASSERT_TRUE(saveImageFile(logo, logoFile, ImageFormat::Png).ok());
    PresenterOptions options;
    options.logoPath = logoFile;
    page().setOptions(options);

    ColourWindow desktop({0, 400, 1920, 680}, Qt::red);
    startDesktop();
    showTicker();
    desktopBecomes(desktop, Qt::red);
    ASSERT_TRUE(settle([] { return screenPixel(kMiddle) == QColor(Qt::red); }))
        << describe(screenPixel(kMiddle));
    ASSERT_FALSE(allBlack(screen(kTickerStrip)));

    for (const AudienceState state : {AudienceState::Black, AudienceState::Logo}) {
        SCOPED_TRACE(audienceStateName(state).toStdString());
        presenter().states().toggle(state);
        desktopBecomes(desktop, Qt::blue);
        EXPECT_EQ(app.sharedFrame().frame().pixelColor(960, 540), QColor(Qt::blue));
        EXPECT_EQ(main().slika()->bitmap().pixelColor(960, 540), QColor(Qt::blue));
        if (state == AudienceState::Black) {
            EXPECT_TRUE(settle([] { return allBlack(screen(kAudience)); }));
        } else {
            // The logo at its own size in the middle, as "Optimal" and "Center" place it.
            EXPECT_TRUE(settle([] {
                return screenPixel({1920 + 640, 360}) == QColor(250, 200, 0) &&
                       screenPixel({1920 + 640 - 161, 360}) == QColor(Qt::black) &&
                       allBlack(screen(kTickerStrip));
            })) << describe(screenPixel({1920 + 640, 360}));
        }
        presenter().states().toggle(state);
        EXPECT_EQ(presenter().states().state(), AudienceState::Live);
        EXPECT_TRUE(settle([] { return screenPixel(kMiddle) == QColor(Qt::blue); }));
        EXPECT_FALSE(allBlack(screen(kTickerStrip)));
        desktopBecomes(desktop, Qt::red);
        EXPECT_TRUE(settle([] { return screenPixel(kMiddle) == QColor(Qt::red); }));
    }

    // Freeze: the desktop and the ticker move on beneath, the audience keeps its picture.
    const QImage tickerLive = screen(kTickerStrip);
    ASSERT_TRUE(settle([&] { return screen(kTickerStrip) != tickerLive; }))
        << "the ticker does not move";
    presenter().states().toggle(AudienceState::Freeze);
    ASSERT_TRUE(settle([&] { return !cover().isHidden(); }));
    runEventsFor(100);
    const QImage frozen = screen(kAudience);
    desktopBecomes(desktop, Qt::blue);
    runEventsFor(400);
    EXPECT_EQ(screen(kAudience), frozen);
    EXPECT_EQ(screenPixel(kMiddle), QColor(Qt::red));
    presenter().states().toggle(AudienceState::Freeze);
    EXPECT_TRUE(settle([] { return screenPixel(kMiddle) == QColor(Qt::blue); }));
}

// A source changed while frozen shows only when the audience goes back to live.
TEST_F(X11Presenter, FreezeHoldsAcrossASourceChange) {
    ColourWindow desktop({0, 400, 1920, 680}, Qt::red);
    startDesktop();
    desktopBecomes(desktop, Qt::red);
    ASSERT_TRUE(settle([] { return screenPixel(kMiddle) == QColor(Qt::red); }));
    presenter().states().toggle(AudienceState::Freeze);

    main().SpeedButton2Click(); // the clipboard source blacks the display out
    QImage frame(2560, 1440, QImage::Format_RGB32);
    frame.fill(QColor(0, 90, 200));
    app.sharedFrame().setFrame(frame);
    main().SpeedButton8Click();
    runEventsFor(300);
    EXPECT_EQ(screenPixel(kMiddle), QColor(Qt::red));
    EXPECT_EQ(image().bitmap().pixelColor(10, 10), QColor(0, 90, 200));

    presenter().states().toggle(AudienceState::Freeze);
    EXPECT_TRUE(settle([] { return screenPixel(kMiddle) == QColor(0, 90, 200); }))
        << describe(screenPixel(kMiddle));
}

// The remote's and the keyboard's keys for the states, with the control window focused; the menu
// and the badge on the preview show the state.
TEST_F(X11Presenter, StateKeysWithTheControlWindowFocused) {
    focus(main());
    struct Case {
        const char* key;
        AudienceState after;
    };
    const Case cases[] = {
        {"b", AudienceState::Black},      {"b", AudienceState::Live},
        {"period", AudienceState::Black}, {"f", AudienceState::Freeze},
        {"f", AudienceState::Live},       {"l", AudienceState::Logo},
        {"b", AudienceState::Black},      {"period", AudienceState::Live},
        {"shift+b", AudienceState::Live},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        xdotool({QStringLiteral("key"), QString::fromLatin1(c.key)});
        EXPECT_TRUE(settle([&] { return presenter().states().state() == c.after; }))
            << audienceStateName(presenter().states().state()).toStdString();
        EXPECT_EQ(presenter().blackAction()->isChecked(), c.after == AudienceState::Black);
        EXPECT_EQ(presenter().freezeAction()->isChecked(), c.after == AudienceState::Freeze);
        EXPECT_EQ(presenter().logoAction()->isChecked(), c.after == AudienceState::Logo);
        EXPECT_EQ(presenter().badge()->isVisible(), c.after != AudienceState::Live);
        EXPECT_EQ(presenter().badge()->word()->isVisible(), c.after != AudienceState::Live);
        EXPECT_EQ(presenter().badge()->word()->text(), audienceStateName(c.after));
        EXPECT_EQ(cover().isHidden(), c.after == AudienceState::Live);
    }
    // The badge's frame is drawn around the preview on the screen.
    presenter().blackAction()->trigger();
    ASSERT_EQ(presenter().states().state(), AudienceState::Black);
    const QPoint corner = main().Panel1()->mapToGlobal(QPoint(1, main().Panel1()->height() / 2));
    EXPECT_TRUE(settle([&] {
        return screenPixel(corner) == AudienceBadge::colour(AudienceState::Black);
    })) << describe(screenPixel(corner));
}

// The system-wide keys for the states are held only while the option is on.
TEST_F(X11Presenter, StateHotKeysAreArmedAndReleased) {
    const uint16_t ctrlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
    EXPECT_FALSE(presenter().stateHotKeysHeld());
    EXPECT_TRUE(keyIsFree(XK_b, ctrlAlt));

    page().stateHotKeys()->setChecked(true);
    EXPECT_TRUE(presenter().stateHotKeysHeld());
    for (const xcb_keysym_t key : {XK_b, XK_f, XK_l})
        EXPECT_FALSE(keyIsFree(key, ctrlAlt));
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+l")});
    EXPECT_TRUE(settle([&] { return presenter().states().state() == AudienceState::Logo; }));
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+l")});
    EXPECT_TRUE(settle([&] { return presenter().states().state() == AudienceState::Live; }));

    page().stateHotKeys()->setChecked(false);
    for (const xcb_keysym_t key : {XK_b, XK_f, XK_l})
        EXPECT_TRUE(keyIsFree(key, ctrlAlt));
    EXPECT_TRUE(page().keyNote()->isHidden());

    // A key another program holds is named on the page; the others still work.
    {
        OtherClient other;
        ASSERT_TRUE(other.grabKey(XK_f, ctrlAlt));
        page().stateHotKeys()->setChecked(true);
        EXPECT_FALSE(presenter().stateHotKeysHeld());
        EXPECT_FALSE(page().keyNote()->isHidden());
        EXPECT_TRUE(page().keyNote()->text().contains(QStringLiteral("Ctrl+Alt+F")))
            << page().keyNote()->text().toStdString();
        // The control window says so too, since the options window is closed during a show.
        EXPECT_FALSE(presenter().heldKeysNote()->isHidden());
        EXPECT_EQ(presenter().heldKeysNote()->text(),
                  QStringLiteral("Another program holds Ctrl+Alt+F"));
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+b")});
        EXPECT_TRUE(settle([&] { return presenter().states().state() == AudienceState::Black; }));
        page().stateHotKeys()->setChecked(false);
        EXPECT_TRUE(page().keyNote()->isHidden());
        EXPECT_TRUE(presenter().heldKeysNote()->isHidden());
        presenter().states().toggle(AudienceState::Black);
    }
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+b")});
    runEventsFor(300);
    EXPECT_EQ(presenter().states().state(), AudienceState::Live);
}

// Each key of a remote against a list of three slides, with the control window focused and
// with the display window focused.
TEST_F(X11Presenter, ClickerKeysStepTheSlides) {
    openSlides();
    struct Case {
        const char* key;
        int slideIndex; // the list line: 2 is the first slide
        bool running;
    };
    const Case cases[] = {
        {"F5", 2, true},     {"Escape", 2, false},    {"Next", 3, false}, {"Right", 4, false},
        {"Down", 4, false},  {"Prior", 3, false},     {"Left", 2, false}, {"Up", 2, false},
        {"space", 3, false}, {"BackSpace", 2, false}, {"End", 4, false},  {"Home", 2, false},
        {"F5", 2, true},     {"Page_Down", 3, false},
    };
    for (QWidget* window : {static_cast<QWidget*>(&main()), static_cast<QWidget*>(&monitor())}) {
        SCOPED_TRACE(window->objectName().toStdString());
        main().slidePanel().player().SpeedButtonFirstOneClick();
        focus(*window);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            xdotool({QStringLiteral("key"), QString::fromLatin1(c.key)});
            EXPECT_TRUE(settle([&] {
                return main().slidePanel().player().slideIndex() == c.slideIndex &&
                       main().slidePanel().stepTimer().isActive() == c.running;
            })) << "slide "
                << main().slidePanel().player().slideIndex();
        }
        // The show sends the slides to the audience: the second one, green.
        EXPECT_TRUE(settle([] { return screenPixel(kMiddle) == QColor(Qt::green); }))
            << describe(screenPixel(kMiddle));
    }

    // Another source: the keys are the control window's own again.
    main().SpeedButton2Click();
    focus(main());
    xdotool({QStringLiteral("key"), QStringLiteral("Home")});
    runEventsFor(200);
    EXPECT_EQ(main().slidePanel().player().slideIndex(), 3);
}

// With the option on, a show started by F5 takes the remote's keys from every program until it
// is stopped; without it nothing is taken.
TEST_F(X11Presenter, ClickerKeysFromEveryProgramDuringAShow) {
    openSlides();
    main().slidePanel().player().SpeedButtonFirstOneClick();
    focus(main());
    xdotool({QStringLiteral("key"), QStringLiteral("F5")});
    ASSERT_TRUE(settle([&] { return main().slidePanel().stepTimer().isActive(); }));
    EXPECT_FALSE(presenter().clickerKeysHeld());
    EXPECT_TRUE(keyIsFree(XK_Next, 0));
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});

    page().clickerKeysEverywhere()->setChecked(true);
    xdotool({QStringLiteral("key"), QStringLiteral("F5")});
    ASSERT_TRUE(settle([&] { return main().slidePanel().stepTimer().isActive(); }));
    EXPECT_TRUE(presenter().clickerKeysHeld());
    for (const xcb_keysym_t key : {XK_Next, XK_Prior, XK_space, XK_Escape})
        EXPECT_FALSE(keyIsFree(key, 0));

    // Another program has the focus: the keys still step the show.
    QWidget other;
    other.setWindowTitle(QStringLiteral("another program"));
    other.setGeometry(200, 500, 300, 200);
    other.show();
    focus(other);
    xdotool({QStringLiteral("key"), QStringLiteral("Next")});
    EXPECT_TRUE(settle([&] { return main().slidePanel().player().slideIndex() == 3; }));
    xdotool({QStringLiteral("key"), QStringLiteral("End")});
    EXPECT_TRUE(settle([&] { return main().slidePanel().player().slideIndex() == 4; }));
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(settle([&] { return !presenter().clickerKeysHeld(); }));
    for (const xcb_keysym_t key : {XK_Next, XK_Prior, XK_space, XK_Escape})
        EXPECT_TRUE(keyIsFree(key, 0));
    xdotool({QStringLiteral("key"), QStringLiteral("Home")});
    runEventsFor(200);
    EXPECT_EQ(main().slidePanel().player().slideIndex(), 4);

    // Another source ends the show's hold too.
    presenter().press(PresenterKey::Start);
    ASSERT_TRUE(presenter().clickerKeysHeld());
    EXPECT_TRUE(presenter().heldKeysNote()->isHidden());
    main().sbSTOPClick();
    EXPECT_FALSE(presenter().clickerKeysHeld());
    EXPECT_TRUE(keyIsFree(XK_Next, 0));

    // A key another program held when the show started is named in the control window while
    // the show runs; the others step the show.
    OtherClient holder;
    ASSERT_TRUE(holder.grabKey(XK_Next, 0));
    main().SpeedButton3Click();
    ASSERT_EQ(main().sourceMode(), SourceMode::Images);
    main().slidePanel().player().SpeedButtonFirstOneClick();
    presenter().press(PresenterKey::Start);
    ASSERT_TRUE(presenter().clickerKeysHeld());
    EXPECT_FALSE(presenter().heldKeysNote()->isHidden());
    EXPECT_EQ(presenter().heldKeysNote()->text(), QStringLiteral("Another program holds PgDown"));
    EXPECT_FALSE(keyIsFree(XK_space, 0));
    focus(other);
    xdotool({QStringLiteral("key"), QStringLiteral("space")});
    EXPECT_TRUE(settle([&] { return main().slidePanel().player().slideIndex() == 3; }));
    presenter().press(PresenterKey::Stop);
    EXPECT_TRUE(presenter().heldKeysNote()->isHidden());
}

// The audience view shows the display window's content, ticker strip included, scaled down.
TEST_F(X11Presenter, AudienceViewShowsWhatTheAudienceSees) {
    main().SpeedButton2Click();
    // Larger than the audience display, so that it fills it.
    QImage frame(2560, 1440, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    QPainter(&frame).fillRect(0, 0, 1280, 720, QColor(250, 120, 0));
    app.sharedFrame().setFrame(frame);
    main().SpeedButton8Click();
    showTicker();
    presenter().audienceViewAction()->trigger();
    ConfidenceView& view = presenter().audienceView();
    ASSERT_TRUE(settle([&] { return serverView(view).viewable; }));
    EXPECT_TRUE(QRect(0, 0, 1920, 1080).contains(serverView(view).geometry));
    ASSERT_TRUE(settle([] { return screenPixel(kMiddle + QPoint(300, 100)) == QColor(Qt::blue); }));

    const auto compare = [&](const char* what) {
        SCOPED_TRACE(what);
        view.RefreshTimerTimer();
        const QImage shown = view.picture();
        ASSERT_FALSE(shown.isNull());
        const QImage audience =
            screen(kAudience).scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        qint64 difference = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor a = shown.pixelColor(x, y);
                const QColor b = audience.pixelColor(x, y);
                difference += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                              std::abs(a.blue() - b.blue());
            }
        // The ticker moves between the two looks; the rest agrees closely.
        EXPECT_LT(double(difference) / (shown.width() * shown.height() * 3), 6.0);
        const int tickerRow = shown.height() - 3;
        int green = 0;
        for (int x = 0; x < shown.width(); ++x)
            green += near(shown.pixelColor(x, tickerRow), QColor(0, 160, 0), 30) ? 1 : 0;
        EXPECT_GT(green, shown.width() / 2) << "ticker strip";
    };
    compare("live");
    presenter().states().toggle(AudienceState::Black);
    ASSERT_TRUE(settle([] { return allBlack(screen(kAudience)); }));
    view.RefreshTimerTimer();
    EXPECT_TRUE(allBlack(view.picture()));
}

// A cross-fade between slides: the first frame is the slide before, the middle one half of
// each, the last the new slide, whether the new slide was still being decoded when it was
// reached or had been decoded ahead; a change during a fade shows at once.
TEST_F(X11Presenter, FadesBetweenSlidesAndIntoBlack) {
    openSlides();
    main().cbx1()->setChecked(true);
    // Green, the next slide, waits behind the held worker.
    std::optional<SlidesAhead::WorkerHold> hold(main().slidePanel().player().holdDecodes());
    main().slidePanel().player().SpeedButtonFirstOneClick();
    ASSERT_TRUE(settle([] { return screenPixel(kMiddle) == QColor(Qt::red); }));
    page().fadeSeconds()->setValue(1.0);

    // The middle frame, then the fade runs to its end.
    const auto middleAndLast = [&](QColor middle, QColor last) {
        cover().fadeTimer().stop();
        cover().showFadeFrame(0.5);
        EXPECT_TRUE(settle([&] { return near(screenPixel(kMiddle), middle); }))
            << "middle frame " << describe(screenPixel(kMiddle));
        cover().fadeTimer().start();
        EXPECT_TRUE(settle([&] { return !cover().fading(); }, 3000));
        EXPECT_TRUE(settle([&] { return screenPixel(kMiddle) == last; }))
            << "last frame " << describe(screenPixel(kMiddle));
    };

    // Still decoding: the audience goes on seeing red, past the fade's length, until green is
    // there, and then the fade runs.
    main().slidePanel().player().SpeedButton11Click();
    ASSERT_TRUE(cover().fading());
    runEventsFor(1300);
    EXPECT_TRUE(cover().fading());
    EXPECT_EQ(screenPixel(kMiddle), QColor(Qt::red)) << "held first frame";
    cover().fadeTimer().stop();
    cover().showFadeFrame(0.5);
    runEventsFor(100);
    EXPECT_EQ(screenPixel(kMiddle), QColor(Qt::red)) << "held first frame";
    hold.reset();
    main().slidePanel().player().waitForDecodes();
    QApplication::processEvents();
    middleAndLast(QColor(127, 128, 0), QColor(Qt::green));

    // Blue was decoded ahead while green was shown.
    main().slidePanel().player().waitForDecodes();
    runEventsFor(100);
    main().slidePanel().player().SpeedButton11Click();
    ASSERT_TRUE(cover().fading());
    cover().fadeTimer().stop();
    EXPECT_TRUE(settle([] { return screenPixel(kMiddle) == QColor(Qt::green); }))
        << "first frame " << describe(screenPixel(kMiddle));
    middleAndLast(QColor(0, 128, 127), QColor(Qt::blue));

    // Previous starts a fade to green; Next during it shows blue at once.
    main().slidePanel().player().SpeedButton10Click();
    ASSERT_TRUE(cover().fading());
    main().slidePanel().player().SpeedButton11Click();
    EXPECT_FALSE(cover().fading());
    EXPECT_TRUE(cover().isHidden());
    EXPECT_TRUE(settle([] { return screenPixel(kMiddle) == QColor(Qt::blue); }));

    // Into black and back.
    presenter().states().toggle(AudienceState::Black);
    ASSERT_TRUE(cover().fading());
    cover().fadeTimer().stop();
    cover().showFadeFrame(0.5);
    EXPECT_TRUE(settle([] { return near(screenPixel(kMiddle), QColor(0, 0, 128)); }))
        << describe(screenPixel(kMiddle));
    cover().fadeTimer().start();
    EXPECT_TRUE(settle([&] { return !cover().fading(); }, 3000));
    EXPECT_TRUE(settle([] { return allBlack(screen(kAudience)); }));
    presenter().states().toggle(AudienceState::Black);
    EXPECT_TRUE(cover().fading());
    EXPECT_TRUE(settle([&] { return cover().isHidden(); }, 3000));
    EXPECT_TRUE(settle([] { return screenPixel(kMiddle) == QColor(Qt::blue); }));
}

} // namespace
} // namespace orvella::test
