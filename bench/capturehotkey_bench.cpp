// Capture to files from the hot key: the time from a press of the system-wide hot key to the
// file on disk for a 1920 x 1080 frame, per file type, on the X server of DISPLAY. The press is
// made here through XTEST, as a keyboard would make it, and travels through the server, the key
// grab, Qt's event filter and the capture window's handler. References measured in the same
// run on the same picture, each started as a process that reads the frame from a PPM file:
//  - JPEG against cjpeg -quality 90 (libjpeg-turbo), goal: ratio <= 1.1;
//  - PNG against ImageMagick's convert, goal: at least 2x faster, file at most 20 % larger;
//  - the press alone (no file type chosen), the cost of the way in.
//
// Usage: capturehotkey_bench [runs]   (default 15; medians of the runs are printed)

#include "frame/sharedframe.h"
#include "imagebench.h"
#include "platform/platform.h"
#include "snapshot/hotkeyedit.h"
#include "snapshot/usaveimage.h"
#include "ui/qtprompts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <X11/keysym.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

using namespace orvella;
using namespace orvella::bench;

namespace {

// Presses keys through the XTEST extension on a connection of its own, as another program's
// input would arrive. The request is written out here, which saves a build dependency.
class FakeKeyboard {
public:
    FakeKeyboard() : m_c(xcb_connect(nullptr, nullptr)) {
        require(!xcb_connection_has_error(m_c), QStringLiteral("connect to the X server"));
        const auto* extension = xcb_get_extension_data(m_c, &m_xtest);
        require(extension && extension->present, QStringLiteral("the XTEST extension"));
    }
    ~FakeKeyboard() { xcb_disconnect(m_c); }
    FakeKeyboard(const FakeKeyboard&) = delete;
    FakeKeyboard& operator=(const FakeKeyboard&) = delete;

    xcb_keycode_t keycode(xcb_keysym_t keysym) {
        const xcb_setup_t* setup = xcb_get_setup(m_c);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto* reply = xcb_get_keyboard_mapping_reply(
            m_c, xcb_get_keyboard_mapping(m_c, setup->min_keycode, uint8_t(count)), nullptr);
        require(reply != nullptr, QStringLiteral("keyboard map"));
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply);
        xcb_keycode_t found = 0;
        for (int i = 0; i < count && found == 0; ++i) {
            if (symbols[i * reply->keysyms_per_keycode] == keysym)
                found = xcb_keycode_t(setup->min_keycode + i);
        }
        std::free(reply);
        require(found != 0, QStringLiteral("key on the keyboard"));
        return found;
    }

    // Down, then up, of each key in order and back.
    void press(std::initializer_list<xcb_keycode_t> keys) {
        for (const xcb_keycode_t key : keys)
            fakeInput(XCB_KEY_PRESS, key);
        for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
            fakeInput(XCB_KEY_RELEASE, *key);
        xcb_flush(m_c);
    }

private:
    // XTEST FakeInput, minor opcode 2.
    struct FakeInputRequest {
        uint8_t majorOpcode;
        uint8_t minorOpcode;
        uint16_t length;
        uint8_t type;
        uint8_t detail;
        uint8_t pad0[2];
        uint32_t time;
        xcb_window_t root;
        uint8_t pad1[8];
        int16_t rootX;
        int16_t rootY;
        uint8_t pad2[7];
        uint8_t deviceId;
    };
    static_assert(sizeof(FakeInputRequest) == 36);

    void fakeInput(uint8_t type, xcb_keycode_t key) {
        FakeInputRequest request{};
        request.type = type;
        request.detail = key;
        static const xcb_protocol_request_t protocol = {1, &m_xtest, 2, 1};
        iovec parts[3];
        parts[2].iov_base = &request;
        parts[2].iov_len = sizeof(request);
        xcb_send_request(m_c, 0, parts + 2, &protocol);
    }

    static xcb_extension_t m_xtest;
    xcb_connection_t* m_c;
};

xcb_extension_t FakeKeyboard::m_xtest = {"XTEST", 0};

// As measure(), with a pause between the presses: a release and a press within the same
// millisecond look like the auto-repeat of a held key, which counts as one press.
Timing measurePresses(int runs, const std::function<void()>& press) {
    std::vector<double> walls;
    std::vector<double> cpus;
    for (int i = 0; i < runs; ++i) {
        QThread::msleep(5);
        const Timing one = measure(1, press);
        walls.push_back(one.wall);
        cpus.push_back(one.cpu);
    }
    std::sort(walls.begin(), walls.end());
    std::sort(cpus.begin(), cpus.end());
    return {walls[walls.size() / 2], cpus[cpus.size() / 2]};
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    require(QGuiApplication::platformName() == QLatin1String("xcb"),
            QStringLiteral("an X display (DISPLAY)"));
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const QString cjpeg = requireCjpeg();
    const QString convert = requireConvert();

    QTemporaryDir dir;
    // The shared frame holds 24-bit pictures.
    const QImage frame = desktopFrame().convertToFormat(QImage::Format_RGB888);
    const QString ppm = dir.filePath(QStringLiteral("frame.ppm"));
    require(frame.save(ppm, "PPM"), QStringLiteral("write PPM"));

    const auto platform = createPlatform();
    QtPrompts prompts;
    SharedFrame shared;
    shared.setFrame(frame);
    TFsave window(*platform, prompts, shared);
    window.Edit2()->setText(dir.path() + QLatin1Char('/'));
    window.HotKey()->setHotKey(QKeyCombination(Qt::ControlModifier, Qt::Key_F11));
    window.bbokClick();
    require(window.bbok()->text() == QLatin1String("Stop"), QStringLiteral("arm the hot key"));

    FakeKeyboard keyboard;
    const xcb_keycode_t control = keyboard.keycode(XK_Control_L);
    const xcb_keycode_t f11 = keyboard.keycode(XK_F11);
    // One press, until the handler has written the file and counted it.
    auto pressAndWait = [&] {
        const int before = window.counter();
        bool timedOut = false;
        QTimer timeout; // wakes the wait below when the press never arrives
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, [&] { timedOut = true; });
        timeout.start(5000);
        keyboard.press({control, f11});
        while (window.counter() == before && !timedOut)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        require(!timedOut,
                QStringLiteral("the press did not arrive (is Ctrl+F11 held elsewhere?)"));
    };
    auto lastFile = [&](const char* extension) {
        return dir.filePath(QStringLiteral("image%1.%2").arg(window.counter() - 1).arg(extension));
    };

    std::printf("1920 x 1080 frame; median of %d runs; %s, %s\n", runs, qPrintable(cjpeg),
                qPrintable(convert));

    window.cbformat()->setCurrentIndex(-1);
    const Timing pressOnly = measurePresses(runs, pressAndWait);
    std::printf("press alone         %s\n", qPrintable(describe(pressOnly)));

    window.cbformat()->setCurrentIndex(0);
    const Timing jpeg = measurePresses(runs, pressAndWait);
    const QString ownJpeg = lastFile("jpg");
    const QString toolJpeg = dir.filePath(QStringLiteral("tool.jpg"));
    const Timing cjpegTime = timeCjpeg(cjpeg, ppm, toolJpeg, runs);
    printJpegComparison("press to file ", jpeg, ownJpeg, cjpegTime, toolJpeg);

    window.cbformat()->setCurrentIndex(1);
    const Timing png = measurePresses(runs, pressAndWait);
    const QString ownPng = lastFile("png");
    const QString toolPng = dir.filePath(QStringLiteral("tool.png"));
    const Timing convertTime = measure(runs, [&] { runProgram(convert, {ppm, toolPng}); });
    printPngComparison("press to file ", png, ownPng, convertTime, toolPng);

    window.cbformat()->setCurrentIndex(2);
    const Timing bmp = measurePresses(runs, pressAndWait);
    std::printf("BMP  press to file  %s %5.2f MB\n", qPrintable(describe(bmp)),
                fileMegabytes(lastFile("bmp")));
    return 0;
}
