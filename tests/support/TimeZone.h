#pragma once
// Time zones for clock tests: TZ set for one test, and the real zone rules with the clock
// stopped at a chosen UTC instant.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/platform/Clock.h"

// Sets TZ for one test and puts the old zone back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

// The real zone rules, with a clock stopped at a chosen UTC instant.
class StoppedRealClock : public eng::RealClock {
public:
    explicit StoppedRealClock(const eng::DateTime& utc)
        : micros_((utc.ticks - eng::DateTime::kUnixEpochTicks) / 10) {}
    int64_t nowUtcUnixMicros() const override { return micros_; }

private:
    int64_t micros_;
};
