#pragma once
// Dates and times of the daily challenge as wall-clock readings: seconds
// since 1970-01-01 00:00:00 of a calendar date and time, with no time zone.
// The server's time and the device's are both read so, and their difference
// carries the server's day over to the device.
#include <cstdint>
#include <optional>
#include <string>

namespace tovran::ChallengeClock {

constexpr std::int64_t kDay = 86400;

// "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss"; empty for anything else.
std::optional<std::int64_t> Parse(const std::string& text);
// The device's local wall-clock time now.
std::int64_t LocalNow();
// The date of the reading as "yyyyMMdd", "yyyy-MM-dd" or "yyyy.MM.dd"
// (the separator given; empty for none).
std::string FormatDate(std::int64_t seconds, const std::string& separator);
// Seconds from the reading to the start of the next day: 1 to 86400, never
// negative.
std::int64_t ToNextDay(std::int64_t seconds);
// "HH:MM:SS" of a span (negative spans show as zero).
std::string FormatSpan(std::int64_t seconds);
// Whole days from one reading to a later one (the fraction cut off).
std::int64_t DaysBetween(std::int64_t from, std::int64_t to);

}  // namespace tovran::ChallengeClock
