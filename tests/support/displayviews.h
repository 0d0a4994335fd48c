#pragma once

#include "display/imageview.h"
#include "display/umonitor.h"

#include <QTextEdit>

namespace orvella::test {

// The display window's views, found by their object names: the window offers operations, and
// tests look at what they show.
inline ImageView* pictureView(const TFmonitor& monitor) {
    return monitor.findChild<ImageView*>(QStringLiteral("image"));
}

inline QTextEdit* textView(const TFmonitor& monitor) {
    return monitor.findChild<QTextEdit*>(QStringLiteral("redMonitor"));
}

} // namespace orvella::test
