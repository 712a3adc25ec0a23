#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/Error.h"
#include "engine/platform/Clock.h"
#include "engine/platform/ScopedPlatform.h"
#include "support/TimeZone.h"

using eng::DateTime;

namespace {

constexpr int64_t kSecond = DateTime::kTicksPerSecond;
constexpr int64_t kHour = 3600 * kSecond;

TEST(DateTime, CivilConversionBothWays) {
    struct Case {
        int y, mo, d, h, mi, s;
        int64_t ticks;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, DateTime::kUnixEpochTicks},
        {2000, 3, 1, 0, 0, 0, 630'874'656'000'000'000},
        {2024, 2, 29, 13, 45, 7, 638'448'111'070'000'000},
        {9999, 12, 31, 23, 59, 59, DateTime::kMaxTicks - (kSecond - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        const DateTime t = DateTime::fromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s, DateTime::Local);
        EXPECT_EQ(t.ticks, c.ticks);
        EXPECT_EQ(t.kind, DateTime::Local);
        const eng::CivilTime back = t.civil();
        EXPECT_EQ(std::tie(back.year, back.month, back.day, back.hour, back.minute, back.second),
                  std::tie(c.y, c.mo, c.d, c.h, c.mi, c.s));
        EXPECT_EQ(t.date().civil().hour, 0);
        EXPECT_EQ(t.date().civil().day, c.d);
    }
    EXPECT_EQ(DateTime{}.toString(), "0001-01-01 00:00:00");
    EXPECT_LT(DateTime{}, DateTime::fromCivil(2020, 1, 1));
    EXPECT_EQ(DateTime::fromCivil(2020, 1, 1, 0, 0, 0, DateTime::Utc), DateTime::fromCivil(2020, 1, 1, 0, 0, 0, DateTime::Local))
        << "comparisons look at the ticks only";
}

TEST(DateTime, ImpossibleDatesAreRejected) {
    struct Case {
        int y, mo, d, h, mi, s;
    };
    const Case bad[] = {{1900, 2, 29, 0, 0, 0}, {2023, 13, 1, 0, 0, 0}, {2023, 4, 31, 0, 0, 0},
                        {0, 1, 1, 0, 0, 0},     {2023, 1, 1, 24, 0, 0}, {2023, 1, 1, 0, 60, 0}};
    for (const Case& c : bad) EXPECT_THROW(DateTime::fromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s), eng::Error);
}

TEST(BinaryDate, KindBitsAndTicks) {
    eng::FakeClock clock;
    clock.setLocalOffsetSeconds(2 * 3600);

    EXPECT_EQ(eng::toBinary(DateTime{}, clock), 0);
    const DateTime zero = eng::fromBinary(0, clock);
    EXPECT_EQ(zero.ticks, 0);
    EXPECT_EQ(zero.kind, DateTime::Unspecified);

    const DateTime utc = DateTime::fromCivil(2024, 5, 1, 10, 0, 0, DateTime::Utc);
    const int64_t utcBinary = eng::toBinary(utc, clock);
    EXPECT_EQ(utcBinary, utc.ticks | (int64_t{1} << 62));
    EXPECT_EQ(eng::fromBinary(utcBinary, clock).kind, DateTime::Utc);

    const DateTime local = DateTime::fromCivil(2024, 5, 1, 12, 0, 0, DateTime::Local);
    const int64_t localBinary = eng::toBinary(local, clock);
    EXPECT_LT(localBinary, 0) << "bit 63 marks a local time";
    EXPECT_EQ(localBinary & ((int64_t{1} << 62) - 1), utc.ticks) << "a local time is stored as its UTC instant";
    const DateTime back = eng::fromBinary(localBinary, clock);
    EXPECT_EQ(back.ticks, local.ticks);
    EXPECT_EQ(back.kind, DateTime::Local);

    // Read in a zone three hours further east, the same instant shows three hours later.
    clock.setLocalOffsetSeconds(5 * 3600);
    EXPECT_EQ(eng::fromBinary(localBinary, clock).ticks, local.ticks + 3 * kHour);

    EXPECT_THROW(eng::fromBinary(DateTime::kMaxTicks + 1, clock), eng::Error);
}

TEST(BinaryDate, DefaultsToThePlatformClock) {
    eng::ScopedPlatform platform;
    platform.clock().setLocalOffsetSeconds(-3600);
    const DateTime local = DateTime::fromCivil(2024, 1, 1, 0, 0, 0, DateTime::Local);
    EXPECT_EQ(eng::toBinary(local) & ((int64_t{1} << 62) - 1), local.ticks + kHour);
}

// A local time written and read back in the same zone is the same local time, in winter
// and in summer, and is stored as the instant the zone's offset at that time gives.
TEST(BinaryDate, LocalTimeRoundTripsUnderRealTimeZones) {
    struct Case {
        const char* tz;
        int month;
        int offsetHours;
        bool needsZoneDatabase = false;
    };
    const Case cases[] = {
        {"UTC0", 1, 0},
        {"UTC0", 7, 0},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1, 1},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 7, 2},
        {"EST5EDT,M3.2.0,M11.1.0", 1, -5},
        {"EST5EDT,M3.2.0,M11.1.0", 7, -4},
        {"Europe/Madrid", 1, 1, true},
        {"Europe/Madrid", 7, 2, true},
        {"America/New_York", 1, -5, true},
        {"America/New_York", 7, -4, true},
    };
    const eng::RealClock clock;
    for (const Case& c : cases) {
        // The rule strings cover the same offsets where the zone database is not installed.
        if (c.needsZoneDatabase && !std::filesystem::exists(std::string("/usr/share/zoneinfo/") + c.tz)) continue;
        SCOPED_TRACE(std::string(c.tz) + " month " + std::to_string(c.month));
        ScopedTimeZone zone(c.tz);
        const DateTime local = DateTime::fromCivil(2024, c.month, 15, 18, 30, 0, DateTime::Local);
        const int64_t stored = eng::toBinary(local, clock);
        EXPECT_EQ(stored & ((int64_t{1} << 62) - 1), local.ticks - c.offsetHours * kHour);
        const DateTime back = eng::fromBinary(stored, clock);
        EXPECT_EQ(back.ticks, local.ticks);
        EXPECT_EQ(back.kind, DateTime::Local);

        const DateTime now = StoppedRealClock(DateTime::fromCivil(2024, c.month, 15, 12, 0, 0, DateTime::Utc)).nowLocal();
        EXPECT_EQ(now.ticks, DateTime::fromCivil(2024, c.month, 15, 12, 0, 0).ticks + c.offsetHours * kHour);
    }
}

TEST(RealClock, FollowsAChangeOfTzWithoutBeingTold) {
    ScopedTimeZone zone("UTC0");
    const eng::RealClock clock;
    const int64_t winter = (DateTime::fromCivil(2024, 1, 15).ticks - DateTime::kUnixEpochTicks) / kSecond;
    EXPECT_EQ(clock.localOffsetSecondsAt(winter), 0);
    ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    EXPECT_EQ(clock.localOffsetSecondsAt(winter), 3600);
}

// The hour a fall-back repeats: both readings of 01:30 taken from the clock go back to their
// own instants; a reading in the spring-forward gap is taken as standard time.
TEST(BinaryDate, RepeatedAndSkippedHours) {
    ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
    const DateTime daylightInstant = DateTime::fromCivil(2024, 11, 3, 5, 30, 0, DateTime::Utc);
    const DateTime standardInstant = DateTime::fromCivil(2024, 11, 3, 6, 30, 0, DateTime::Utc);
    for (const DateTime& instant : {daylightInstant, standardInstant}) {
        SCOPED_TRACE(instant.toString());
        const StoppedRealClock clock(instant);
        const DateTime now = clock.nowLocal();
        EXPECT_EQ(now.civil().hour, 1);
        EXPECT_EQ(now.civil().minute, 30);
        const int64_t stored = eng::toBinary(now, clock);
        EXPECT_EQ(stored & ((int64_t{1} << 62) - 1), instant.ticks);
        const DateTime back = eng::fromBinary(stored, clock);
        EXPECT_EQ(eng::toBinary(back, clock), stored);
    }
    const eng::RealClock clock;
    const DateTime skipped = DateTime::fromCivil(2024, 3, 10, 2, 30, 0, DateTime::Local);
    EXPECT_EQ(eng::toBinary(skipped, clock) & ((int64_t{1} << 62) - 1), skipped.ticks + 5 * kHour);
}

}  // namespace
