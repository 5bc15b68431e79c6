/*
 * Converts between calendar dates and ticks by plain day arithmetic and reads the system's local
 * time into the same form. Both helpers count years from March, which puts the leap day at the end
 * of a year. now and nowText go through nowTicks, so a fake clock governs them too.
 */
#include "platform/base/LocalClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace platform {
namespace {

std::optional<int64_t> fakeTicks;

// Days from 0001-01-01 to the given civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February belong to the year that began the March before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days, after which the calendar repeats; subtracting 399 makes
    // the division round down for negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // (153 * months since March + 2) / 5 is the number of days before the month: April gives 155 /
    // 5 = 31, May 308 / 5 = 61.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysSince0000_03_01 = era * 146097 + static_cast<int64_t>(doe);
    // 0001-01-01 is 306 days after 0000-03-01.
    return daysSince0000_03_01 - 306;
}

// The inverse of daysFromCivil. Day 0 becomes 306, which gives yoe 0, doy 306 and mp 10, and so 1
// January of year 1.
void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365, so that the last day of a leap year does not
    // spill into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

} // namespace

int64_t LocalClock::ticksFromDateTime(const LocalDateTime& t) {
    int64_t days = daysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day));
    int64_t seconds = days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
    return seconds * kTicksPerSecond;
}

LocalDateTime LocalClock::dateTimeFromTicks(int64_t ticks) {
    // Fractions of a second are dropped here, so converting back gives whole seconds only.
    int64_t seconds = ticks / kTicksPerSecond;
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    LocalDateTime t{};
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

// Local time goes back when summer time ends, so a later read of the real clock can return fewer
// ticks.
int64_t LocalClock::nowTicks() {
    if (fakeTicks) return *fakeTicks;
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    LocalDateTime t{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
    // The calendar fields stop at seconds, so the fraction is added apart: 500,000,000 ns become
    // 5,000,000 ticks.
    auto sub = duration_cast<nanoseconds>(now.time_since_epoch()).count() % 1'000'000'000;
    return ticksFromDateTime(t) + sub / 100;
}

LocalDateTime LocalClock::now() {
    return dateTimeFromTicks(nowTicks());
}

std::string LocalClock::nowText() {
    LocalDateTime t = now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

void LocalClock::setFake(std::optional<int64_t> ticks) {
    fakeTicks = ticks;
}

void LocalClock::advanceFake(int64_t ticks) {
    if (fakeTicks) *fakeTicks += ticks;
}

} // namespace platform
