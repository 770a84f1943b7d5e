// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fs/TimeName.h"

#include <cstdio>
#include <ctime>

namespace platform {

std::string TimeName::of(std::chrono::system_clock::time_point when)
{
    // floor rounds toward the past, so half a second before 1970 names 23:59:59 of the last day of
    // 1969, not the next second.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(when));
    std::tm utc {};
    ::gmtime_r(&seconds, &utc);
    char text[32];
    // For years 0 to 9999 this is exactly kLength characters: the date at 0 to 7, 'T' at 8, the
    // time at 9 to 14, 'Z' at 15.
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", (utc.tm_year + 1900) % 10000, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
        utc.tm_min, utc.tm_sec);
    return text;
}

std::optional<std::chrono::system_clock::time_point> TimeName::parse(std::string_view name)
{
    // Only the first kLength characters are read, so a longer name such as "20240501T123045Z_2"
    // still parses.
    if (name.size() < kLength || name[8] != 'T' || name[15] != 'Z')
        return std::nullopt;
    // Reads COUNT decimal digits from AT. Any other character, a sign or a space included, makes
    // it nothing.
    const auto digits = [&](std::size_t at, std::size_t count) -> std::optional<int> {
        int value = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (name[i] < '0' || name[i] > '9')
                return std::nullopt;
            value = value * 10 + (name[i] - '0');
        }
        return value;
    };
    const auto year = digits(0, 4), month = digits(4, 2), day = digits(6, 2);
    const auto hour = digits(9, 2), minute = digits(11, 2), second = digits(13, 2);
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    const std::chrono::year_month_day date { std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
        std::chrono::day(static_cast<unsigned>(*day)) };
    // ok() rejects days that do not exist, such as 20230229. Second 60 is allowed for a leap
    // second and gives the first second of the next minute.
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 60)
        return std::nullopt;
    return std::chrono::sys_days(date) + std::chrono::hours(*hour) + std::chrono::minutes(*minute) + std::chrono::seconds(*second);
}

} // namespace platform
