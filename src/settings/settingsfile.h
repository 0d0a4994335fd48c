#pragma once

#include "base/result.h"
#include "display/displayoptions.h"
#include "display/presenteroptions.h"
#include "netout/netoutsettings.h"
#include "snapshot/rememberedcapture.h"

#include <QString>

namespace orvella {

// The settings file is opened by its bare name, so it lives in the current directory.
inline constexpr char settingsFileName[] = "Orvella.cfg";
inline QString defaultSettingsPath() {
    return QString::fromLatin1(settingsFileName);
}

// The control window's place and its menu's choices.
struct ControlWindowSettings {
    int left = 0; // the default depends on the primary display
    int top = 100;
    bool autoHideNoticeSeen = false;
    bool autoHide = false;
    bool taskbarButton = true;

    bool operator==(const ControlWindowSettings&) const = default;
};

// Every value the settings file keeps between runs, in the parts the windows take.
struct Settings {
    ControlWindowSettings controlWindow;
    DisplayOptions display;
    int updateRate = 5; // captures per second of the live sources, 1..1000
    RememberedCapture capture;
    PresenterOptions presenter;
    WindowPlace audienceView; // the operator's view of what the audience sees
    QString screenShareToken; // the desktop's leave to share the same screen again
    NetworkOutputSettings networkOutput;

    bool operator==(const Settings&) const = default;
};

// What the clamps of the window position need to know.
struct PlacementBounds {
    int primaryWidth = 0;
    int primaryHeight = 0;
    int windowWidth = 0;
};

// Reads the file: defaults for what is absent or unreadable, a position off the primary display
// pulled back to 5 pixels from the edge, a check box on only for exactly 1, and the numbers that
// have bounds clamped to them. A file that exists but cannot be read is a failure that leaves the
// defaults as its value.
Result<Settings> loadSettings(const QString& path, const PlacementBounds& bounds);

// Writes the values, clamped as on reading, into the file's present content, so keys and sections
// of others survive, and replaces the file whole. A file that exists but cannot be read is left
// alone and reported, since rewriting it would lose what it holds.
Result<void> saveSettings(const QString& path, const Settings& settings);

} // namespace orvella
