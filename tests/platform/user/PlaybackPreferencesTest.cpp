// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/PlaybackPreferences.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/fakes/InMemoryPreferences.h"
#include "tests/support/LogCapture.h"

namespace {

using platform::PlaybackPreferences;

TEST(PlaybackPreferences, StoredSpeedReadsOnAStepWithinRange)
{
    // The range is 0.5 to 1.5 inclusive, and in-range values are rounded to tenths (1.17 reads as
    // 1.2 while the log shows the stored text); values out of range, with a comma, NaN or empty
    // read as 1.0, and the log gives the reason.
    const struct {
        const char* stored;
        double speed;
        const char* logged;
    } cases[] = {
        { "0.8", 0.8, "prefs.read speed = 0.8" },
        { "1.5", 1.5, "prefs.read speed = 1.5" },
        { "0.5", 0.5, "prefs.read speed = 0.5" },
        { "1.17", 1.2, "prefs.read speed = 1.17" },
        { "1.6", 1.0, "prefs.read speed = 1.0 (default: out of range: 1.6)" },
        { "0.4", 1.0, "prefs.read speed = 1.0 (default: out of range: 0.4)" },
        { "fast", 1.0, "prefs.read speed = 1.0 (default: not a number: fast)" },
        { "1,2", 1.0, "prefs.read speed = 1.0 (default: not a number: 1,2)" },
        { "nan", 1.0, "prefs.read speed = 1.0 (default: not a number: nan)" },
        { "", 1.0, "prefs.read speed = 1.0 (default: not a number: )" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case gets a fresh store holding only the speed key, so only one read is logged.
        fakes::InMemoryPreferences prefs { { "speed", c.stored } };
        testpaths::LogCapture log;
        EXPECT_DOUBLE_EQ(PlaybackPreferences::speed(prefs), c.speed);
        EXPECT_THAT(log.lines, testing::ElementsAre(c.logged));
    }
}

TEST(PlaybackPreferences, RisingReadsAsOnOrOff)
{
    const struct {
        const char* stored;
        bool rising;
    } cases[] = { { "on", true }, { "TRUE", true }, { "Yes", true }, { "1", true }, { "off", false }, { "no", false }, { "maybe", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        fakes::InMemoryPreferences prefs { { "rising", c.stored } };
        EXPECT_EQ(PlaybackPreferences::rising(prefs), c.rising);
    }
}

TEST(PlaybackPreferences, SetSpeedStoresTheNearestStepWithinRange)
{
    fakes::InMemoryPreferences prefs;
    for (double speed : { 0.8, 0.7999, 1.0, 3.0, 0.1, 1.249 })
        ASSERT_TRUE(PlaybackPreferences::setSpeed(prefs, speed).ok());
    // 0.7999 rounds to 0.8, 3.0 is clamped to 1.5, 0.1 to 0.5 and 1.249 rounds to 1.2; whole
    // values keep one decimal, as in "speed=1.0".
    EXPECT_EQ(prefs.writes, (std::vector<std::string> { "speed=0.8", "speed=0.8", "speed=1.0", "speed=1.5", "speed=0.5", "speed=1.2" }));
}

TEST(PlaybackPreferences, FailedSaveIsSaidAndTheValueStillHolds)
{
    fakes::InMemoryPreferences prefs;
    // From here every write returns this error.
    prefs.failWrites(platform::Error { platform::Error::Code::WriteFailed, "the disk is full" });
    testpaths::LogCapture log;
    const platform::Status set = PlaybackPreferences::setSpeed(prefs, 0.6);
    ASSERT_FALSE(set.ok());
    // The session keeps the value that could not be saved, and the read after it logs no default.
    EXPECT_DOUBLE_EQ(PlaybackPreferences::speed(prefs), 0.6);
    EXPECT_THAT(log.lines, testing::ElementsAre("prefs.write speed = 0.6: failed: the disk is full", "prefs.read speed = 0.6"));
}

} // namespace
