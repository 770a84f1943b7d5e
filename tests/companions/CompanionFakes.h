// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fakes of what the companion windows work with: the settings file in memory, a lesson
// catalog with set lessons, and a text page of a set height that records where it was drawn.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "companions/common/CourseSettings.h"
#include "platform/store/LessonCatalog.h"
#include "platform/text/TextPage.h"

namespace companionfakes {

// Values by section and key, exactly as given; every writeAll recorded, the refused ones too.
// After failWrites() every write is refused with that error and changes nothing.
class MemorySettings : public companions::CourseSettings {
public:
    MemorySettings(std::initializer_list<platform::ProfileValue> values = {})
    {
        for (const auto& v : values)
            m_values[{ v.section, v.key }] = v.value;
    }
    std::string read(std::string_view section, std::string_view key, std::string_view fallback) const override
    {
        const auto it = m_values.find({ std::string(section), std::string(key) });
        return it == m_values.end() ? std::string(fallback) : it->second;
    }
    platform::Status writeAll(const std::vector<platform::ProfileValue>& values) override
    {
        writes.push_back(values);
        if (m_failure)
            return *m_failure;
        for (const auto& v : values)
            m_values[{ v.section, v.key }] = v.value;
        return platform::success();
    }
    std::optional<std::string> value(const std::string& section, const std::string& key) const
    {
        const auto it = m_values.find({ section, key });
        return it == m_values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void failWrites(platform::Error error) { m_failure = std::move(error); }

    std::vector<std::vector<platform::ProfileValue>> writes;

private:
    std::map<std::pair<std::string, std::string>, std::string> m_values;
    std::optional<platform::Error> m_failure;
};

// A catalog that gives the lessons (or the error) it was set up with.
class SetCatalog : public platform::LessonCatalog {
public:
    explicit SetCatalog(platform::Result<platform::CourseLessons> result)
        : m_result(std::move(result))
    {
    }
    platform::Result<platform::CourseLessons> lessons() override { return m_result; }

private:
    platform::Result<platform::CourseLessons> m_result;
};

// A page HEIGHT pixels tall at any width; draws nothing but records each draw's top.
class TallPage : public platform::TextPage {
public:
    explicit TallPage(int height, std::vector<int>* drawnTops = nullptr)
        : m_fixed(height)
        , m_tops(drawnTops)
    {
    }
    int layOut(int width) override
    {
        m_width = width;
        return m_fixed;
    }
    int height() const override { return m_fixed; }
    void draw(platform::Surface&, platform::Rect, int top) const override
    {
        if (m_tops)
            m_tops->push_back(top);
    }
    int width() const { return m_width; }

private:
    int m_fixed;
    int m_width = 0;
    std::vector<int>* m_tops;
};

} // namespace companionfakes
