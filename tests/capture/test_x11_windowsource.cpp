// The application-window and clipboard sources on the real two-monitor X server, run without a
// window manager and under openbox, with windows of other X clients.
#include "../support/x11testclient.h"
#include "mainformfixture.h"
#include "settle.h"

#include "capture/choicedialog.h"
#include "capture/previewsize.h"
#include "capture/windowsource.h"

#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QProcess>
#include <QScrollArea>
#include <QTemporaryDir>

namespace orvella::test {
namespace {

// Colours are 24-bit RGB. Every comparison masks the alpha byte off first, so a pixel can be
// tested against these directly.
constexpr uint32_t kRed = 0xff0000;
constexpr uint32_t kGreen = 0x00ff00;
constexpr uint32_t kBlue = 0x0000ff;

// Lets the server, the window manager and the program catch up until the condition holds or
// the time passes.
template <typename Condition> bool settle(Condition condition, int timeoutMs = 3000) {
    // Forwards to waitUntil with a three-second default. The tests treat false as a timeout and
    // fail on it.
    return waitUntil(condition, timeoutMs);
}

// Counts the pixels whose RGB equals rgb exactly. A null image has no rows and gives 0. Comparing
// the count with width * height checks that the whole frame is one colour: a 300x200 red window
// gives 60000.
int countColour(const QImage& image, uint32_t rgb) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xffffff) == rgb;
    return n;
}

// MainFormTest plus a second X connection, client, which owns the windows to be captured. The
// helpers find chooser rows by object-name prefix and by the "Tag" property that holds the window
// handle.
class WindowSourceX11 : public MainFormTest {
protected:
    // Listed and shown.
    bool listed(const std::vector<xcb_window_t>& windows) {
        // Both conditions must hold for every window: the client sees it viewable, and the
        // platform's top-level list contains its handle. Only then does a chooser built afterwards
        // include it. Returns false once settle times out.
        return settle([&] {
            const auto list = platform->topLevelWindows();
            return std::all_of(windows.begin(), windows.end(), [&](xcb_window_t w) {
                return client.viewable(w) &&
                       std::any_of(list.begin(), list.end(),
                                   [&](const TopLevelWindow& t) { return t.handle == w; });
            });
        });
    }

    // Queues the answer before the click, which consumes it. In MirrorModes, Yes picks the Self
    // capture mode and No picks Area.
    void choose(int answer) {
        prompts.answer({true, false, answer});
        main().SpeedButton6Click();
    }

    // The chooser's thumbnail images in row order, top to bottom.
    std::vector<QLabel*> images() {
        // Walks the content layout of the chooser's scroll area. Only items that are widgets count
        // as rows, so the order follows the layout top to bottom. Within a row, the labels named
        // with the image106 prefix are the thumbnails.
        std::vector<QLabel*> result;
        QLayout* rows = main().windowChooser().box()->widget()->layout();
        for (int i = 0; i < rows->count(); ++i)
            if (QWidget* row = rows->itemAt(i)->widget())
                for (auto* label : row->findChildren<QLabel*>())
                    if (label->objectName().startsWith(QStringLiteral("image106")))
                        result.push_back(label);
        return result;
    }

    // "Tag" carries the X handle as an unsigned 64-bit value. Returns null when the window got no
    // row.
    QLabel* imageOf(xcb_window_t window) {
        for (QLabel* image : images())
            if (image->property("Tag").toULongLong() == window)
                return image;
        return nullptr;
    }

    // Returns -1 when the window has no row. An EXPECT_LT with a missing window would then treat
    // it as the first row.
    int rowOf(xcb_window_t window) {
        const auto all = images();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i]->property("Tag").toULongLong() == window)
                return static_cast<int>(i);
        return -1;
    }

    // The title is a sibling of the thumbnail under the same row widget. The first label named
    // with the label110 prefix is taken.
    QLabel* titleOf(QLabel* image) {
        for (auto* label : image->parentWidget()->findChildren<QLabel*>())
            if (label->objectName().startsWith(QStringLiteral("label110")))
                return label;
        return nullptr;
    }

    // Runs the window tick until the condition holds.
    template <typename Condition> bool tickUntil(Condition condition) {
        // Each poll calls tick() itself, so the wait does not depend on the source's own timer
        // interval.
        return settle([&] {
            main().windowSource().tick();
            return condition();
        });
    }

    Client client;
};

// The five windows are created in order and none is raised. The test expects the later ones to
// stack above the earlier ones, which gives the front-to-back order checked below.
TEST_F(WindowSourceX11, ChooserOffersWindowsFrontToBack) {
    // The explicit length keeps the embedded NUL bytes between the instance and class names; the
    // const char* constructor would stop at the first one. 777 is the PID expected in the tooltip.
    const xcb_window_t wide = client.create(
        {50, 50, 300, 150}, kRed, {"Wide", QByteArray("wide\0WideClass\0", 16), 777, false, true});
    const xcb_window_t tall =
        client.create({400, 50, 150, 300}, kGreen, {"Tall", {}, 0, false, true});
    const xcb_window_t square =
        client.create({600, 50, 200, 200}, kBlue, {"Square", {}, 0, false, true});
    // Only 19 pixels high. The test expects it to get no row.
    const xcb_window_t thin = client.create({50, 400, 300, 19}, kRed, {"Thin", {}, 0, false, true});
    const xcb_window_t untitled = client.create({50, 500, 100, 50}, kRed, {{}, {}, 0, false, true});
    ASSERT_TRUE(listed({wide, tall, square, thin, untitled}));

    choose(ChoiceDialog::Yes);
    EXPECT_TRUE(main().Panel2()->isVisible());
    // Each thumbnail label is 115x115. The picture is scaled to fit a 120x120 box and centred in a
    // box whose corner is at (125, 20). Wide, 300x150, becomes 120x60 with a 30-pixel top margin,
    // so it sits at (125, 50). Tall, 150x300, becomes 60x120 and sits at (155, 20).
    const struct {
        xcb_window_t window;
        QPoint at;
        QSize thumbnail;
        uint32_t colour;
    } offered[] = {
        {wide, {125, 50}, {120, 60}, kRed},
        {tall, {155, 20}, {60, 120}, kGreen},
        {square, {125, 20}, {120, 120}, kBlue},
    };
    for (const auto& o : offered) {
        QLabel* image = imageOf(o.window);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->geometry(), QRect(o.at, QSize(115, 115)));
        const QImage thumbnail = image->pixmap().toImage();
        EXPECT_EQ(thumbnail.size(), o.thumbnail);
        // The centre pixel is read because it lies away from any edge blending from the scaling.
        EXPECT_EQ(thumbnail.pixel(thumbnail.width() / 2, thumbnail.height() / 2) & 0xffffff,
                  o.colour);
        EXPECT_EQ(image->cursor().shape(), Qt::PointingHandCursor);
    }
    EXPECT_EQ(imageOf(thin), nullptr) << "19 pixels high";
    QLabel* wideTitle = titleOf(imageOf(wide));
    EXPECT_EQ(wideTitle->text(), QStringLiteral("Wide"));
    // The handle appears in decimal, as QString::arg prints an unsigned integer.
    EXPECT_EQ(wideTitle->toolTip(),
              QStringLiteral("[Class Name: WideClass] * [Handle: %1] * [PID: 777]").arg(wide));
    ASSERT_NE(imageOf(untitled), nullptr);
    // An untitled window shows "Empty" as its title, as the thumbnail tooltip and as the class
    // name, with PID 0.
    EXPECT_EQ(titleOf(imageOf(untitled))->text(), QStringLiteral("Empty"));
    EXPECT_EQ(imageOf(untitled)->toolTip(), QStringLiteral("Empty"));
    EXPECT_EQ(titleOf(imageOf(untitled))->toolTip(),
              QStringLiteral("[Class Name: Empty] * [Handle: %1] * [PID: 0]").arg(untitled));
    // The program's own top-level windows must never be offered.
    for (QLabel* image : images())
        EXPECT_NE(titleOf(image)->text(), QStringLiteral("Orvella")) << "our own windows";
    for (QLabel* image : images())
        EXPECT_NE(titleOf(image)->text(), QStringLiteral("Orvella - Display"));
    EXPECT_LT(rowOf(untitled), rowOf(square));
    EXPECT_LT(rowOf(square), rowOf(tall));
    EXPECT_LT(rowOf(tall), rowOf(wide));

    // Raised, the first window comes first when the button is pressed again; the old rows go.
    client.raise(wide);
    // Waits until the platform's own list puts wide before untitled, so the rebuild sees the new
    // order. If untitled were missing, its find_if would return end and the comparison would still
    // pass.
    ASSERT_TRUE(settle([&] {
        const auto list = platform->topLevelWindows();
        return !list.empty() && std::find_if(list.begin(), list.end(),
                                             [&](const auto& t) { return t.handle == wide; }) <
                                    std::find_if(
                                        list.begin(), list.end(),
                                        [&](const auto& t) { return t.handle == untitled; });
    }));
    // The QPointer goes null once the old scroll area is deleted, which is how the test sees that
    // the old rows are gone.
    const QPointer<QScrollArea> oldBox = main().windowChooser().box();
    // Answering No still rebuilds the chooser.
    choose(ChoiceDialog::No);
    EXPECT_TRUE(oldBox.isNull());
    EXPECT_LT(rowOf(wide), rowOf(untitled));
}

// Runs each test once in each capture mode. The chooser prompt is answered Yes for Self and No for
// Area.
class MirrorModes : public WindowSourceX11,
                    public ::testing::WithParamInterface<WindowCaptureMode> {};

TEST_P(MirrorModes, CoveredResizedHiddenAndClosedWindow) {
    const bool self = GetParam() == WindowCaptureMode::Self;
    const xcb_window_t target =
        client.create({200, 300, 300, 200}, kRed, {"Target", {}, 0, false, true});
    // An untitled blue 100x100 window over the target, 50 pixels in from its corner. It is created
    // later, so the test expects it to lie on top.
    client.create({250, 350, 100, 100}, kBlue, {{}, {}, 0, true});
    ASSERT_TRUE(listed({target}));
    choose(self ? ChoiceDialog::Yes : ChoiceDialog::No);
    QLabel* thumbnail = imageOf(target);
    ASSERT_NE(thumbnail, nullptr);
    // Selecting a thumbnail starts the source timer and swaps the chooser panel for xpanel1.
    main().ImageClick(thumbnail);
    EXPECT_EQ(main().windowSource().selectedWindow(), target);
    EXPECT_TRUE(main().windowSource().timer().isActive());
    EXPECT_TRUE(main().xpanel1()->isVisible());
    EXPECT_FALSE(main().Panel2()->isVisible());
    main().cbx1()->setChecked(true);

    // "Single Window" shows the window whole under the cover, "Single Window Area" the screen.
    const auto whole = [&](QSize size) {
        const QImage& frame = app.sharedFrame().frame();
        if (self)
            return frame.size() == size && countColour(frame, kRed) == size.width() * size.height();
        return frame.size() == size && countColour(frame, kBlue) == 100 * 100;
    };
    EXPECT_TRUE(tickUntil([&] {
        return whole({300, 200});
    })) << "red "
        << countColour(app.sharedFrame().frame(), kRed);
    // The display holds the shared frame in RGB32, because cbx1 sends each frame on.
    EXPECT_EQ(image().bitmap(), app.sharedFrame().frame().convertToFormat(QImage::Format_RGB32));
    // The preview shows a version fitted by previewSize to the preview widget.
    EXPECT_EQ(main().slika()->bitmap().size(), previewSize({300, 200}, main().slika()->size()));

    client.resize(target, {400, 250});
    EXPECT_TRUE(tickUntil([&] { return whole({400, 250}); })) << "resized";

    // Once unmapped, the window gives a null frame. The display goes blank, but the timer keeps
    // running, so mapping the window again brings frames back without a new selection.
    client.unmap(target);
    EXPECT_TRUE(tickUntil([&] { return app.sharedFrame().frame().isNull(); })) << "hidden";
    EXPECT_TRUE(image().bitmap().isNull()) << "the display shows an empty frame";
    EXPECT_FALSE(main().slika()->bitmap().isNull()) << "the preview keeps its last picture";
    EXPECT_TRUE(main().windowSource().timer().isActive());
    client.map(target);
    EXPECT_TRUE(tickUntil([&] { return whole({400, 250}); })) << "shown again";

    // Without automatic sending the display keeps its picture.
    main().cbx1()->setChecked(false);
    // With cbx1 off, the null frame after the window closes does not reach the display, so the
    // display keeps its 400x250 picture.
    client.destroy(target);
    EXPECT_TRUE(tickUntil([&] { return app.sharedFrame().frame().isNull(); })) << "closed";
    EXPECT_EQ(image().bitmap().size(), QSize(400, 250));
    EXPECT_TRUE(main().windowSource().timer().isActive());

    // Rebuilding the chooser drops the closed window, stops the timer and clears the selection to
    // 0.
    choose(ChoiceDialog::Yes);
    EXPECT_EQ(imageOf(target), nullptr);
    EXPECT_FALSE(main().windowSource().timer().isActive());
    EXPECT_EQ(main().windowSource().selectedWindow(), 0u);
}

// The source's own timer rests while the window is still; a repaint and the window's end each
// bring the next frame without a tick asked for. Without DAMAGE every interval reads a frame.
TEST_P(MirrorModes, AStillWindowLetsTheTicksRestUntilItChanges) {
    const xcb_window_t target =
        client.create({200, 300, 300, 200}, kRed, {"Target", {}, 0, false, true});
    ASSERT_TRUE(listed({target}));
    choose(GetParam() == WindowCaptureMode::Self ? ChoiceDialog::Yes : ChoiceDialog::No);
    // A rate of 50 gives 20 ms intervals, so the 1000 ms window below holds about fifty. At most 5
    // ticks counts as resting; at least 15 counts as ticking, which leaves room for slow builds.
    main().applyUpdateRate(50);
    SourceTimer& timer = main().windowSource().timer();
    // The ticks in a while of fifty intervals; slow ticks (a sanitizer build) take fewer.
    const auto ticksInAWhile = [&] { return ticksWhileEventsRun(timer, 1000); };
    const auto shows = [&](uint32_t rgb) {
        return settle([&] {
            const QImage& frame = app.sharedFrame().frame();
            return frame.size() == QSize(300, 200) && countColour(frame, rgb) == 300 * 200;
        });
    };
    const auto resting = [&] { return settle([&] { return timer.isResting(); }); };
    // As a thumbnail's click selects it.
    const auto select = [&](xcb_window_t window) {
        // A plain QObject with the handle in "Tag" is enough for ImageClick to select the window
        // without building a chooser row.
        QObject thumbnail;
        thumbnail.setProperty("Tag", QVariant::fromValue<qulonglong>(window));
        main().ImageClick(&thumbnail);
    };

    select(target);
    main().cbx1()->setChecked(true);
    ASSERT_TRUE(shows(kRed));
    ASSERT_TRUE(resting()) << "a still window kept the ticks going";
    EXPECT_LE(ticksInAWhile(), 5);
    // The repaint must bring the green frame while the timer rests, with no tick asked for.
    client.fill(target, {QRect(0, 0, 300, 200)}, kGreen);
    EXPECT_TRUE(shows(kGreen)) << "a repaint while resting";
    EXPECT_TRUE(settle([&] { return image().bitmap() == app.sharedFrame().frame(); }));
    ASSERT_TRUE(resting());
    // A closed window still yields the null frame while resting. The timer stays active, and
    // resting counts as active.
    client.destroy(target);
    EXPECT_TRUE(settle([&] { return app.sharedFrame().frame().isNull(); }))
        << "closed while resting";
    EXPECT_TRUE(timer.isActive());

    // Set before the selection and unset once the frame shows. The test expects the timer to keep
    // ticking on that selection afterwards.
    qputenv("ORVELLA_NO_DAMAGE", "1");
    const xcb_window_t unfollowed =
        client.create({200, 300, 300, 200}, kBlue, {"Unfollowed", {}, 0, false, true});
    ASSERT_TRUE(listed({unfollowed}));
    select(unfollowed);
    EXPECT_TRUE(shows(kBlue));
    qunsetenv("ORVELLA_NO_DAMAGE");
    EXPECT_FALSE(timer.isResting());
    EXPECT_GE(ticksInAWhile(), 15);
}

// The empty prefix and the name generator give test names ending in Self or Area.
INSTANTIATE_TEST_SUITE_P(, MirrorModes,
                         ::testing::Values(WindowCaptureMode::Self, WindowCaptureMode::Area),
                         [](const auto& param) {
                             return param.param == WindowCaptureMode::Self ? "Self" : "Area";
                         });

TEST_F(WindowSourceX11, QtWindowMirroredWholeUnderACover) {
    // A window of this process with a title other than the excluded "Orvella" ones, so the chooser
    // must offer it.
    QWidget target(nullptr, Qt::Window | Qt::FramelessWindowHint);
    target.setWindowTitle(QStringLiteral("Qt target"));
    target.setAutoFillBackground(true);
    QPalette pal = target.palette();
    pal.setColor(QPalette::Window, QColor(255, 0, 0));
    target.setPalette(pal);
    target.setGeometry(200, 300, 300, 200);
    target.show();
    const auto handle = static_cast<xcb_window_t>(target.winId());
    ASSERT_TRUE(listed({handle}));
    // The cover is created only after the target is listed, so it stacks above it.
    client.create({250, 350, 100, 100}, kBlue, {{}, {}, 0, true});

    choose(ChoiceDialog::Yes);
    ASSERT_NE(imageOf(handle), nullptr);
    const QImage thumbnail = imageOf(handle)->pixmap().toImage();
    // 300x200 fitted into 120x120 gives 120x80, and all of it is red. With Yes the window's own
    // pixels are captured despite the cover.
    EXPECT_EQ(countColour(thumbnail, kRed), 120 * 80) << "the thumbnail shows the window";
    main().ImageClick(imageOf(handle));
    EXPECT_TRUE(tickUntil([&] {
        return countColour(app.sharedFrame().frame(), kRed) == 300 * 200;
    })) << "red "
        << countColour(app.sharedFrame().frame(), kRed);
}

// The clipboard as other programs fill it.
class ClipboardX11 : public MainFormTest {
protected:
    // Kills each xclip still serving and waits up to two seconds, so none keeps the clipboard into
    // the next test.
    ~ClipboardX11() override {
        for (auto& owner : owners) {
            owner->kill();
            owner->waitForFinished(2000);
        }
    }

    // xclip serves the clipboard until another owner takes it.
    void own(const QStringList& args, const QByteArray& input = {}) {
        // Each process stays in owners for the fixture's life; the destructor ends it.
        auto& owner = owners.emplace_back(std::make_unique<QProcess>());
        owner->start(QStringLiteral("xclip"),
                     QStringList{QStringLiteral("-quiet"), QStringLiteral("-selection"),
                                 QStringLiteral("clipboard")} +
                         args);
        // An ASSERT in a void helper returns only from the helper, not from the test.
        ASSERT_TRUE(owner->waitForStarted());
        // Text is passed on stdin. Closing the channel ends the input. Picture owners pass a file
        // with -i and write nothing.
        if (!input.isEmpty()) {
            owner->write(input);
            owner->closeWriteChannel();
        }
    }

    // A one-colour PNG file on the clipboard.
    void ownPicture(QSize size, QColor colour, const QString& name) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = dir.filePath(name);
        ASSERT_TRUE(picture.save(path));
        own({QStringLiteral("-t"), QStringLiteral("image/png"), QStringLiteral("-i"), path});
    }

    std::vector<std::unique_ptr<QProcess>> owners;
    QTemporaryDir dir;
};

TEST_F(ClipboardX11, PicturesFromAnotherProgramReachTheDisplayAndTextDoesNot) {
    // Switches to the clipboard source; with cbx1 checked, each picture goes on to the display.
    main().SpeedButton2Click();
    main().cbx1()->setChecked(true);
    // Each preview keeps the picture's shape within the preview widget: 800x600 becomes 407x305,
    // and 600x800 becomes 198x264.
    const struct {
        const char* type;
        const char* file;
        QSize size;
        QSize preview;
    } pictures[] = {
        {"image/png", "a.png", {800, 600}, {407, 305}},
        {"image/bmp", "b.bmp", {600, 800}, {198, 264}},
    };
    for (const auto& p : pictures) {
        QImage picture(p.size, QImage::Format_RGB32);
        picture.fill(QColor(10, 200, 30));
        const QString path = dir.filePath(QString::fromLatin1(p.file));
        ASSERT_TRUE(picture.save(path));
        own({QStringLiteral("-t"), QString::fromLatin1(p.type), QStringLiteral("-i"), path});
        EXPECT_TRUE(settle([&] { return app.sharedFrame().frame().size() == p.size; })) << p.type;
        EXPECT_EQ(app.sharedFrame().frame().pixelColor(p.size.width() / 2, p.size.height() / 2),
                  QColor(10, 200, 30));
        EXPECT_EQ(image().bitmap().size(), p.size);
        EXPECT_EQ(main().slika()->bitmap().size(), p.preview);
    }

    // A text owner changes the clipboard, yet the frame must keep the last picture, 600x800.
    own({}, "some words");
    ASSERT_TRUE(settle([] { return QGuiApplication::clipboard()->text() == "some words"; }));
    // Lets any handling of the change run before the check.
    QApplication::processEvents();
    EXPECT_EQ(app.sharedFrame().frame().size(), QSize(600, 800));
}

TEST_F(ClipboardX11, AnOwnerThatDoesNotAnswerIsNotWaitedForLong) {
    main().SpeedButton2Click();
    const QImage before = app.sharedFrame().frame();

    // A client that takes the clipboard and never answers a request for it.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    // A raw XCB connection beside Qt's. Nothing ever reads its events, so no request for the
    // selection gets an answer.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(c, window, atom(c, "CLIPBOARD"), XCB_CURRENT_TIME);
    // Ensures the server has recorded the ownership before the program asks for the clipboard.
    sync(c);

    QElapsedTimer clock;
    clock.start();
    // Called directly instead of waiting for Qt to report the change.
    main().clipboardSource().clipboardChanged();
    // Qt itself would wait five seconds for the owner.
    EXPECT_LT(clock.elapsed(), 3000);
    // A silent owner must leave the frame untouched.
    EXPECT_EQ(app.sharedFrame().frame(), before);
    xcb_disconnect(c);
}

TEST_F(ClipboardX11, AnOwnerThatDiesWhileThePictureIsReadLeavesThePreviousPicture) {
    main().SpeedButton2Click();
    main().cbx1()->setChecked(true);
    ownPicture({320, 200}, QColor(200, 20, 20), QStringLiteral("first.png"));
    ASSERT_TRUE(settle([&] { return app.sharedFrame().frame().size() == QSize(320, 200); }));

    // Noise does not compress, so the file is far larger than one piece of a transfer.
    QImage noise(1600, 1200, QImage::Format_RGB32);
    // A fixed seed makes the same noise every run. Each pixel takes the generator's value shifted
    // right by 8, so it comes from the higher bits, which vary more than the low ones.
    quint32 seed = 12345;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, (seed = seed * 1664525u + 1013904223u) >> 8);
    const QString noisePath = dir.filePath(QStringLiteral("noise.png"));
    ASSERT_TRUE(noise.save(noisePath));

    // The program reads the clipboard when it changes owner; the owner dies during that read.
    QProcess owner;
    // The helper's output, one line per entry, reports the requested target and "killed" when it
    // dies.
    owner.start(QStringLiteral(ORVELLA_DYING_CLIPBOARD_OWNER), {noisePath});
    QElapsedTimer clock;
    clock.start();
    // Allows up to 15 s for the owner to end.
    EXPECT_TRUE(settle([&] { return owner.state() == QProcess::NotRunning; }, 15000));
    QApplication::processEvents();
    // Qt gives up on a transfer whose next piece does not come after five seconds.
    EXPECT_LT(clock.elapsed(), 10000) << "the program waited long on a dead owner";
    // contains() matches whole lines, so each reported entry must stand on its own line.
    const QList<QByteArray> asked = owner.readAllStandardOutput().split('\n');
    EXPECT_TRUE(asked.contains("image/png")) << "the owner was not asked for the picture";
    EXPECT_TRUE(asked.contains("killed") && owner.exitStatus() == QProcess::CrashExit)
        << "the owner did not die in the middle of the transfer";
    // The failed read must leave the first picture in place.
    EXPECT_EQ(app.sharedFrame().frame().size(), QSize(320, 200));
    EXPECT_EQ(app.sharedFrame().frame().pixelColor(10, 10), QColor(200, 20, 20));

    // The next owner's picture comes as usual.
    ownPicture({120, 90}, QColor(20, 20, 200), QStringLiteral("next.png"));
    EXPECT_TRUE(settle([&] { return app.sharedFrame().frame().size() == QSize(120, 90); }));
    EXPECT_EQ(app.sharedFrame().frame().pixelColor(10, 10), QColor(20, 20, 200));
}

} // namespace
} // namespace orvella::test
