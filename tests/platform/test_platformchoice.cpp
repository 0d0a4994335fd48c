#include "platform/platformchoice.h"

#include <gtest/gtest.h>

using namespace orvella;

TEST(PlatformChoice, FollowsTheEnvironmentAndReportsAnUnknownBackEnd) {
    struct Case {
        const char* requested;
        const char* nativeName; // empty for a build without a window-system back end
        bool native;
        bool reported;
    };
    const Case cases[] = {
        {"", "x11", true, false},   {"null", "x11", false, false},  {"x11", "x11", true, false},
        {"X11", "x11", true, true}, {"wayland", "x11", true, true}, {"", "", true, false},
        {"null", "", false, false}, {"x11", "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.requested) + " with " + c.nativeName);
        const PlatformChoice choice =
            choosePlatform(QString::fromLatin1(c.requested), QString::fromLatin1(c.nativeName));
        EXPECT_EQ(choice.native, c.native);
        EXPECT_EQ(!choice.problem.isEmpty(), c.reported);
        if (c.reported) {
            EXPECT_TRUE(choice.problem.contains(QStringLiteral("ORVELLA_PLATFORM=") +
                                                QString::fromLatin1(c.requested)))
                << choice.problem.toStdString();
            EXPECT_TRUE(choice.problem.contains(QStringLiteral("null")));
        }
    }
}
