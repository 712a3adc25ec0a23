/*
 * Converts between ticks, calendar fields, local readings and the packed 64-bit form. Calendar
 * work goes through day numbers counted from 1970, shifted to year 1 where ticks are needed. Local
 * conversions ask the clock for the offset at an instant and test candidate offsets to find which
 * instants a reading can name. The packed form builds on both: a local value is stored as its UTC
 * instant and read back with the offsets of the clock given at decoding.
 */
#include "engine/platform/Clock.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Error.h"
#include "engine/platform/Platform.h"

namespace eng {
namespace {

// Dates end near 3.16e18 ticks and this is near 4.61e18, so the top of the 62-bit range is free to
// hold wrapped negative instants.
constexpr int64_t kTicksCeiling = int64_t{1} << 62;
constexpr int64_t kTicksMask = kTicksCeiling - 1;
constexpr uint64_t kLocalMask = uint64_t{1} << 63;

// Rounds down where plain division rounds towards zero: floorDiv(-1, 10) is -1, not 0. Instants
// before 1970 need this to land in the right second.
int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Days from 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's civil algorithms).
int64_t daysFromCivil(int64_t y, int m, int d) {
    // The year is counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01: y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 -
    // 719468 gives 0.
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The corrections take out leap days. On the last day of an era, doe 146096, the final term
    // makes the sum 145999 and so year 399; without it the result would be 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

const int64_t kDaysBeforeYearOne = -daysFromCivil(1, 1, 1);

int64_t unixSecondsOf(int64_t ticks) { return floorDiv(ticks - DateTime::kUnixEpochTicks, DateTime::kTicksPerSecond); }

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

struct LocalOffsets {
    std::vector<int> valid;  // offsets o with (local - o) reading back as local; two in a repeated hour
    int standard;            // the smallest offset seen near the reading
};

// Offsets can only change at transitions, so the ones in force a day either side of the
// reading are the only candidates for it.
LocalOffsets offsetsForLocal(const IClock& clock, int64_t localTicks) {
    // The local reading is taken as if it were UTC, which is wrong by the offset; looking a day to
    // each side covers that.
    const int64_t l = unixSecondsOf(localTicks);
    std::vector<int> candidates = {clock.localOffsetSecondsAt(l - 86400), clock.localOffsetSecondsAt(l),
                                   clock.localOffsetSecondsAt(l + 86400)};
    // unique only removes neighbours, so the sort comes first. It also puts the smallest offset in
    // front and leaves valid in rising order, with the daylight one at the back.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    LocalOffsets out{{}, candidates.front()};
    // Say the offset falls from 7200 to 3600 at 01:00 UTC. A reading of 02:30 gives 01:30 UTC with
    // 3600 and 00:30 UTC with 7200, and both read back, so both stay. When the offset rises from
    // 3600 to 7200 at 01:00 UTC, neither does and valid is empty.
    for (int c : candidates)
        if (clock.localOffsetSecondsAt(l - c) == c) out.valid.push_back(c);
    return out;
}

// tzset reads the zone again each time it is called, and with TZ unset that means asking
// the file system for /etc/localtime; a start converts dates some hundreds of times. So the
// zone is read again when TZ differs from the last reading, and otherwise once a second, for
// a change of the system's own zone.
void readZoneIfChanged() {
    static std::mutex m;
    static std::optional<std::string> lastTz;
    static bool read = false;
    static std::chrono::steady_clock::time_point readAt;
    const std::lock_guard<std::mutex> lock(m);
    const char* tz = std::getenv("TZ");
    const auto now = std::chrono::steady_clock::now();
    const bool sameTz = tz ? (lastTz && *lastTz == tz) : !lastTz;
    // read forces the first pass, since an unset TZ would already match the empty lastTz.
    if (read && sameTz && now - readAt < std::chrono::seconds(1)) return;
    ::tzset();
    read = true;
    readAt = now;
    if (tz) lastTz = tz;
    else lastTz.reset();
}

}  // namespace

DateTime DateTime::fromCivil(int year, int month, int day, int hour, int minute, int second, int kind) {
    // The month is tested before daysInMonth uses it as an array index.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || kind < 0 || kind > 2)
        throw Error(fmt::format("not a date and time: {:04}-{:02}-{:02} {:02}:{:02}:{:02} kind {}", year, month, day,
                                hour, minute, second, kind));
    const int64_t days = daysFromCivil(year, month, day) + kDaysBeforeYearOne;
    return {days * kTicksPerDay + (hour * 3600 + minute * 60 + second) * kTicksPerSecond, kind};
}

CivilTime DateTime::civil() const {
    CivilTime c;
    const int64_t days = floorDiv(ticks, kTicksPerDay);
    civilFromDays(days - kDaysBeforeYearOne, c.year, c.month, c.day);
    const int64_t inDay = ticks - days * kTicksPerDay;
    const int64_t seconds = inDay / kTicksPerSecond;
    c.hour = static_cast<int>(seconds / 3600);
    c.minute = static_cast<int>(seconds / 60 % 60);
    c.second = static_cast<int>(seconds % 60);
    c.subsecondTicks = inDay % kTicksPerSecond;
    return c;
}

DateTime DateTime::date() const { return {ticks - ticks % kTicksPerDay, kind}; }

std::string DateTime::toString() const {
    const CivilTime c = civil();
    std::string out = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", c.year, c.month, c.day, c.hour, c.minute, c.second);
    if (c.subsecondTicks != 0) {
        std::string fraction = fmt::format("{:07}", c.subsecondTicks);
        // The fraction is not zero, so a digit to keep is found: 5,000,000 ticks print as
        // "0000000" padded to seven digits, then cut to "5".
        fraction.erase(fraction.find_last_not_of('0') + 1);
        out += "." + fraction;
    }
    if (kind == Utc) out += " UTC";
    if (kind == Local) out += " local";
    return out;
}

std::ostream& operator<<(std::ostream& out, const DateTime& value) { return out << value.toString(); }

DateTime IClock::nowUtc() const {
    return {DateTime::kUnixEpochTicks + nowUtcUnixMicros() * 10, DateTime::Utc};
}

DateTime IClock::nowLocal() const { return utcToLocal(DateTime::kUnixEpochTicks + nowUtcUnixMicros() * 10); }

DateTime IClock::utcToLocal(int64_t utcTicks) const {
    const int offset = localOffsetSecondsAt(unixSecondsOf(utcTicks));
    DateTime local{utcTicks + offset * DateTime::kTicksPerSecond, DateTime::Local};
    const LocalOffsets offsets = offsetsForLocal(*this, local.ticks);
    // The larger of two valid offsets marks the earlier instant. With the fall-back above, 00:30
    // UTC reads 02:30 with the flag and 01:30 UTC reads 02:30 without it.
    local.daylightInRepeatedHour = offsets.valid.size() > 1 && offset == offsets.valid.back();
    return local;
}

int64_t IClock::localToUtcTicks(const DateTime& local) const {
    const LocalOffsets offsets = offsetsForLocal(*this, local.ticks);
    // Stays in use for a reading in the spring gap, where no offset is valid: 02:30 with 3600
    // becomes 01:30 UTC, which reads back as 03:30.
    int offset = offsets.standard;
    if (offsets.valid.size() == 1)
        offset = offsets.valid.front();
    else if (offsets.valid.size() > 1)
        offset = local.daylightInRepeatedHour ? offsets.valid.back() : offsets.valid.front();
    return local.ticks - offset * DateTime::kTicksPerSecond;
}

int64_t RealClock::nowUtcUnixMicros() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int RealClock::localOffsetSecondsAt(int64_t utcUnixSeconds) const {
    // localtime_r need not look at TZ again by itself; a changed TZ counts from the next call.
    readZoneIfChanged();
    const std::time_t t = static_cast<std::time_t>(utcUnixSeconds);
    std::tm parts{};
    if (!::localtime_r(&t, &parts)) return 0;
    return static_cast<int>(parts.tm_gmtoff);
}

int64_t toBinary(const DateTime& value, const IClock& clock) {
    if (value.ticks < 0 || value.ticks > DateTime::kMaxTicks || value.kind < 0 || value.kind > 2)
        throw Error(fmt::format("not a date and time: ticks {} kind {}", value.ticks, value.kind));
    // The kind is 0 or 1 here, so the shift touches bit 62 only and bit 63 stays clear, which is
    // how fromBinary tells the forms apart.
    if (value.kind != DateTime::Local)
        return static_cast<int64_t>(static_cast<uint64_t>(value.ticks) | (static_cast<uint64_t>(value.kind) << 62));
    int64_t stored = clock.localToUtcTicks(value);
    // A local time just after year 1 in a zone east of UTC has an instant before year 1;
    // it wraps into the top of the tick range and comes back in fromBinary.
    if (stored < 0) stored += kTicksCeiling;
    return static_cast<int64_t>(static_cast<uint64_t>(stored) | kLocalMask);
}

DateTime fromBinary(int64_t data, const IClock& clock) {
    const uint64_t bits = static_cast<uint64_t>(data);
    int64_t ticks = data & kTicksMask;
    if ((bits & kLocalMask) == 0) {
        if (ticks > DateTime::kMaxTicks) throw Error(fmt::format("not a stored date: {}", data));
        return {ticks, static_cast<int>(bits >> 62)};
    }
    // Offsets are shorter than a day, so only the last day of the range can hold wrapped instants.
    // 00:30 on the first day at offset 3600 is stored as 2^62 - 18,000,000,000 and turns back into
    // -18,000,000,000.
    if (ticks > kTicksCeiling - DateTime::kTicksPerDay) ticks -= kTicksCeiling;
    DateTime local{0, DateTime::Local};
    int64_t offsetTicks;
    // Instants outside the date range take the offset at the nearest end; the range check waits
    // until the offset is added, as that may bring them back in.
    if (ticks < 0)
        offsetTicks = clock.localOffsetSecondsAt(unixSecondsOf(0)) * DateTime::kTicksPerSecond;
    else if (ticks > DateTime::kMaxTicks)
        offsetTicks = clock.localOffsetSecondsAt(unixSecondsOf(DateTime::kMaxTicks)) * DateTime::kTicksPerSecond;
    else {
        local = clock.utcToLocal(ticks);
        offsetTicks = local.ticks - ticks;
    }
    ticks += offsetTicks;
    // If the zone's offset is now 0, the -30 minutes above stay negative; adding a day keeps the
    // time of day, 23:30.
    if (ticks < 0) ticks += DateTime::kTicksPerDay;
    if (ticks < 0 || ticks > DateTime::kMaxTicks) throw Error(fmt::format("not a stored date: {}", data));
    local.ticks = ticks;
    return local;
}

int64_t toBinary(const DateTime& value) { return toBinary(value, *platform().clock); }
DateTime fromBinary(int64_t data) { return fromBinary(data, *platform().clock); }

}  // namespace eng
