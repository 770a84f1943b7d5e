// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/user/Preferences.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace platform {

// The learner's preferences in a UTF-8 file of "key=value" lines, by default
// "<configuration folder>/preferences.ini" (platform/user/UserFolders.h).
//
// The file is read once, when the object is made; the values then live in memory, so reads
// cost nothing. Blanks around keys and values are trimmed; empty lines and lines starting with
// '#' or ';' are comments; the first line of a key wins. A line that is none of these (no '=',
// no key, not UTF-8) is ignored and logged ("prefs.ignored PATH:LINE: why"). A missing file
// reads as all defaults; a file that cannot be read as well (its reads say why). Only the
// first kMaxBytes of a larger file are read.
//
// A setter reads the file again, replaces the key's line (or adds one at the end) and writes
// the file back atomically: every other byte stays as it was, comments, unknown keys, damaged
// lines and a byte-order mark included, and keys another copy of the program wrote since
// are kept. A new file gets mode 0600, and its folder is made with mode 0700 where missing;
// a symbolic link at the path stays, the file it points to is replaced. A set fails, leaving
// the file as it was, when the folder cannot be made or written, or the file exists but
// cannot be read whole (it would lose the other keys).
class IniPreferences : public Preferences {
public:
    static constexpr const char* kFileName = "preferences.ini";
    static constexpr std::size_t kMaxBytes = 1u << 20;

    explicit IniPreferences(std::string path);

    const std::string& path() const { return m_path; }

protected:
    Stored stored(std::string_view key) const override;
    Status store(std::string_view key, std::string_view value) override;

private:
    std::string m_path;
    std::map<std::string, std::string, std::less<>> m_values;
    std::string m_absence; // why a key has no value: "no key", "no file", "file unreadable: …"
};

} // namespace platform
