// Window listing and window capture on the real X server, run without a window manager and
// under openbox.
#include "../support/settle.h"
#include "../support/x11testclient.h"
#include "platform/x11/x11platform.h"

#include <QImage>
#include <QRandomGenerator>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace orvella {
namespace {

using test::Client;

// Lets the server and the window manager catch up until the condition holds or the time
// passes. The answer is the one that ended the wait: asked again, a list that a window manager is
// still rearranging may say otherwise for a moment.
template <typename Condition> bool settle(Condition condition, int timeoutMs = 10000) {
    return test::pollUntil(condition, timeoutMs, 20);
}

// Where each handle stands in the list, -1 when it is missing.
int indexOf(const std::vector<TopLevelWindow>& list, WindowHandle handle) {
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const TopLevelWindow& w) { return w.handle == handle; });
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Until the platform lists the window.
bool listed(X11Platform& platform, WindowHandle window) {
    return settle([&] { return indexOf(platform.topLevelWindows(), window) >= 0; });
}

int countColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return n;
}

// One connection for the whole run. The server hands a closed connection's ids to the next one,
// and a window manager still forgetting a destroyed window would take a new window with the same
// id for it (seen under openbox as the new window in the old one's 50 x 50 frame).
Client& sharedClient() {
    static Client client;
    return client;
}

constexpr QRgb kRed = 0xff0000;
constexpr QRgb kBlue = 0x0000ff;

// A window manager that has just started may not manage windows yet: wait until it lists a
// window of ours.
class ManagerReady : public ::testing::Environment {
public:
    void SetUp() override {
        X11Platform platform;
        Client& client = sharedClient();
        const xcb_window_t probe = client.create({0, 0, 50, 50}, kBlue, {});
        settle([&] { return indexOf(platform.topLevelWindows(), probe) >= 0; }, 10000);
        client.destroy(probe);
    }
};
const auto* const managerReady = ::testing::AddGlobalTestEnvironment(new ManagerReady);

TEST(WindowList, FrontToBackWithNamesClassesAndPids) {
    X11Platform platform;
    Client& client = sharedClient();
    const xcb_window_t named = client.create(
        {100, 100, 300, 200}, kRed, {"Orvella test ä", QByteArray("orvtest\0OrvTest\0", 16), 4242});
    const xcb_window_t plain = client.create({500, 100, 200, 150}, kBlue, {});

    std::vector<TopLevelWindow> list;
    ASSERT_TRUE(settle([&] {
        list = platform.topLevelWindows();
        const int a = indexOf(list, named);
        const int b = indexOf(list, plain);
        return a >= 0 && b >= 0 && b < a;
    })) << "the later window is in front";
    const TopLevelWindow& a = list[static_cast<size_t>(indexOf(list, named))];
    EXPECT_EQ(a.title, QStringLiteral("Orvella test ä"));
    EXPECT_EQ(a.className, QStringLiteral("OrvTest"));
    EXPECT_EQ(a.pid, 4242);
    EXPECT_FALSE(a.desktopOrPanel);
    const TopLevelWindow& b = list[static_cast<size_t>(indexOf(list, plain))];
    EXPECT_EQ(b.title, QString());
    EXPECT_EQ(b.className, QString());
    EXPECT_EQ(b.pid, 0);

    client.raise(named);
    EXPECT_TRUE(settle([&] {
        list = platform.topLevelWindows();
        return indexOf(list, named) >= 0 && indexOf(list, named) < indexOf(list, plain);
    })) << "raised, the first window is in front";

    client.destroy(plain);
    EXPECT_TRUE(settle([&] { return indexOf(platform.topLevelWindows(), plain) < 0; }));
}

TEST(WindowList, HasNoFixedLimit) {
    X11Platform platform;
    Client& client = sharedClient();
    constexpr int kCount = 520;
    std::vector<xcb_window_t> windows;
    for (int i = 0; i < kCount; ++i)
        windows.push_back(client.create({10 + i, 10, 30, 30}, kBlue, {}));
    // A window manager takes its time to manage so many.
    size_t listed = 0;
    EXPECT_TRUE(settle(
        [&] {
            const auto list = platform.topLevelWindows();
            listed = static_cast<size_t>(
                std::count_if(windows.begin(), windows.end(),
                              [&](xcb_window_t w) { return indexOf(list, w) >= 0; }));
            return listed == windows.size();
        },
        30000))
        << listed << " of " << windows.size() << " listed";

    // The next test needs a manager that is done with these.
    for (xcb_window_t w : windows)
        client.destroy(w);
    EXPECT_TRUE(settle(
        [&] {
            const auto list = platform.topLevelWindows();
            return std::none_of(windows.begin(), windows.end(),
                                [&](xcb_window_t w) { return indexOf(list, w) >= 0; });
        },
        30000));
}

class WindowCaptureModes : public ::testing::TestWithParam<WindowCaptureMode> {};

TEST_P(WindowCaptureModes, CoveredWindow) {
    X11Platform platform;
    Client& client = sharedClient();
    const xcb_window_t target = client.create({200, 200, 300, 200}, kRed, {"target", {}, 0});
    ASSERT_TRUE(listed(platform, target));
    const xcb_window_t cover = client.create({300, 250, 100, 100}, kBlue, {{}, {}, 0, true});

    const auto capture = platform.captureWindow(target, GetParam());
    ASSERT_NE(capture, nullptr);
    QImage frame;
    if (GetParam() == WindowCaptureMode::Self) {
        // The window's own picture is whole under the cover, frame included.
        EXPECT_TRUE(settle([&] {
            frame = capture->grab();
            return countColour(frame, kRed) == 300 * 200;
        })) << "red pixels: "
            << countColour(frame, kRed);
        EXPECT_EQ(countColour(frame, kBlue), 0);
    } else {
        // The screen over the window shows the cover.
        EXPECT_TRUE(settle([&] {
            frame = capture->grab();
            return countColour(frame, kBlue) == 100 * 100 &&
                   countColour(frame, kRed) == 300 * 200 - 100 * 100;
        })) << "blue "
            << countColour(frame, kBlue) << ", red " << countColour(frame, kRed);
    }
    EXPECT_GE(frame.width(), 300);
    EXPECT_GE(frame.height(), 200);
    client.destroy(cover);
}

TEST_P(WindowCaptureModes, ResizedMinimisedAndVanishedWindow) {
    X11Platform platform;
    Client& client = sharedClient();
    const xcb_window_t target = client.create({200, 200, 300, 200}, kRed, {"target", {}, 0});
    ASSERT_TRUE(listed(platform, target));
    const auto capture = platform.captureWindow(target, GetParam());
    ASSERT_NE(capture, nullptr);
    QImage frame;
    EXPECT_TRUE(settle([&] {
        frame = capture->grab();
        return countColour(frame, kRed) == 300 * 200;
    })) << "red "
        << countColour(frame, kRed) << " of " << frame.width() << "x" << frame.height();

    client.resize(target, {400, 250});
    EXPECT_TRUE(settle([&] { return countColour(capture->grab(), kRed) == 400 * 250; }))
        << "a resized window is captured at its new size";

    client.unmap(target);
    EXPECT_TRUE(settle([&] { return capture->grab().isNull(); })) << "hidden: an empty frame";
    client.map(target);
    EXPECT_TRUE(settle([&] { return countColour(capture->grab(), kRed) == 400 * 250; }))
        << "shown again";

    client.destroy(target);
    EXPECT_TRUE(settle([&] { return capture->grab().isNull(); })) << "gone: an empty frame";
    EXPECT_TRUE(capture->grab().isNull());

    // A handle that never was a window.
    EXPECT_TRUE(platform.captureWindow(0x1fffffff, GetParam())->grab().isNull());
}

// Another program changes the window as fast as it can while it is captured: every grab gives
// the window's picture at one of its sizes or an empty frame, and the capture recovers.
TEST_P(WindowCaptureModes, WindowChangedInALoopWhileCaptured) {
    X11Platform platform;
    Client& client = sharedClient();
    const QRect place{200, 200, 300, 200};
    xcb_window_t target = client.create(place, kRed, {"target", {}, 0});
    ASSERT_TRUE(listed(platform, target));
    auto capture = platform.captureWindow(target, GetParam());
    QRandomGenerator random(17);
    for (int round = 0; round < 300; ++round) {
        switch (random.bounded(5)) {
        case 0:
            client.resize(target, {100 + random.bounded(400), 80 + random.bounded(300)});
            break;
        case 1:
            client.unmap(target);
            break;
        case 2:
            client.map(target);
            break;
        case 3: // closed, and opened again as a new window
            client.destroy(target);
            EXPECT_TRUE(capture->grab().isNull()) << "round " << round;
            target = client.create(place, kRed, {"target", {}, 0});
            capture = platform.captureWindow(target, GetParam());
            break;
        default:
            break;
        }
        const QImage frame = capture->grab();
        // At most the largest size given, and a window manager's frame around it.
        EXPECT_TRUE(frame.isNull() || (frame.width() <= 500 + 100 && frame.height() <= 380 + 100))
            << "round " << round << ": " << frame.width() << " x " << frame.height();
    }
    client.resize(target, place.size());
    client.map(target);
    EXPECT_TRUE(settle([&] { return countColour(capture->grab(), kRed) == 300 * 200; }))
        << "the capture recovers once the window stays";
    client.destroy(target);
}

// Grabs follow the window's changes and read only the changed parts; what they give is, pixel for
// pixel, what reading the whole window at that moment gives. A resize or a remap is read whole,
// and a window that did not change costs no pixel work.
TEST_P(WindowCaptureModes, ChangedPartsEqualAWholeRead) {
    X11Platform platform;
    Client& client = sharedClient();
    const xcb_window_t target = client.create({200, 200, 600, 400}, kRed, {"target", {}, 0});
    ASSERT_TRUE(listed(platform, target));
    const auto capture = platform.captureWindow(target, GetParam());
    // The screen over the uncovered window, read whole: what both modes show of it.
    const auto wholeRead = [&] {
        qputenv("ORVELLA_NO_DAMAGE", "1");
        const QImage frame = platform.captureWindow(target, WindowCaptureMode::Area)->grab();
        qunsetenv("ORVELLA_NO_DAMAGE");
        return frame;
    };
    std::vector<QRect> many;
    for (int i = 0; i < 30; ++i)
        many.emplace_back((i * 37) % 590, (i * 23) % 390, 6, 5);
    const struct {
        const char* name;
        std::function<void()> change;
        bool readWhole; // may be read whole
    } steps[] = {
        {"one small place",
         [&] {
             client.fill(target, {{10, 10, 4, 3}}, kBlue);
         },
         false},
        {"many places", [&] { client.fill(target, many, 0x00ff00); },
         true}, // many reads are merged, up to the whole window
        {"the window's edge",
         [&] {
             client.fill(target, {{590, 395, 10, 5}}, kBlue);
         },
         false},
        {"resized",
         [&] {
             client.resize(target, {620, 410});
         },
         true},
        {"hidden and shown",
         [&] {
             client.unmap(target);
             client.map(target);
         },
         true},
    };
    // Once the window (and a window manager's frame) stays as it is, a grab reads nothing.
    const auto still = [&] {
        return settle([&] {
            const QImage before = capture->grab();
            const QImage after = capture->grab();
            return after.cacheKey() == before.cacheKey() && capture->changed().isEmpty() &&
                   after == wholeRead();
        });
    };
    ASSERT_TRUE(still());
    for (const auto& step : steps) {
        const QImage before = capture->grab().copy();
        step.change();
        QImage frame;
        QRegion changed;
        // A window manager may still be busy with the window: the picture settles.
        EXPECT_TRUE(settle([&] {
            frame = capture->grab();
            changed += capture->changed();
            return !frame.isNull() && frame == wholeRead();
        })) << step.name;
        // Under a window manager only the pixels are compared: the window's own picture is still
        // read whole after a change (its frame window is followed, not yet the window inside it),
        // and the manager redraws its frame's edges when it likes, which merge into a whole read.
        const bool framed = frame.size() != QSize(600, 400);
        if (!step.readWhole && !framed) {
            // A window manager may have drawn over the change already.
            EXPECT_EQ(changed.isEmpty(), frame == before) << step.name;
            EXPECT_NE(changed, QRegion(frame.rect())) << step.name << ": read whole";
        }
        EXPECT_TRUE(still()) << step.name;
    }
    client.resize(target, {600, 400});
    QImage resized;
    ASSERT_TRUE(settle([&] {
        resized = capture->grab();
        return !resized.isNull() && resized.width() < 620;
    }));
    EXPECT_EQ(capture->changed(), QRegion(resized.rect())) << "a resize is read whole";
}

// A change that another program has made (its requests answered) is in the very next grab, also
// when the same place changes again and again, or most of the window changes at once; pictures
// handed out earlier keep what they showed while later grabs go on.
TEST_P(WindowCaptureModes, EachChangeIsInTheNextGrab) {
    X11Platform platform;
    Client& client = sharedClient();
    const xcb_window_t target = client.create({200, 200, 600, 400}, kRed, {"target", {}, 0});
    ASSERT_TRUE(listed(platform, target));
    const auto capture = platform.captureWindow(target, GetParam());
    // Until the window (and a window manager's frame) stays as it is.
    ASSERT_TRUE(settle([&] {
        const QImage before = capture->grab();
        return !before.isNull() && capture->grab().cacheKey() == before.cacheKey();
    }));
    const struct {
        QRect place; // in the window
        bool most;   // most of the window
    } changes[] = {{{20, 30, 8, 6}, false}, {{0, 0, 450, 400}, true}};
    std::vector<std::pair<QImage, QImage>> kept; // a picture handed out, and a copy of it
    for (const auto& change : changes) {
        for (uint32_t round = 1; round <= 6; ++round) {
            const uint32_t colour = (change.most ? 0x204000u : 0x002040u) + round * 0x10u;
            client.fill(target, {change.place}, colour);
            const QImage frame = capture->grab();
            const int area = change.place.width() * change.place.height();
            EXPECT_EQ(countColour(frame, colour), area)
                << (change.most ? "most of the window" : "one place") << ", round " << round;
            // What did not change is not told as changed, so the display repaints only the
            // change; a window manager redraws its frame when it likes.
            if (frame.size() == QSize(600, 400)) {
                EXPECT_LE(capture->changed().boundingRect().width(), change.place.width() + 1)
                    << "round " << round;
            }
            kept.emplace_back(frame, frame.copy());
        }
    }
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_TRUE(kept[i].first == kept[i].second) << "picture " << i << " was written over";
    client.destroy(target);
}

INSTANTIATE_TEST_SUITE_P(, WindowCaptureModes,
                         ::testing::Values(WindowCaptureMode::Self, WindowCaptureMode::Area),
                         [](const auto& param) {
                             return param.param == WindowCaptureMode::Self ? "Self" : "Area";
                         });

} // namespace
} // namespace orvella
