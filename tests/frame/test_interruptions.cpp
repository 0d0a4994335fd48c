/*
 * Checks that a token from Interruptions counts only interrupt() calls made after it was taken,
 * stays interrupted once it is, and that tokens taken at different times answer independently.
 */
#include "frame/interruptions.h"

#include <gtest/gtest.h>

namespace orvella::test {
namespace {

TEST(Interruptions, ATokenSeesOnlyWhatComesAfterIt) {
    Interruptions interruptions;
    const InterruptionToken before = interruptions.token();
    EXPECT_FALSE(before.interrupted()) << "nothing happened yet";
    interruptions.interrupt();
    const InterruptionToken after = interruptions.token();
    EXPECT_TRUE(before.interrupted());
    EXPECT_FALSE(after.interrupted()) << "an interruption before the token does not count";
    interruptions.interrupt();
    interruptions.interrupt();
    EXPECT_TRUE(after.interrupted());
    EXPECT_TRUE(before.interrupted()) << "an interrupted token stays interrupted";
}

} // namespace
} // namespace orvella::test
