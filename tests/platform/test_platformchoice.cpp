/*
 * Checks choosePlatform against a table of cases, each pairing the requested ORVELLA_PLATFORM
 * value with the names of the build's native back ends. For each case it checks whether the native
 * platform is used, whether a problem text is produced and which back end is named. A reported
 * problem must quote the request and mention null and every available name.
 */
#include "platform/platformchoice.h"

#include <gtest/gtest.h>

using namespace orvella;

TEST(PlatformChoice, FollowsTheEnvironmentAndReportsAnUnknownBackEnd) {
    struct Case {
        const char* requested;
        const char* nativeNames; // comma-separated; empty for a build without a back end
        bool native;
        bool reported;
        const char* backEnd = ""; // the back end asked for by name
    };
    const Case cases[] = {
        {"", "x11", true, false},
        {"null", "x11", false, false},
        {"x11", "x11", true, false, "x11"},
        {"X11", "x11", true, true},
        {"wayland", "x11", true, true},
        {"", "", true, false},
        {"null", "", false, false},
        {"x11", "", true, true},
        {"", "wayland,x11", true, false},
        {"wayland", "wayland,x11", true, false, "wayland"},
        {"x11", "wayland,x11", true, false, "x11"},
        {"null", "wayland,x11", false, false},
        {"weston", "wayland,x11", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.requested) + " with " + c.nativeNames);
        // SkipEmptyParts turns the empty string into an empty list, which stands for a build with
        // no back end.
        const QStringList names =
            QString::fromLatin1(c.nativeNames).split(QLatin1Char(','), Qt::SkipEmptyParts);
        const PlatformChoice choice = choosePlatform(QString::fromLatin1(c.requested), names);
        EXPECT_EQ(choice.native, c.native);
        EXPECT_EQ(!choice.problem.isEmpty(), c.reported);
        EXPECT_EQ(choice.backEnd, QString::fromLatin1(c.backEnd));
        if (c.reported) {
            EXPECT_TRUE(choice.problem.contains(QStringLiteral("ORVELLA_PLATFORM=") +
                                                QString::fromLatin1(c.requested)))
                << choice.problem.toStdString();
            EXPECT_TRUE(choice.problem.contains(QStringLiteral("null")));
            // With an empty name list this loop checks nothing beyond the request and null.
            for (const QString& name : names)
                EXPECT_TRUE(choice.problem.contains(name)) << choice.problem.toStdString();
        }
    }
}
