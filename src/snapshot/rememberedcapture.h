#pragma once

#include <QString>

namespace orvella {

// The capture window's choices that the settings file keeps between runs ("HotKey", "CbBeep").
// The control window reads them with its settings and writes them at exit; the capture window
// applies them when it opens and updates them as the operator works.
struct RememberedCapture {
    QString hotKey = QStringLiteral("None"); // shortcut text; empty or "None" for no key
    bool beep = false;
};

} // namespace orvella
