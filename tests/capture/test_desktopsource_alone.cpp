// The desktop source as a model, without any window: the null platform with a screen reader
// that plays a script of pictures.
#include "capture/desktopsource.h"
#include "capture/updaterate.h"
#include "display/displayoptions.h"
#include "frame/interruptions.h"
#include "frame/sharedframe.h"
#include "platform/null/nullplatform.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace orvella::test {
namespace {

// What the scripted readers did, kept by the test beyond their lives.
struct Script {
    QList<QColor> colours; // one a frame, the last one repeated
    int grabs = 0;
    int living = 0;
    int made = 0;
    std::function<void()> duringGrab;
    // Drawn over each picture.
    std::function<void(QImage&)> paint;
    // Whether the reader says the screen may have changed everywhere, as a desktop that sends
    // whole frames does, instead of that it does not follow changes.
    bool everythingMayChange = false;
};

class ScriptedGrabber final : public ScreenGrabber {
public:
    explicit ScriptedGrabber(Script& script) : m_script(script) { ++m_script.living; }
    ~ScriptedGrabber() override { --m_script.living; }

    bool grab(const QRect& area, const QRect&, QImage& frame) override {
        const int next = std::min<int>(m_script.grabs++, m_script.colours.size() - 1);
        frame = QImage(area.size(), QImage::Format_RGB32);
        frame.fill(m_script.colours.at(next));
        if (m_script.paint)
            m_script.paint(frame);
        if (m_script.duringGrab)
            m_script.duringGrab();
        return true;
    }
    std::optional<QRegion> takeChanges() override {
        if (!m_script.everythingMayChange)
            return std::nullopt;
        return QRegion(0, 0, 1 << 14, 1 << 14);
    }

private:
    Script& m_script;
};

// The null platform, but for the screen reader.
class ScriptedPlatform final : public Platform {
public:
    explicit ScriptedPlatform(Script& script) : m_script(script) {}
    QString name() const override { return m_null.name(); }
    void setTaskbarButtonShown(QWindow& window, bool shown) override {
        m_null.setTaskbarButtonShown(window, shown);
    }
    std::vector<TopLevelWindow> topLevelWindows() override { return m_null.topLevelWindows(); }
    std::unique_ptr<WindowCapture> captureWindow(WindowHandle window,
                                                 WindowCaptureMode mode) override {
        return m_null.captureWindow(window, mode);
    }
    bool clipboardAnswers(int timeoutMs) override { return m_null.clipboardAnswers(timeoutMs); }
    QPoint pointerPosition() override { return m_null.pointerPosition(); }
    std::unique_ptr<ScreenGrabber> createScreenGrabber() override {
        ++m_script.made;
        return std::make_unique<ScriptedGrabber>(m_script);
    }
    std::unique_ptr<GlobalHotKey> createGlobalHotKey() override {
        return m_null.createGlobalHotKey();
    }

private:
    NullPlatform m_null;
    Script& m_script;
};

class DesktopSourceAlone : public ::testing::Test {
protected:
    DesktopSourceAlone() {
        source.setArea(DesktopChoice::AllDesktop, {});
        source.setChosen(true);
        frame.setAutoSend(true);
    }

    // Stop All as the control window runs it: the running work is interrupted, the source
    // released.
    void stopAll() {
        interruptions.interrupt();
        source.release();
    }

    Script script;
    ScriptedPlatform platform{script};
    SharedFrame frame;
    Interruptions interruptions;
    DisplayOptions options;
    DesktopSource source{platform, frame, interruptions, options};
};

TEST_F(DesktopSourceAlone, FillsTheSharedFrameAtTheUpdateRate) {
    script.colours = {Qt::red, Qt::green, Qt::blue};
    QSignalSpy sent(&frame, &SharedFrame::sent);
    source.timer().setInterval(updateIntervalMs(50));
    source.timer().start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.grabs >= 4; }, 5000));
    source.timer().stop();
    EXPECT_EQ(source.timer().interval(), 20);
    EXPECT_EQ(frame.frame().size(), QGuiApplication::primaryScreen()->geometry().size());
    EXPECT_EQ(frame.frame().pixelColor(0, 0), QColor(Qt::blue)) << "the latest picture";
    ASSERT_EQ(sent.count(), script.grabs) << "each tick sends its frame";
    const QList<QColor> expected = {Qt::red, Qt::green, Qt::blue, Qt::blue};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(sent.at(i).at(0).value<QImage>().pixelColor(5, 5), expected.at(i)) << i;
    EXPECT_EQ(script.made, 1) << "one screen reader for all ticks";

    // Another source chosen: the frames read no longer become the shared one.
    source.setChosen(false);
    frame.setAutoSend(false);
    script.colours = {Qt::yellow};
    source.tick();
    EXPECT_EQ(frame.frame().pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(DesktopSourceAlone, StopAllDuringTheTickEndsItAndReleasesTheReader) {
    script.colours = {Qt::red, Qt::green};
    source.tick();
    ASSERT_EQ(frame.frame().pixelColor(0, 0), QColor(Qt::red));
    QSignalSpy sent(&frame, &SharedFrame::sent);
    QSignalSpy read(&source, &DesktopSource::frameRead);
    source.timer().start();
    // Stop All is clicked while the tick lets pending events run.
    script.duringGrab = [&] {
        QMetaObject::invokeMethod(
            &source, [&] { stopAll(); }, Qt::QueuedConnection);
    };
    source.tick();
    EXPECT_EQ(script.grabs, 2);
    EXPECT_EQ(frame.frame().pixelColor(0, 0), QColor(Qt::red)) << "the stopped frame is not shown";
    EXPECT_EQ(sent.count(), 0);
    EXPECT_EQ(read.count(), 0);
    EXPECT_FALSE(source.timer().isActive());
    EXPECT_EQ(script.living, 0) << "the screen reader is given back";
    EXPECT_TRUE(source.capture().frame().isNull()) << "and the frames' memory";
    EXPECT_EQ(frame.frame().pixelColor(0, 0), QColor(Qt::red)) << "what was shared stays";
}

TEST_F(DesktopSourceAlone, ReleasedItStartsAgainWithANewReaderAndKeepsTheSharePermission) {
    script.colours = {Qt::red, Qt::green};
    source.capture().setShareToken(QStringLiteral("token"));
    source.tick();
    source.release();
    EXPECT_EQ(script.living, 0);
    EXPECT_EQ(source.capture().shareToken(), QStringLiteral("token"));
    source.tick();
    EXPECT_EQ(script.made, 2);
    EXPECT_EQ(script.living, 1);
    EXPECT_EQ(frame.frame().pixelColor(0, 0), QColor(Qt::green));
}

// Each frame read whole where the reader cannot tell which parts changed: one that shows what the
// last one showed changes nothing, and of one that differs, the rows from the first to the last
// that differ changed.
TEST_F(DesktopSourceAlone, AFrameReadWholeChangesTheRowsThatDiffer) {
    script.everythingMayChange = true;
    script.colours = {Qt::red};
    source.tick();
    const int width = frame.frame().width();
    const int last = frame.frame().height() - 1;
    ASSERT_GT(last, 200);
    const auto rows = [](std::vector<int> ys) {
        return [ys](QImage& picture) {
            for (int y : ys)
                std::fill_n(reinterpret_cast<QRgb*>(picture.scanLine(y)), picture.width(),
                            qRgb(0, 0, 255));
        };
    };
    const struct {
        const char* name;
        std::function<void(QImage&)> paint;
        QRegion changed;
    } cases[] = {
        {"the same pixels", nullptr, QRegion()},
        {"a band", rows({100, 101, 119}), QRegion(0, 100, width, 20)},
        {"the same band again", rows({100, 101, 119}), QRegion()},
        {"the first and the last row", rows({0, last}), QRegion(0, 0, width, last + 1)},
        {"back to the first pictures", nullptr, QRegion(0, 0, width, last + 1)},
    };
    for (const auto& c : cases) {
        script.paint = c.paint;
        const QImage before = frame.frame();
        source.tick();
        EXPECT_EQ(source.capture().changedSince(before), c.changed) << c.name;
        EXPECT_EQ(frame.frame().cacheKey() == before.cacheKey(), c.changed.isEmpty()) << c.name;
        QImage expected(frame.frame().size(), QImage::Format_RGB32);
        expected.fill(Qt::red);
        if (c.paint)
            c.paint(expected);
        EXPECT_EQ(frame.frame(), expected) << c.name;
    }
}

} // namespace
} // namespace orvella::test
