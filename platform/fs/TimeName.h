// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Times in file names: the UTC second in ISO 8601's basic form, "20240501T123045Z". Such names
// sort as the times do, hold no ':' and read the same in every time zone.
struct TimeName {
    static constexpr std::size_t kLength = 16;

    static std::string of(std::chrono::system_clock::time_point when);
    // The second the first kLength characters of NAME stand for; nothing when they are no such time.
    static std::optional<std::chrono::system_clock::time_point> parse(std::string_view name);
};

} // namespace platform
