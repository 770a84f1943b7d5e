// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/user/Preferences.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fakes {

// The learner's preferences held in memory, with the typing, checks and log lines of every
// Preferences. Values are stored as the real file stores them ("0.8", "on"); a test may put
// any text under a key with put(). A failure set with failWrites() makes every later set fail
// with that error, the value still holding for the session, as on the real file.
class InMemoryPreferences : public platform::Preferences {
public:
    InMemoryPreferences() = default;
    // Starts with VALUES: {key, stored text} pairs.
    InMemoryPreferences(std::initializer_list<std::pair<const std::string, std::string>> values);

    void put(const std::string& key, const std::string& text) { m_values[key] = text; }
    std::optional<std::string> storedText(const std::string& key) const;
    void failWrites(platform::Error error) { m_failure = std::move(error); }
    void writesSucceed() { m_failure.reset(); }

    // Every set that reached the store (refused keys and values do not), as "key=value".
    std::vector<std::string> writes;

protected:
    Stored stored(std::string_view key) const override;
    platform::Status store(std::string_view key, std::string_view value) override;

private:
    std::map<std::string, std::string, std::less<>> m_values;
    std::optional<platform::Error> m_failure;
};

} // namespace fakes
