#pragma once

// Input from outside the program on the real X server, and waiting for what it causes.

#include "settle.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace orvella::test {

// Runs xdotool, which sends keys through XTEST as a keyboard would, so they reach key grabs.
inline void xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    ASSERT_TRUE(process.waitForFinished(10000)) << "xdotool did not finish";
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

// Lets events run until the condition holds or the time is up (see waitUntil).
template <typename Condition> bool settle(Condition condition, int timeoutMs = 2000) {
    return waitUntil(condition, timeoutMs);
}

} // namespace orvella::test
