#pragma once

#include "base/fileio.h"

#include <QString>

namespace orvella {

// The settings file is opened by its bare name, so it lives in the current directory.
inline constexpr char settingsFileName[] = "Orvella.cfg";
inline QString defaultSettingsPath() {
    return QString::fromLatin1(settingsFileName);
}

// Every value the settings file keeps between runs, as the windows use it.
struct Settings {
    int left = 0;  // control window's left edge; the default depends on the primary display
    int top = 100; // control window's top edge
    bool showCursor = false;
    bool showRedPoint = false;
    bool center = true;
    int scaleIndex = 1;      // "Scale Mode" item 0..3, -1 none
    double zoomFactor = 1.0; // the scale mode's zoom; the file holds it times 100
    int refreshRate = 5;     // screen updates per second, 1..1000
    bool autoHideNoticeSeen = false;
    bool autoHide = false;
    bool taskbarButton = true;
    QString hotKey = QStringLiteral("None"); // shortcut text of the image capture's hot key
    bool beep = false;                       // beep after each captured image
    QString audienceScreen; // the chosen audience display's identity; empty for automatic

    bool operator==(const Settings&) const = default;
};

// What the clamps of the window position need to know.
struct PlacementBounds {
    int primaryWidth = 0;
    int primaryHeight = 0;
    int windowWidth = 0;
};

struct SettingsLoad {
    Settings settings;
    FileStatus status; // a file that exists but cannot be read; its values are the defaults
};

// Reads the file as the control window and the options window take it: defaults for what is
// absent or unreadable, a position off the primary display pulled back to 5 pixels from the
// edge, a check box on only for exactly 1, the scale mode clamped as its radio group does and the
// update rate clamped to 1..1000 as its spin box does.
SettingsLoad loadSettings(const QString& path, const PlacementBounds& bounds);

// Writes the values into the file's present content, so keys and sections of others survive,
// and replaces the file whole. A file that exists but cannot be read is left alone and reported,
// since rewriting it would lose what it holds.
FileStatus saveSettings(const QString& path, const Settings& settings);

} // namespace orvella
