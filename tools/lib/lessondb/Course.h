// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/lib/lessondb/Item.h"

#include <optional>
#include <string>
#include <vector>

namespace lessondb {

// One row of the lesson-title table `lessons`: a course code and the lesson's title.
struct LessonTitle {
    std::string code; // the course code the items' ids start with ("dext1")
    std::string title; // what the learner sees ("Lesson1  家庭问候")
    bool operator==(const LessonTitle&) const = default;
};

// What a lesson source and a lesson file hold: the items of the table `study` and, when
// present, the table `lessons` of lesson titles (absent and empty are different: a source
// without a title header makes a file without the table).
struct Course {
    std::vector<Item> items;
    std::optional<std::vector<LessonTitle>> titles;
    bool operator==(const Course&) const = default;
};

// The part names an item id ends with, in the order the program offers them.
inline constexpr const char* kPartNames[] = { "基本课文", "应用课文", "单词" };

} // namespace lessondb
