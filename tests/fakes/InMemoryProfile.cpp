// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fakes/InMemoryProfile.h"

#include <algorithm>
#include <cctype>

namespace fakes {

// Goes through set() rather than write(), so the starting values are not recorded in writes and
// cannot fail; a later duplicate overwrites an earlier one.
InMemoryProfile::InMemoryProfile(std::initializer_list<Write> values)
{
    for (const Write& v : values)
        set(v.section, v.key, v.value);
}

std::pair<std::string, std::string> InMemoryProfile::keyOf(std::string_view section, std::string_view key)
{
    // Section and key are lowercased, so "Audio"/"Volume" and "AUDIO"/"volume" share one entry;
    // the char goes through unsigned char because tolower takes an int in the unsigned char range.
    const auto lower = [](std::string_view s) {
        std::string out(s);
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return out;
    };
    return { lower(section), lower(key) };
}

void InMemoryProfile::set(std::string_view section, std::string_view key, std::string_view value)
{
    // Overwrites any earlier value under the same names in any case.
    m_values[keyOf(section, key)] = std::string(value);
}

std::optional<std::string> InMemoryProfile::value(std::string_view section, std::string_view key) const
{
    const auto it = m_values.find(keyOf(section, key));
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

std::string InMemoryProfile::read(std::string_view section, std::string_view key, std::string_view fallback) const
{
    // Names are recorded as they were given, not lowercased.
    reads.push_back(std::string(section) + "/" + std::string(key));
    // A missing key gives a copy of FALLBACK; a stored empty value is returned as it is.
    return value(section, key).value_or(std::string(fallback));
}

platform::Status InMemoryProfile::write(std::string_view section, std::string_view key, std::string_view value)
{
    // Recorded with the names as given, before the failure check, so a refused write is listed
    // too.
    writes.push_back({ std::string(section), std::string(key), std::string(value) });
    // On failure set() is skipped, so value() keeps the old value.
    if (m_failure)
        return *m_failure;
    set(section, key, value);
    return platform::success();
}

} // namespace fakes
