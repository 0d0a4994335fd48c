#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace orvella {

// What the command line asks the program to start with.
struct StartOptions {
    QString settingsPath;       // the settings file
    QString slidesPath;         // a slide list to open at start; empty: none
    bool show = false;          // start the slide show at once
    QString audienceScreenName; // the audience display; empty: the first screen but the primary one
    bool listScreens = false;

    bool operator==(const StartOptions&) const = default;
};

// Either the options to start with, or what to print before ending with `exitStatus`.
struct CommandLine {
    std::optional<StartOptions> start;
    int exitStatus = 0;
    QString out;              // for standard output
    QString err;              // for standard error
    bool sendCapture = false; // --capture: ask the running program to save a frame, then end
};

// The exit status of a command line that cannot be followed.
inline constexpr int kUsageExitStatus = 2;

// Reads the arguments (the program's name first). Needs no application object and no display,
// so that --help and --version answer anywhere. --user-settings makes the settings folder under
// the user's configuration folder when it is missing.
CommandLine readCommandLine(const QStringList& arguments);

} // namespace orvella
