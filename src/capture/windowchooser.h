#pragma once

#include "platform/windowcapture.h"

#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QScrollArea>
#include <functional>
#include <memory>
#include <vector>

class QVBoxLayout;

namespace orvella {

class Platform;

// The window chooser: a navy scroll box in its host page with one row per offered window, a
// thumbnail and the window's title. A click on a thumbnail reports the thumbnail, whose "Tag"
// property holds the window's handle.
class WindowChooser final : public QObject {
    Q_OBJECT
public:
    WindowChooser(Platform& platform, QWidget& host);
    ~WindowChooser() override;

    // Destroys the previous box with its rows, lists the windows and builds the rows one by
    // one, letting pending events run after each step so that they appear as they come. Ends
    // early and returns false when carryOn() turns false there or a newer build began.
    bool build(WindowCaptureMode mode, const std::function<bool()>& carryOn);

    QScrollArea* box() const { return m_box; }
    const std::vector<TopLevelWindow>& windowTable() const { return m_table; }
    int rowCount() const { return m_rowCount; }

    // Whether a window captured at that size is offered.
    static bool offered(const TopLevelWindow& window, QSize captured);

Q_SIGNALS:
    void imageClicked(QObject* image);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QPointer<QFrame> panel;
        QPointer<QLabel> image;
        QPointer<QFrame> line;
        QPointer<QLabel> label;
    };

    void startCaptures(size_t first);
    bool xadd();
    bool risiBmp(int index);
    bool letEventsRun();
    void destroyBox();

    Platform& m_platform;
    QWidget& m_host;
    QPointer<QScrollArea> m_box;
    QVBoxLayout* m_layout = nullptr;
    std::vector<TopLevelWindow> m_table;
    // The thumbnails' captures, started some rows ahead.
    std::vector<std::unique_ptr<WindowCapture>> m_captures;
    std::vector<Row> m_rows;
    int m_rowCount = 0;
    WindowCaptureMode m_mode = WindowCaptureMode::Area;
    quint64 m_generation = 0;
    const std::function<bool()>* m_carryOn = nullptr;
};

} // namespace orvella
