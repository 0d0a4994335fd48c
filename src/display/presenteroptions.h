#pragma once

#include <QString>

namespace orvella {

// The presenter's own controls that outlive a run; every default keeps the display as it was
// without them.
struct PresenterOptions {
    QString logoPath;          // the picture the Logo state shows; empty for none
    int fadeMs = 0;            // cross-fade between pictures on the audience display, 0..2000
    bool stateHotKeys = false; // Black, Freeze and Logo from every program
    bool clickerKeysEverywhere = false; // a running show takes the remote's keys from every program

    bool operator==(const PresenterOptions&) const = default;
};

inline constexpr int kMaxFadeMs = 2000;

// A window's place and size on the desktop, kept between runs; no size before it was placed.
struct WindowPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool isSet() const { return width > 0 && height > 0; }
    bool operator==(const WindowPlace&) const = default;
};

} // namespace orvella
