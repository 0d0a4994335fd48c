// The screen reader on the real X server: left monitor 1920x1080, the root 3200x1080.
#include "platform/x11/shmimagereader.h"
#include "platform/x11/x11screengrabber.h"

#include <QColor>
#include <gtest/gtest.h>
#include <vector>

namespace orvella::x11 {
namespace {

using Transfer = ShmImageReader::Transfer;

// A server-side window of one colour, shown without a window manager's say.
class ColourWindow {
public:
    ColourWindow(xcb_connection_t* c, xcb_window_t root, QRect place, uint32_t rgb)
        : m_c(c), m_id(xcb_generate_id(c)) {
        const uint32_t values[] = {rgb, 1};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, m_id, root, static_cast<int16_t>(place.x()),
                          static_cast<int16_t>(place.y()), static_cast<uint16_t>(place.width()),
                          static_cast<uint16_t>(place.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT,
                          values);
        xcb_map_window(c, m_id);
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }
    ~ColourWindow() {
        xcb_destroy_window(m_c, m_id);
        std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    }

private:
    xcb_connection_t* m_c;
    xcb_window_t m_id;
};

QColor at(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

class Reader : public ::testing::TestWithParam<Transfer> {};

TEST_P(Reader, ReadsTheClampedPartOfTheRootWindow) {
    ShmImageReader reader(GetParam());
    ASSERT_TRUE(reader.isConnected());
    EXPECT_EQ(reader.usesSharedMemory(), GetParam() == Transfer::SharedMemory);
    // Near the root's right edge, so that rectangles can reach past it.
    ColourWindow red(reader.connection(), reader.root(), {3100, 980, 100, 100}, 0xff0000);
    ColourWindow green(reader.connection(), reader.root(), {3000, 980, 100, 100}, 0x00ff00);

    const struct {
        QRect asked;
        QRect read;
    } cases[] = {
        {{3050, 1000, 100, 50}, {3050, 1000, 100, 50}},  // inside
        {{3050, 1000, 400, 400}, {3050, 1000, 150, 80}}, // past the right and bottom edges
        {{-20, -10, 30, 20}, {0, 0, 10, 10}},            // before the top-left corner
        {{3300, 0, 50, 50}, {}},                         // wholly outside
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asked.x() << "," << c.asked.y());
        const auto pixels = reader.read(reader.root(), c.asked);
        ASSERT_TRUE(pixels.has_value());
        EXPECT_EQ(pixels->area, c.read);
        EXPECT_EQ(pixels->image.size(), c.read.size());
        for (int y = 0; y < c.read.height(); y += 7)
            for (int x = 0; x < c.read.width(); x += 7) {
                const QPoint p = c.read.topLeft() + QPoint(x, y);
                const QColor expected = p.y() < 980     ? at(pixels->image, x, y)
                                        : p.x() >= 3100 ? QColor(Qt::red)
                                        : p.x() >= 3000 ? QColor(Qt::green)
                                                        : at(pixels->image, x, y);
                ASSERT_EQ(at(pixels->image, x, y), expected) << p.x() << "," << p.y();
            }
    }
    // The segment grows for a larger rectangle and still reads right.
    const auto whole = reader.read(reader.root(), {0, 0, 3200, 1080});
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(at(whole->image, 3150, 1050), QColor(Qt::red));
}

TEST_P(Reader, ReadsAPixmapAndSurvivesAVanishedDrawable) {
    ShmImageReader reader(GetParam());
    ASSERT_TRUE(reader.isConnected());
    xcb_connection_t* c = reader.connection();
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, 24, pixmap, reader.root(), 64, 48);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    const uint32_t blue = 0x0000ff;
    xcb_create_gc(c, gc, pixmap, XCB_GC_FOREGROUND, &blue);
    const xcb_rectangle_t all{0, 0, 64, 48};
    xcb_poly_fill_rectangle(c, pixmap, gc, 1, &all);

    const auto pixels = reader.read(pixmap, {10, 10, 100, 100});
    ASSERT_TRUE(pixels.has_value());
    EXPECT_EQ(pixels->area, QRect(10, 10, 54, 38));
    EXPECT_EQ(at(pixels->image, 53, 37), QColor(Qt::blue));

    xcb_free_pixmap(c, pixmap);
    xcb_free_gc(c, gc);
    // The drawable is gone: that read fails, the next one works, the process lives.
    EXPECT_FALSE(reader.read(pixmap, {0, 0, 10, 10}).has_value());
    EXPECT_FALSE(reader.read(0x7ffffff, {0, 0, 10, 10}).has_value());
    EXPECT_TRUE(reader.read(reader.root(), {0, 0, 10, 10}).has_value());
}

// What was read stays as it was read while it is kept, however many reads follow; memory that
// nobody keeps is read into again.
TEST_P(Reader, KeptImagesAreNeverWrittenOver) {
    ShmImageReader reader(GetParam());
    ASSERT_TRUE(reader.isConnected());
    const QRect place(500, 500, 64, 48);
    std::vector<std::pair<QImage, QColor>> kept;
    for (const uint32_t rgb : {0xff0000u, 0x00ff00u, 0x0000ffu, 0xffff00u, 0x00ffffu}) {
        ColourWindow window(reader.connection(), reader.root(), place, rgb);
        const auto pixels = reader.read(reader.root(), place);
        ASSERT_TRUE(pixels.has_value());
        kept.emplace_back(pixels->image, QColor(QRgb(rgb)));
    }
    for (const auto& [image, colour] : kept) {
        EXPECT_EQ(at(image, 0, 0), colour);
        EXPECT_EQ(at(image, 63, 47), colour);
    }
    if (GetParam() == Transfer::Request)
        return;
    kept.clear();
    const uchar* memory = reader.read(reader.root(), place)->image.constBits();
    EXPECT_EQ(reader.read(reader.root(), place)->image.constBits(), memory);
}

INSTANTIATE_TEST_SUITE_P(Transfers, Reader,
                         ::testing::Values(Transfer::SharedMemory, Transfer::Request));

TEST(ScreenGrabber, BlackOutsideTheShownRectangleAndTheRoot) {
    X11ScreenGrabber grabber;
    ShmImageReader windows;
    ColourWindow red(windows.connection(), windows.root(), {1900, 100, 40, 40}, 0xff0000);

    // Half the area lies on the right monitor, which is not shown; part lies below the root.
    const QRect area(1880, 1000, 80, 160);
    QImage frame;
    ASSERT_TRUE(grabber.grab(area, {0, 0, 1920, 1080}, frame));
    EXPECT_EQ(frame.size(), area.size());
    EXPECT_EQ(frame.format(), QImage::Format_RGB32);
    EXPECT_EQ(at(frame, 50, 10), QColor(Qt::black));
    EXPECT_EQ(at(frame, 10, 150), QColor(Qt::black));

    const QRect primary(0, 0, 1920, 1080);
    ASSERT_TRUE(grabber.grab({1890, 90, 40, 40}, primary, frame));
    EXPECT_EQ(at(frame, 15, 15), QColor(Qt::red));   // (1905, 105) on the primary monitor
    EXPECT_EQ(at(frame, 35, 15), QColor(Qt::black)); // (1925, 105) on the right one
    const uchar* buffer = frame.constBits();
    ASSERT_TRUE(grabber.grab({1891, 90, 40, 40}, primary, frame));
    EXPECT_EQ(frame.constBits(), buffer) << "a frame of the same size reuses its buffer";

    // A frame wholly on the primary monitor is the grabber's memory; it stays readable after a
    // larger grab has replaced that memory.
    ASSERT_TRUE(grabber.grab({1900, 100, 10, 10}, primary, frame));
    const QImage kept = frame;
    ASSERT_TRUE(grabber.grab(primary, primary, frame));
    EXPECT_EQ(frame.size(), primary.size());
    EXPECT_EQ(at(kept, 5, 5), QColor(Qt::red));
    // A partial frame after a frame of its size that was the grabber's memory is not read
    // over itself.
    ASSERT_TRUE(grabber.grab({1850, 90, 40, 40}, primary, frame));
    ASSERT_TRUE(grabber.grab({1890, 90, 40, 40}, primary, frame));
    EXPECT_EQ(at(frame, 15, 15), QColor(Qt::red));
    EXPECT_EQ(at(frame, 35, 15), QColor(Qt::black));

    ASSERT_TRUE(grabber.grab({5, 5, 0, 0}, {0, 0, 1920, 1080}, frame));
    EXPECT_TRUE(frame.isNull());
}

} // namespace
} // namespace orvella::x11
