#include "frame/sharedframe.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace orvella {
namespace {

QImage filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

// What the display sees of one send: the frame it is given, then a black-out only while no
// source runs.
TEST(SharedFrame, SendingHandsOverTheFrameAndBlacksOutWithoutASource) {
    const struct {
        const char* name;
        bool idle;
        QImage frame;
        int clears;
    } cases[] = {
        {"a source runs", false, filled({64, 48}, Qt::green), 0},
        {"no source", true, filled({64, 48}, Qt::green), 1},
        {"an empty frame is sent too", false, QImage(), 0},
    };
    for (const auto& c : cases) {
        SharedFrame shared;
        shared.setIdle(c.idle);
        shared.setFrame(c.frame);
        QSignalSpy sent(&shared, &SharedFrame::sent);
        QSignalSpy cleared(&shared, &SharedFrame::cleared);
        shared.ShareM();
        ASSERT_EQ(sent.count(), 1) << c.name;
        EXPECT_EQ(sent.at(0).at(0).value<QImage>(), c.frame) << c.name;
        EXPECT_EQ(cleared.count(), c.clears) << c.name;
    }
}

TEST(SharedFrame, AutomaticSendingAnnouncesOnlyChanges) {
    SharedFrame shared;
    QSignalSpy changed(&shared, &SharedFrame::autoSendChanged);
    shared.setAutoSend(false);
    EXPECT_EQ(changed.count(), 0);
    shared.setAutoSend(true);
    shared.setAutoSend(true);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(shared.autoSend());
    shared.setAutoSend(false);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(changed.at(1).at(0).toBool());
}

// Frames are handed over, not copied, and a source that writes its next frame into its own
// image does not change the frame that was sent.
TEST(SharedFrame, CopiesKeepWhatWasSent) {
    SharedFrame shared;
    QImage source = filled({32, 16}, Qt::red);
    shared.setFrame(source);
    EXPECT_EQ(shared.frame().constBits(), source.constBits());
    const QImage given = shared.frame();
    source.fill(Qt::blue);
    shared.updateFrame(source, source.rect());
    EXPECT_EQ(given.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(shared.frame().pixelColor(0, 0), QColor(Qt::blue));
    shared.setFrame(QImage());
    EXPECT_TRUE(shared.frame().isNull());
}

// Each send names what differs from the frame sent before, so that the display repaints only
// that: all of it when the display's picture is not the last frame sent.
TEST(SharedFrame, SendsNameTheChangesSinceTheLastSend) {
    const QRect a(1, 1, 4, 4), b(20, 10, 5, 5);
    const QImage frame = filled({32, 16}, Qt::red);
    const QRegion whole(frame.rect());
    const struct {
        const char* name;
        std::function<void(SharedFrame&)> between;
        QRegion expected;
    } cases[] = {
        {"updates add up",
         [&](SharedFrame& s) {
             s.updateFrame(frame, a);
             s.updateFrame(frame, b);
         },
         QRegion(a) + b},
        {"nothing changed", [](SharedFrame&) {}, QRegion()},
        {"a new frame",
         [&](SharedFrame& s) {
             s.setFrame(frame);
             s.updateFrame(frame, a);
         },
         whole},
        {"after a black-out",
         [&](SharedFrame& s) {
             s.ClearImage();
             s.updateFrame(frame, a);
         },
         whole},
        {"another size",
         [&](SharedFrame& s) {
             s.updateFrame(filled({8, 8}, Qt::red), a);
         },
         QRegion(QRect(0, 0, 8, 8))},
    };
    for (const auto& c : cases) {
        SharedFrame shared;
        shared.setIdle(false);
        shared.setFrame(frame);
        shared.ShareM();
        c.between(shared);
        QSignalSpy sent(&shared, &SharedFrame::sent);
        shared.ShareM();
        ASSERT_EQ(sent.count(), 1) << c.name;
        EXPECT_EQ(sent.at(0).at(1).value<QRegion>(), c.expected) << c.name;
    }
}

} // namespace
} // namespace orvella
