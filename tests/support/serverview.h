/*
 * Asks the X server, through the xwininfo tool, where a window sits and whether it is mapped, by
 * parsing the printed fields. The widget overload passes the widget's native window id.
 */
#pragma once

#include "xinput.h"

#include <QApplication>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QWidget>

namespace orvella::test {

// A window's absolute geometry and map state as the X server has them.
struct ServerView {
    QRect geometry;
    bool viewable = false;
};

// If xwininfo fails or its output lacks a field, that number parses as 0, and viewable is false.
inline ServerView serverView(const QString& windowId) {
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId});
    xwininfo.waitForFinished(5000);
    const QString out = QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
    auto value = [&](const char* key) {
        // The optional minus sign keeps negative positions, as for a window off the screen's left
        // edge.
        const QRegularExpression re(QString::fromLatin1(key) + QStringLiteral(":\\s*(-?\\d+)"));
        return re.match(out).captured(1).toInt();
    };
    return {QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
                  value("Height")),
            out.contains(QStringLiteral("IsViewable"))};
}

inline ServerView serverView(const QWidget& window) {
    return serverView(QString::number(window.winId()));
}

} // namespace orvella::test
