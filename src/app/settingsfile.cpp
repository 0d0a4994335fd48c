/*
 * Reads and writes the program's settings as an INI file through IniFile, with the control
 * window's position in the Velikost section and everything else under Options. loadSettings always
 * returns usable values, since defaults and clamps fill in for missing or out-of-range ones, and
 * it passes the file's status along. saveSettings reads the present file first and overwrites only
 * the keys it owns.
 */
#include "app/settingsfile.h"

#include "base/inifile.h"

#include <algorithm>

namespace orvella {

namespace {

const QString windowSection = QStringLiteral("Velikost");
const QString optionsSection = QStringLiteral("Options");
const QString audienceKey = QStringLiteral("AudienceDisplay");

// The check boxes and menu items are on only for exactly 1.
bool readCheck(const IniFile& ini, const QString& key, int defaultValue) {
    // A stored 2 or -1 reads as off, and a default must be 1 for the box to start on.
    return ini.readInteger(optionsSection, key, defaultValue) == 1;
}

} // namespace

SettingsLoad loadSettings(const QString& path, const PlacementBounds& bounds) {
    IniFile ini;
    SettingsLoad result;
    // The status is only reported; when loading fails, the reads below fall back to their
    // defaults.
    result.status = ini.load(path);
    Settings& s = result.settings;

    // By default the window sits 500 pixels left of the primary display's right edge.
    s.left = ini.readInteger(windowSection, QStringLiteral("Levo"), bounds.primaryWidth - 500);
    s.top = ini.readInteger(windowSection, QStringLiteral("Gor"), 100);
    // With a primary display 1920 wide and a window 433 wide, 0..1487 is kept; a stored 1600 or
    // -20 becomes 5.
    if (s.left < 0 || s.left > bounds.primaryWidth - bounds.windowWidth)
        s.left = 5;
    // With a primary display 1080 high, a top above 1030 or below 5 becomes 5.
    if (s.top > bounds.primaryHeight - 50 || s.top < 5)
        s.top = 5;
    s.autoHideNoticeSeen = ini.readBool(optionsSection, QStringLiteral("optAutohideagain"), false);
    s.autoHide = readCheck(ini, QStringLiteral("optAutohide"), 0);
    s.taskbarButton = readCheck(ini, QStringLiteral("optStbar"), 1);
    s.hotKey = ini.readString(optionsSection, QStringLiteral("HotKey"), QStringLiteral("None"));
    s.beep = readCheck(ini, QStringLiteral("CbBeep"), 0);

    s.showCursor = readCheck(ini, QStringLiteral("optShowcursor"), 0);
    s.showRedPoint = readCheck(ini, QStringLiteral("optShowRedPoint"), 0);
    s.center = readCheck(ini, QStringLiteral("optCenter"), 1);
    // For example, 7 reads as 3 and -4 reads as -1.
    s.scaleIndex =
        std::clamp(ini.readInteger(optionsSection, QStringLiteral("optScaleIndex"), 1), -1, 3);
    // The file holds a percentage, so 150 reads as 1.5.
    s.zoomFactor = ini.readFloat(optionsSection, QStringLiteral("opScaleValue"), 100) / 100;
    s.refreshRate =
        std::clamp(ini.readInteger(optionsSection, QStringLiteral("refreshRate"), 5), 1, 1000);
    s.audienceScreen = ini.readString(optionsSection, audienceKey, QString());
    return result;
}

FileStatus saveSettings(const QString& path, const Settings& settings) {
    IniFile ini;
    // When the file cannot be loaded, its status is returned and nothing is written.
    if (const FileStatus status = ini.load(path); !status.ok())
        return status;

    ini.writeInteger(windowSection, QStringLiteral("Levo"), settings.left);
    ini.writeInteger(windowSection, QStringLiteral("Gor"), settings.top);
    ini.writeBool(optionsSection, QStringLiteral("optShowcursor"), settings.showCursor);
    ini.writeBool(optionsSection, QStringLiteral("optShowredpoint"), settings.showRedPoint);
    ini.writeBool(optionsSection, QStringLiteral("optCenter"), settings.center);
    ini.writeInteger(optionsSection, QStringLiteral("optScaleIndex"), settings.scaleIndex);
    // Back to a percentage: 1.5 is written as 150.
    ini.writeFloat(optionsSection, QStringLiteral("opScaleValue"), settings.zoomFactor * 100);
    ini.writeInteger(optionsSection, QStringLiteral("refreshRate"), settings.refreshRate);
    ini.writeBool(optionsSection, QStringLiteral("optAutohideagain"), settings.autoHideNoticeSeen);
    ini.writeBool(optionsSection, QStringLiteral("optAutohide"), settings.autoHide);
    ini.writeBool(optionsSection, QStringLiteral("optStbar"), settings.taskbarButton);
    ini.writeString(optionsSection, QStringLiteral("HotKey"), settings.hotKey);
    ini.writeBool(optionsSection, QStringLiteral("CbBeep"), settings.beep);
    // Written once a choice was made, so that a file without it keeps meaning "automatic".
    if (!settings.audienceScreen.isEmpty() ||
        !ini.readString(optionsSection, audienceKey, QString()).isEmpty())
        ini.writeString(optionsSection, audienceKey, settings.audienceScreen);
    return ini.save(path);
}

} // namespace orvella
