// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"
#include "platform/settings/IniProfileFile.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace companions {

// The course folder's shared settings file as the companions use it: keys read one at a
// time, several keys written together or not at all. Texts are UTF-8.
class CourseSettings {
public:
    virtual ~CourseSettings() = default;
    // The value of KEY in SECTION, or FALLBACK when the file, the section or the key is missing.
    virtual std::string read(std::string_view section, std::string_view key, std::string_view fallback) const = 0;
    // Sets every value, in order, all of them or none; the Error says why none was set.
    virtual platform::Status writeAll(const std::vector<platform::ProfileValue>& values) = 0;
};

// The real settings file at PATH (code page 936, byte-exact, written atomically).
std::unique_ptr<CourseSettings> openCourseSettings(const std::string& path);

} // namespace companions
