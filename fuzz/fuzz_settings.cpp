// Settings loaded from a file's bytes: every value within the range its control allows, and a
// save of what was loaded loads back the same.
#include "fuzztarget.h"
#include "settings/settingsfile.h"

using namespace orvella;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString path = fuzz::scratchPath(QStringLiteral("Orvella.cfg"));
    fuzz::writeScratch(path, fuzz::bytesOf(data, size));
    const PlacementBounds bounds{1920, 1080, 300};
    const Result<Settings> loaded = loadSettings(path, bounds);
    const Settings& s = loaded.value();
    if (s.updateRate < 1 || s.updateRate > 1000)
        fuzz::fail("update rate outside 1..1000");
    if (s.display.scaleIndex < -1 || s.display.scaleIndex > 3)
        fuzz::fail("scale mode outside -1..3");
    const ControlWindowSettings& place = s.controlWindow;
    if (place.left < 0 || place.left > bounds.primaryWidth || place.top < 0 ||
        place.top > bounds.primaryHeight)
        fuzz::fail("control window placed off the primary display");
    if (!loaded.ok())
        return 0;
    if (!saveSettings(path, s).ok())
        fuzz::fail("settings that were read cannot be saved");
    if (!(loadSettings(path, bounds).value() == s))
        fuzz::fail("saved settings load back different");
    return 0;
}
