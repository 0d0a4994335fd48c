#pragma once

// Reading the headless Wayland session of the Wayland tests: the outputs' pixels through grim,
// sway's tree and commands through swaymsg.

#include "settle.h"

#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>

namespace orvella::test {

// Lets the compositor and the program catch up until the condition holds or `ms` pass.
inline bool settle(const std::function<bool()>& condition, int ms = 5000) {
    return waitUntil(condition, ms);
}

// Runs a tool of the session and returns what it printed; empty when it failed.
inline QByteArray runTool(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(10000) || tool.exitCode() != 0)
        return {};
    return tool.readAllStandardOutput();
}

// The output's pixels as the compositor shows them.
inline QImage outputPixels(const QString& output) {
    return QImage::fromData(
               runTool(QStringLiteral("grim"), {QStringLiteral("-o"), output, QStringLiteral("-")}))
        .convertToFormat(QImage::Format_RGB32);
}

// The share of the image's pixels that have `colour`, sampled every fourth pixel each way.
inline double shareOf(const QImage& image, QColor colour) {
    if (image.isNull())
        return 0;
    long hits = 0;
    long all = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4, ++all)
            hits += image.pixel(x, y) == colour.rgb();
    return double(hits) / double(all);
}

inline bool swaymsg(const QStringList& command) {
    return !runTool(QStringLiteral("swaymsg"), command).isNull();
}

struct SwayWindow {
    QString output;
    QRect rect;
    bool fullScreen = false;
};

// Where sway shows the window of this process titled `title`; nothing found: no output.
inline SwayWindow swayWindow(const QString& title) {
    const QJsonObject tree =
        QJsonDocument::fromJson(
            runTool(QStringLiteral("swaymsg"),
                    {QStringLiteral("-t"), QStringLiteral("get_tree"), QStringLiteral("-r")}))
            .object();
    SwayWindow found;
    std::function<void(const QJsonObject&, const QString&)> walk = [&](const QJsonObject& node,
                                                                       const QString& output) {
        const QString here = node.value("type").toString() == QLatin1String("output")
                                 ? node.value("name").toString()
                                 : output;
        if (node.value("pid").toInteger() == QCoreApplication::applicationPid() &&
            node.value("name").toString() == title) {
            const QJsonObject r = node.value("rect").toObject();
            found = {here,
                     QRect(r.value("x").toInt(), r.value("y").toInt(), r.value("width").toInt(),
                           r.value("height").toInt()),
                     node.value("fullscreen_mode").toInt() == 1};
        }
        for (const char* list : {"nodes", "floating_nodes"})
            for (const QJsonValue child : node.value(QLatin1String(list)).toArray())
                walk(child.toObject(), here);
    };
    walk(tree, {});
    return found;
}

inline QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

// A client that fills an output with its own picture and keeps changing a small square in a
// corner, because the compositor shares an output's frames only when something on it changes.
class AnimatedClient final : public QWidget {
public:
    // `paint` draws the still picture; the square moves along the bottom edge. With a `size`,
    // the client is a window of that size where the desktop places it, not full screen.
    AnimatedClient(const QString& output, std::function<void(QPainter&, QSize)> paint,
                   QSize size = {})
        : m_paint(std::move(paint)) {
        setWindowTitle(QStringLiteral("animated client"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        winId();
        if (QScreen* screen = screenNamed(output)) {
            windowHandle()->setScreen(screen);
            setGeometry(screen->geometry());
        }
        if (size.isValid()) {
            setFixedSize(size);
            show();
        } else {
            showFullScreen();
        }
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_step = (m_step + 1) % 16;
            update(QRect(0, height() - 40, width(), 40));
        });
        m_timer.start(30);
    }

    // The square stops where it is: the client draws again only when asked.
    void hold() { m_timer.stop(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        m_paint(p, size());
        p.fillRect(QRect(0, height() - 40, width(), 40), Qt::black);
        p.fillRect(QRect(m_step * 40, height() - 40, 40, 40), Qt::white);
    }

private:
    std::function<void(QPainter&, QSize)> m_paint;
    QTimer m_timer;
    int m_step = 0;
};

} // namespace orvella::test
