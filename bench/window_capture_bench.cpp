// Window capture speed on the X server in $DISPLAY (the private two-monitor server): frames per
// second capturing a 1280 x 720 window that another window covers in part, in each capture mode
// ("Single Window": the window's own picture through X Composite; "Single Window Area": the
// screen over the window), against a plain memory copy of a frame of that size (the bound);
// then the whole window tick (capture, shared frame, hand-off, preview) in each mode.
//
// Usage: window_capture_bench [seconds per measurement]   (default 3)

#include "app/application.h"
#include "app/mainunit.h"
#include "benchclock.h"
#include "capture/choicedialog.h"
#include "capture/windowsource.h"
#include "platform/platform.h"
#include "ui/qtprompts.h"

#include <QApplication>
#include <QCheckBox>
#include <cstdio>
#include <xcb/xcb.h>

using namespace orvella;
using bench::perSecond;

namespace {

const QSize kWindow(1280, 720);

// Another client's windows: the one captured and one that covers a quarter of it.
class Windows {
public:
    Windows() : m_c(xcb_connect(nullptr, nullptr)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        target = make(root, {100, 100, kWindow.width(), kWindow.height()}, 0xc03030, false);
        make(root, {100, 100, kWindow.width() / 2, kWindow.height() / 2}, 0x3030c0, true);
        std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    }
    ~Windows() { xcb_disconnect(m_c); }

    xcb_window_t target = 0;

private:
    xcb_window_t make(xcb_window_t root, QRect place, uint32_t rgb, bool cover) {
        const xcb_window_t w = xcb_generate_id(m_c);
        const uint32_t values[] = {rgb, cover ? 1u : 0u};
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, w, root, static_cast<int16_t>(place.x()),
                          static_cast<int16_t>(place.y()), static_cast<uint16_t>(place.width()),
                          static_cast<uint16_t>(place.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT,
                          values);
        xcb_map_window(m_c, w);
        return w;
    }

    xcb_connection_t* m_c;
};

const char* modeName(WindowCaptureMode mode) {
    return mode == WindowCaptureMode::Self ? "Single Window     " : "Single Window Area";
}

} // namespace

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "window_capture_bench needs an X display\n");
        return 1;
    }
    const double seconds = argc > 1 ? std::max(0.5, std::atof(argv[1])) : 3.0;
    auto platform = createPlatform();
    Windows windows;

    const double bound = bench::memcpyPerSecond(seconds, static_cast<size_t>(kWindow.width()) *
                                                             kWindow.height() * 4);

    std::printf("covered window 1280x720, frames per second\n");
    std::printf("  memory copy of a frame          %8.0f\n", bound);
    const WindowCaptureMode modes[] = {WindowCaptureMode::Self, WindowCaptureMode::Area};
    for (WindowCaptureMode mode : modes) {
        const auto capture = platform->captureWindow(windows.target, mode);
        bool whole = true;
        const double fps =
            perSecond(seconds, [&] { whole = capture->grab().size() == kWindow && whole; });
        std::printf("  %s capture    %8.0f   ratio to memory copy %.2f%s\n", modeName(mode), fps,
                    fps / bound, whole ? "" : "   (frames of the wrong size!)");
    }

    // The program itself: the window tick with frames sent automatically, preview shown.
    QtPrompts prompts;
    Application app(*platform, prompts);
    TMainForm& main = app.mainForm();
    main.show();
    for (WindowCaptureMode mode : modes) {
        main.windowSource().begin(mode);
        main.windowSource().select(windows.target);
        main.cbx1()->setChecked(true);
        const double ticks = perSecond(seconds, [&] { main.Timer1Timer(); });
        main.Timer1().stop();
        std::printf("  %s window tick %8.0f   ratio to memory copy %.2f\n", modeName(mode), ticks,
                    ticks / bound);
    }
    main.sbSTOPClick();
    return 0;
}
