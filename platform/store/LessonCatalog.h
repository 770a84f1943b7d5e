// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"
#include "platform/store/LessonTables.h"

#include <array>
#include <string>
#include <vector>

namespace platform {

// The three parts of a lesson, as the ids of the lesson table end: an item's id is the
// course code followed directly by one of these.
inline constexpr std::array<const char*, 3> kLessonParts = { "基本课文", "应用课文", "单词" };

// One lesson of a course.
struct CourseLesson {
    std::string code; // the course code ("dext1")
    std::string title; // its title from the table `lessons`; empty when it has none
    std::array<int, 3> items {}; // how many items each part holds, in the order of kLessonParts
    bool operator==(const CourseLesson&) const = default;
};

// The lessons of a lesson file, in the order a learner chooses from: those of the table
// `lessons` in its order, then every other course code found in the ids of `study` in the
// order of its first item. TITLED says whether the file has the table `lessons` at all.
struct CourseLessons {
    std::vector<CourseLesson> lessons;
    bool titled = false;
    bool operator==(const CourseLessons&) const = default;
};

// The lessons of TITLES (the rows code, title of `lessons`) and IDS (the id of every row of
// `study`), as described above. An id that ends in no part name belongs to no lesson.
CourseLessons lessonsOf(const TableContent& titles, const TableContent& ids);

// The list of lessons of the course's lesson file, read only.
class LessonCatalog {
public:
    virtual ~LessonCatalog() = default;
    // Fails with a message naming the file when it is missing, unreadable, not a Jet 4 file,
    // damaged or without the table `study`; never crashes or hangs the program.
    virtual Result<CourseLessons> lessons() = 0;
};

// The lessons read from the lesson file at a path, through readLessonTables (in a child
// process). Each read is logged as "store.lessons" with the count or the error.
class MdbLessonCatalog : public LessonCatalog {
public:
    explicit MdbLessonCatalog(std::string path, MdbLessonSourceOptions options = {});
    Result<CourseLessons> lessons() override;

private:
    std::string m_path;
    MdbLessonSourceOptions m_options;
};

} // namespace platform
