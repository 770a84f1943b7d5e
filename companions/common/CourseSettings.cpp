// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/common/CourseSettings.h"

namespace companions {
namespace {

// Passes reads and all-or-nothing writes straight to one IniProfileFile made from PATH at
// construction, and adds no caching or conversion of its own.
class IniCourseSettings : public CourseSettings {
public:
    explicit IniCourseSettings(const std::string& path)
        : m_file(path)
    {
    }
    std::string read(std::string_view section, std::string_view key, std::string_view fallback) const override
    {
        return m_file.read(section, key, fallback);
    }
    platform::Status writeAll(const std::vector<platform::ProfileValue>& values) override { return m_file.writeAll(values); }

private:
    platform::IniProfileFile m_file;
};

} // namespace

// Each call makes a separate object on PATH, owned by the caller.
std::unique_ptr<CourseSettings> openCourseSettings(const std::string& path)
{
    return std::make_unique<IniCourseSettings>(path);
}

} // namespace companions
