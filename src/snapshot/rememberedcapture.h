#pragma once

#include <QString>

namespace orvella {

// The capture window's choices that the settings file keeps between runs ("HotKey", "CbBeep").
struct RememberedCapture {
    QString hotKey = QStringLiteral("None"); // shortcut text; empty or "None" for no key
    bool beep = false;

    bool operator==(const RememberedCapture&) const = default;
};

} // namespace orvella
