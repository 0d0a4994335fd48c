#include "frame/sharedframe.h"

#include <QSignalSpy>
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

// Frames of one size reuse the buffer, and a frame handed to the display is not overwritten.
TEST(SharedFrame, CopiesKeepWhatWasSent) {
    SharedFrame shared;
    shared.copyFrom(filled({32, 16}, Qt::red));
    const QImage given = shared.frame();
    shared.copyFrom(filled({32, 16}, Qt::blue));
    EXPECT_EQ(given.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(shared.frame().pixelColor(0, 0), QColor(Qt::blue));
    shared.copyFrom(QImage());
    EXPECT_TRUE(shared.frame().isNull());
}

} // namespace
} // namespace orvella
