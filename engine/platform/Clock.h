#pragma once
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace eng {

struct CivilTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int64_t subsecondTicks = 0;  // 0 to 9,999,999
};

// A date and time as the save file stores it: 100-ns ticks since 0001-01-01 00:00:00 of the
// proleptic Gregorian calendar, and what the ticks are measured against.
struct DateTime {
    static constexpr int Unspecified = 0;
    static constexpr int Utc = 1;
    static constexpr int Local = 2;

    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    int64_t ticks = 0;
    int kind = Unspecified;
    // A local time in the hour that a fall-back repeats names two instants; this tells that it
    // is the earlier, daylight one, so a time read from the clock converts back to its own instant.
    bool daylightInRepeatedHour = false;

    // eng::Error when a part is out of range.
    static DateTime fromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int kind = Unspecified);
    CivilTime civil() const;
    DateTime date() const;  // midnight of the same day, same kind
    std::string toString() const;  // "2024-03-31 02:30:00.5" plus " UTC" or " local"

    // Like the stored form's runtime, comparisons look at the ticks only, whatever the kinds.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.ticks <=> b.ticks; }
};

std::ostream& operator<<(std::ostream& out, const DateTime& value);

class IClock {
public:
    virtual ~IClock() = default;
    virtual int64_t nowUtcUnixMicros() const = 0;
    // Seconds east of UTC in force at that instant in the local time zone.
    virtual int localOffsetSecondsAt(int64_t utcUnixSeconds) const = 0;

    DateTime nowUtc() const;
    DateTime nowLocal() const;
    // The local reading of a UTC instant given in ticks.
    DateTime utcToLocal(int64_t utcTicks) const;
    // The UTC ticks of a local reading. A reading the spring-forward gap skips, or one in a
    // repeated hour without the daylight flag, is taken as standard time.
    int64_t localToUtcTicks(const DateTime& local) const;
};

// The operating system's clock and time zone; a change of TZ takes effect at the next call,
// a change of the system's zone (/etc/localtime) within a second.
class RealClock : public IClock {
public:
    int64_t nowUtcUnixMicros() const override;
    int localOffsetSecondsAt(int64_t utcUnixSeconds) const override;
};

class FakeClock : public IClock {
public:
    int64_t nowUtcUnixMicros() const override { return nowMicros_; }
    int localOffsetSecondsAt(int64_t) const override { return offsetSeconds_; }

    void setNowUtcUnixMicros(int64_t micros) { nowMicros_ = micros; }
    void setNowUtc(const DateTime& utc) { nowMicros_ = (utc.ticks - DateTime::kUnixEpochTicks) / 10; }
    void advanceSeconds(double seconds) { nowMicros_ += static_cast<int64_t>(seconds * 1e6); }
    void setLocalOffsetSeconds(int seconds) { offsetSeconds_ = seconds; }

private:
    int64_t nowMicros_ = 0;
    int offsetSeconds_ = 0;
};

// The 64-bit stored form: bits 0-61 ticks, bits 62-63 the kind. A local time is stored as its
// UTC instant with bit 63 set, so it decodes to the right local time after a zone change.
int64_t toBinary(const DateTime& value, const IClock& clock);
// eng::Error when the ticks are out of range.
DateTime fromBinary(int64_t data, const IClock& clock);
// The same over platform().clock.
int64_t toBinary(const DateTime& value);
DateTime fromBinary(int64_t data);

}  // namespace eng
