// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/store/LessonCatalog.h"

#include <map>
#include <string_view>
#include <utility>

#include "platform/log/ActionLog.h"

namespace platform {
namespace {

// The course code and part number of ID; false when ID ends in no part name.
bool splitId(std::string_view id, std::string& code, std::size_t& part)
{
    // The part names are tried in the order of kLessonParts, and the first one that ends ID wins;
    // ID must be longer than the name, so the code is never empty.
    for (std::size_t p = 0; p < kLessonParts.size(); ++p) {
        const std::string_view name = kLessonParts[p];
        if (id.size() > name.size() && id.substr(id.size() - name.size()) == name) {
            code.assign(id.substr(0, id.size() - name.size()));
            part = p;
            return true;
        }
    }
    return false;
}

} // namespace

// Lessons come out in the order their codes are first seen, the title rows before the id rows;
// byCode maps each code to its index in result.lessons, so a code appears only once.
CourseLessons lessonsOf(const TableContent& titles, const TableContent& ids)
{
    CourseLessons result;
    result.titled = titles.present;
    std::map<std::string, std::size_t> byCode;
    const auto lessonFor = [&](const std::string& code) -> CourseLesson& {
        const auto [at, fresh] = byCode.try_emplace(code, result.lessons.size());
        if (fresh)
            result.lessons.push_back(CourseLesson { code, {}, {} });
        return result.lessons[at->second];
    };
    for (const auto& row : titles.rows) {
        // Rows with fewer than two columns or an empty code are skipped; the first non-empty title
        // of a code is kept.
        if (row.size() < 2 || row[0].empty())
            continue;
        CourseLesson& lesson = lessonFor(row[0]);
        if (lesson.title.empty())
            lesson.title = row[1];
    }
    for (const auto& row : ids.rows) {
        std::string code;
        std::size_t part = 0;
        // An id whose code had no title row still makes a lesson, with an empty title; an id that
        // ends in no part name is not counted.
        if (!row.empty() && splitId(row[0], code, part))
            ++lessonFor(code).items[part];
    }
    return result;
}

MdbLessonCatalog::MdbLessonCatalog(std::string path, MdbLessonSourceOptions options)
    : m_path(std::move(path))
    , m_options(std::move(options))
{
}

Result<CourseLessons> MdbLessonCatalog::lessons()
{
    // The two tables come back in the order they were asked for: index 0 is "lessons", index 1 is
    // "study". A missing "lessons" table only makes titled false, while a missing "study" table is
    // an error.
    const auto tables = readLessonTables(m_path, { { "lessons", { "code", "title" } }, { "study", { "id" } } }, m_options);
    Result<CourseLessons> result = [&]() -> Result<CourseLessons> {
        if (!tables)
            return tables.error();
        if (!tables.value()[1].present)
            return Error { Error::Code::BadFormat, "The lesson file " + m_path + " has no table \"study\"." };
        return lessonsOf(tables.value()[0], tables.value()[1]);
    }();
    // Each call writes one log line: the number of lessons, or the error message.
    actionlog::write("store.lessons",
        m_path + ": " + (result ? std::to_string(result.value().lessons.size()) + " lessons" : "failed: " + result.error().message));
    return result;
}

} // namespace platform
