/*
 * Turns calendar dates into seconds and back with its own day arithmetic, so no time zone enters a
 * conversion. Parse and LocalNow both go through DaysFromCivil and add the time of day, which
 * makes their results comparable; FormatDate takes the way back through CivilFromDays.
 */
#include "ui/choose/ChallengeClock.h"

#include <cstdio>
#include <ctime>

namespace tovran::ChallengeClock {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day comes last. For 1970-01-01 this gives year 1969, era 4, year 369 of the era and day 306,
    // which adds up to 719468 and so returns 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    // An era is 400 years or 146097 days. The correction for negative values rounds the era down,
    // so doe stays between 0 and 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

// Plain division cuts towards zero; this rounds down, so second -1 falls on day -1, 1969-12-31,
// and not on day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

std::optional<std::int64_t> Parse(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    int used = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &used) != 3) return std::nullopt;
    // %n has stored how many characters the date took. Anything after it must be a complete time
    // that ends exactly where the text ends.
    if (static_cast<size_t>(used) != text.size()) {
        int more = 0;
        if (std::sscanf(text.c_str() + used, " %2d:%2d:%2d%n", &h, &mi, &s, &more) != 3 ||
            static_cast<size_t>(used + more) != text.size())
            return std::nullopt;
    }
    // Second 60 is let through for a leap second and counts as the start of the next minute.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
        s > 60)
        return std::nullopt;
    return DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * kDay + h * 3600 +
           mi * 60 + s;
}

std::int64_t LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                         static_cast<unsigned>(local.tm_mday)) *
               kDay +
           local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

std::string FormatDate(std::int64_t seconds, const std::string& separator) {
    std::int64_t y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(FloorDiv(seconds, kDay), y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04lld%s%02u%s%02u", static_cast<long long>(y),
                  separator.c_str(), m, separator.c_str(), d);
    return buf;
}

std::int64_t ToNextDay(std::int64_t seconds) {
    // One second before midnight gives 1; midnight itself gives the full 86400.
    return (FloorDiv(seconds, kDay) + 1) * kDay - seconds;
}

std::string FormatSpan(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char buf[32];
    // Hours are not wrapped at a day: 90061 seconds show as 25:01:01.
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return buf;
}

std::int64_t DaysBetween(std::int64_t from, std::int64_t to) {
    // Counts full spans of 24 hours, not changes of date: from 23:00 to 01:00 the next day is 0.
    return (to - from) / kDay;
}

}  // namespace tovran::ChallengeClock
