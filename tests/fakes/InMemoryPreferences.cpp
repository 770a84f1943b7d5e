// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fakes/InMemoryPreferences.h"

namespace fakes {

// With duplicate keys in VALUES, the map's range constructor keeps the first one.
InMemoryPreferences::InMemoryPreferences(std::initializer_list<std::pair<const std::string, std::string>> values)
    : m_values(values.begin(), values.end())
{
}

std::optional<std::string> InMemoryPreferences::storedText(const std::string& key) const
{
    const auto found = m_values.find(key);
    return found == m_values.end() ? std::nullopt : std::optional(found->second);
}

platform::Preferences::Stored InMemoryPreferences::stored(std::string_view key) const
{
    const auto found = m_values.find(key);
    // The stored text is handed back unparsed; the base Preferences does the typing and checks.
    if (found == m_values.end())
        return { std::nullopt, "no key" };
    return { found->second, {} };
}

platform::Status InMemoryPreferences::store(std::string_view key, std::string_view value)
{
    // Recorded before the failure check, so failed sets appear in writes too.
    writes.push_back(std::string(key) + "=" + std::string(value));
    // The value is kept even when the write then fails, so the session still reads it back.
    m_values.insert_or_assign(std::string(key), std::string(value));
    if (m_failure)
        return *m_failure;
    return platform::success();
}

} // namespace fakes
