#include "settings/settingsfile.h"

#include "base/inifile.h"

#include <algorithm>
#include <variant>

namespace orvella {

namespace {

// How a row is kept in the file, for the rules that a plain value does not cover.
enum class RowKind {
    LeftEdge,   // off the primary display is pulled back to 5; the default is 500 from its right
    TopEdge,    // off the primary display is pulled back to 5
    Number,     // clamped to the row's bounds on reading and on writing
    Check,      // on only for exactly 1; written as 0 or 1
    Flag,       // any integer other than 0 is on
    Percent,    // a factor, kept times 100
    Text,       // kept as it stands
    ChosenText, // written once it was chosen, so that a file without it keeps meaning "automatic"
};

using Member = std::variant<int& (*)(Settings&), bool& (*)(Settings&), double& (*)(Settings&),
                            QString& (*)(Settings&)>;

struct Row {
    const char* section;
    const char* key; // matched in any case on reading, written in this spelling
    RowKind kind;
    Member member;
    int low = 0; // a Number's bounds
    int high = 0;
    // Written only once it differs from its default or the file holds it, so that a file of a
    // program that never used the row stays as it was.
    bool writtenOnceSet = false;
};

constexpr char windowSection[] = "Velikost";
constexpr char optionsSection[] = "Options";
constexpr char presenterSection[] = "Presenter";
constexpr char networkSection[] = "NetworkOutput";

// The desktop's coordinates fit in 16 bits.
constexpr int kMaxCoordinate = 32767;

// Every key of the file, in the order a new file lists them; the members' initial values are the
// defaults.
const Row rows[] = {
    {windowSection, "Levo", RowKind::LeftEdge,
     +[](Settings& s) -> int& { return s.controlWindow.left; }},
    {windowSection, "Gor", RowKind::TopEdge,
     +[](Settings& s) -> int& { return s.controlWindow.top; }},
    {optionsSection, "optShowcursor", RowKind::Check,
     +[](Settings& s) -> bool& { return s.display.showCursor; }},
    // Read as "optShowRedPoint" in earlier versions; names match in any case.
    {optionsSection, "optShowredpoint", RowKind::Check,
     +[](Settings& s) -> bool& { return s.display.showRedPoint; }},
    {optionsSection, "optCenter", RowKind::Check,
     +[](Settings& s) -> bool& { return s.display.centred; }},
    {optionsSection, "optScaleIndex", RowKind::Number,
     +[](Settings& s) -> int& { return s.display.scaleIndex; }, -1, 3},
    {optionsSection, "opScaleValue", RowKind::Percent,
     +[](Settings& s) -> double& { return s.display.zoomFactor; }},
    {optionsSection, "refreshRate", RowKind::Number,
     +[](Settings& s) -> int& { return s.updateRate; }, 1, 1000},
    {optionsSection, "optAutohideagain", RowKind::Flag,
     +[](Settings& s) -> bool& { return s.controlWindow.autoHideNoticeSeen; }},
    {optionsSection, "optAutohide", RowKind::Check,
     +[](Settings& s) -> bool& { return s.controlWindow.autoHide; }},
    {optionsSection, "optStbar", RowKind::Check,
     +[](Settings& s) -> bool& { return s.controlWindow.taskbarButton; }},
    {optionsSection, "HotKey", RowKind::Text,
     +[](Settings& s) -> QString& { return s.capture.hotKey; }},
    {optionsSection, "CbBeep", RowKind::Check,
     +[](Settings& s) -> bool& { return s.capture.beep; }},
    {optionsSection, "AudienceDisplay", RowKind::ChosenText,
     +[](Settings& s) -> QString& { return s.display.audienceScreen; }},
    {presenterSection, "LogoPicture", RowKind::Text,
     +[](Settings& s) -> QString& { return s.presenter.logoPath; }, 0, 0, true},
    {presenterSection, "FadeMs", RowKind::Number,
     +[](Settings& s) -> int& { return s.presenter.fadeMs; }, 0, kMaxFadeMs, true},
    {presenterSection, "StateHotKeys", RowKind::Check,
     +[](Settings& s) -> bool& { return s.presenter.stateHotKeys; }, 0, 0, true},
    {presenterSection, "ClickerKeysEverywhere", RowKind::Check,
     +[](Settings& s) -> bool& { return s.presenter.clickerKeysEverywhere; }, 0, 0, true},
    {presenterSection, "AudienceViewLeft", RowKind::Number,
     +[](Settings& s) -> int& { return s.audienceView.left; }, -kMaxCoordinate, kMaxCoordinate,
     true},
    {presenterSection, "AudienceViewTop", RowKind::Number,
     +[](Settings& s) -> int& { return s.audienceView.top; }, -kMaxCoordinate, kMaxCoordinate,
     true},
    {presenterSection, "AudienceViewWidth", RowKind::Number,
     +[](Settings& s) -> int& { return s.audienceView.width; }, 0, kMaxCoordinate, true},
    {presenterSection, "AudienceViewHeight", RowKind::Number,
     +[](Settings& s) -> int& { return s.audienceView.height; }, 0, kMaxCoordinate, true},
    {optionsSection, "ScreenShareToken", RowKind::ChosenText,
     +[](Settings& s) -> QString& { return s.screenShareToken; }},
    {networkSection, "Enabled", RowKind::Check,
     +[](Settings& s) -> bool& { return s.networkOutput.enabled; }},
    {networkSection, "Port", RowKind::Number,
     +[](Settings& s) -> int& { return s.networkOutput.port; }, 1, 65535},
    {networkSection, "MaxFps", RowKind::Number,
     +[](Settings& s) -> int& { return s.networkOutput.maxFps; }, 1, 60},
    {networkSection, "Size", RowKind::Number,
     +[](Settings& s) -> int& { return s.networkOutput.sizeIndex; }, 0, 2},
    {networkSection, "Encoder", RowKind::ChosenText,
     +[](Settings& s) -> QString& { return s.networkOutput.encoder; }},
    {networkSection, "AllInterfaces", RowKind::Check,
     +[](Settings& s) -> bool& { return s.networkOutput.allInterfaces; }},
};

template <typename T> T& field(const Row& row, Settings& settings) {
    return std::get<T& (*)(Settings&)>(row.member)(settings);
}

void readRow(const IniFile& ini, const Row& row, const PlacementBounds& bounds, Settings& s) {
    const QString section = QString::fromLatin1(row.section);
    const QString key = QString::fromLatin1(row.key);
    switch (row.kind) {
    case RowKind::LeftEdge: {
        int& left = field<int>(row, s);
        left = ini.readInteger(section, key, bounds.primaryWidth - 500);
        if (left < 0 || left > bounds.primaryWidth - bounds.windowWidth)
            left = 5;
        break;
    }
    case RowKind::TopEdge: {
        int& top = field<int>(row, s);
        top = ini.readInteger(section, key, top);
        if (top > bounds.primaryHeight - 50 || top < 5)
            top = 5;
        break;
    }
    case RowKind::Number: {
        int& value = field<int>(row, s);
        value = std::clamp(ini.readInteger(section, key, value), row.low, row.high);
        break;
    }
    case RowKind::Check: {
        bool& on = field<bool>(row, s);
        on = ini.readInteger(section, key, on ? 1 : 0) == 1;
        break;
    }
    case RowKind::Flag: {
        bool& on = field<bool>(row, s);
        on = ini.readBool(section, key, on);
        break;
    }
    case RowKind::Percent: {
        double& factor = field<double>(row, s);
        factor = ini.readFloat(section, key, factor * 100) / 100;
        break;
    }
    case RowKind::Text:
    case RowKind::ChosenText: {
        QString& text = field<QString>(row, s);
        text = ini.readString(section, key, text);
        break;
    }
    }
}

bool isDefault(const Row& row, Settings& s) {
    Settings defaults;
    return std::visit([&](auto member) { return member(s) == member(defaults); }, row.member);
}

void writeRow(IniFile& ini, const Row& row, Settings& s) {
    const QString section = QString::fromLatin1(row.section);
    const QString key = QString::fromLatin1(row.key);
    if (row.writtenOnceSet && isDefault(row, s) &&
        ini.readString(section, key, QString()).isEmpty())
        return;
    switch (row.kind) {
    case RowKind::LeftEdge:
    case RowKind::TopEdge:
        ini.writeInteger(section, key, field<int>(row, s));
        break;
    case RowKind::Number:
        ini.writeInteger(section, key, std::clamp(field<int>(row, s), row.low, row.high));
        break;
    case RowKind::Check:
    case RowKind::Flag:
        ini.writeBool(section, key, field<bool>(row, s));
        break;
    case RowKind::Percent:
        ini.writeFloat(section, key, field<double>(row, s) * 100);
        break;
    case RowKind::Text:
        ini.writeString(section, key, field<QString>(row, s));
        break;
    case RowKind::ChosenText: {
        // An "automatic" after a choice is written too, so that the file stops naming the old one.
        const QString& text = field<QString>(row, s);
        if (!text.isEmpty() || !ini.readString(section, key, QString()).isEmpty())
            ini.writeString(section, key, text);
        break;
    }
    }
}

} // namespace

Result<Settings> loadSettings(const QString& path, const PlacementBounds& bounds) {
    IniFile ini;
    const Result<void> status = ini.load(path);
    Settings settings;
    for (const Row& row : rows)
        readRow(ini, row, bounds, settings);
    if (!status.ok())
        return {settings, Failure{status.message()}};
    return settings;
}

Result<void> saveSettings(const QString& path, const Settings& settings) {
    IniFile ini;
    if (const Result<void> status = ini.load(path); !status.ok())
        return status;
    Settings values = settings;
    for (const Row& row : rows)
        writeRow(ini, row, values);
    return ini.save(path);
}

} // namespace orvella
