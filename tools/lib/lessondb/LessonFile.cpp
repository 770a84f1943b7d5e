// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lib/lessondb/LessonFile.h"

#include <array>

#include "platform/fs/AtomicFile.h"
#include "tools/lib/lessondb/DatabaseBuilder.h"
#include "tools/lib/lessondb/JetFormat.h"
#include "tools/lib/lessondb/SourceFormat.h"
#include "tools/lib/lessondb/Utf.h"

namespace lessondb {
namespace {

using platform::Error;

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr double kUnixEpochInAccessDays = 25569.0; // 1970-01-01 counted from 1899-12-30

// FIELD converted to UTF-16, or why it cannot be stored.
platform::Result<std::u16string> storable(
    const std::string& field, std::size_t itemNumber, const char* column, const char* rowKind = "item")
{
    // Builds the message prefix, for example "item 3, field "jp": " or "lesson title 2, field
    // "code": ".
    const auto fault = [&](const std::string& what) {
        return Error { Error::Code::BadFormat,
            std::string(rowKind) + " " + std::to_string(itemNumber) + ", field \"" + column + "\": " + what };
    };
    Utf8Problem problem;
    // UTF-8 validity is checked before any conversion, and the reported byte position is 1-based.
    if (!checkStorableUtf8(field, problem))
        return fault(problem.what + " at byte " + std::to_string(problem.offset + 1));
    if (field.find('\0') != std::string::npos)
        return fault("holds the character U+0000");
    // The length limit counts UTF-16 units, so a character outside the Basic Multilingual Plane
    // takes two of the 255.
    std::u16string text = toUtf16(field);
    if (text.size() > kMaxTextUnits)
        return fault("is " + std::to_string(text.size()) + " characters long; a text column holds at most 255");
    return text;
}

} // namespace

// Days since 1899-12-30 as a fraction. 0 gives 25569.0 and 129600 seconds (1.5 days) gives
// 25570.5; negative seconds give values below 25569.
double accessDate(long long unixSeconds)
{
    return kUnixEpochInAccessDays + static_cast<double>(unixSeconds) / kSecondsPerDay;
}

// Five text columns in the order of Item's fields and of the columns CourseCheck reads, each
// allowing compressed Unicode.
TableDefinition lessonTable()
{
    std::vector<ColumnSpec> columns;
    for (const char* name : { "id", "jp", "cn", "sound", "fy" })
        columns.push_back({ name, ColumnType::Text, jet::Updatable, jet::kCompressedUnicode });
    return TableDefinition("study", std::move(columns), false);
}

// Two text columns, code then title, in the order titleRows fills them and CourseCheck reads them.
TableDefinition titlesTable()
{
    std::vector<ColumnSpec> columns;
    for (const char* name : { "code", "title" })
        columns.push_back({ name, ColumnType::Text, jet::Updatable, jet::kCompressedUnicode });
    return TableDefinition("lessons", std::move(columns), false);
}

namespace {

// Converts items in order and stops at the first one that cannot be stored, so the error names one
// item and its first bad field in column order. An empty id is rejected before any field is
// converted.
platform::Result<std::vector<std::vector<Value>>> itemRows(const std::vector<Item>& items)
{
    std::vector<std::vector<Value>> rows;
    rows.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.id.empty())
            return Error { Error::Code::BadFormat, "item " + std::to_string(i + 1) + ": empty id" };
        const std::array<std::pair<const std::string*, const char*>, 5> fields
            = { { { &item.id, "id" }, { &item.jp, "jp" }, { &item.cn, "cn" }, { &item.sound, "sound" }, { &item.fy, "fy" } } };
        std::vector<Value> row;
        for (const auto& [text, column] : fields) {
            auto value = storable(*text, i + 1, column);
            if (!value)
                return value.error();
            row.emplace_back(std::move(value).value());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Both code and title must be non-empty; when both are empty the message names the code.
platform::Result<std::vector<std::vector<Value>>> titleRows(const std::vector<LessonTitle>& titles)
{
    std::vector<std::vector<Value>> rows;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const LessonTitle& title = titles[i];
        if (title.code.empty() || title.title.empty())
            return Error { Error::Code::BadFormat,
                "lesson title " + std::to_string(i + 1) + ": empty " + (title.code.empty() ? "code" : "title") };
        std::vector<Value> row;
        for (const auto& [text, column] : { std::pair { &title.code, "code" }, std::pair { &title.title, "title" } }) {
            auto value = storable(*text, i + 1, column, "lesson title");
            if (!value)
                return value.error();
            row.emplace_back(std::move(value).value());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

platform::Result<std::string> encodeLessonFile(const std::vector<Item>& items, const WriteOptions& options)
{
    return encodeCourseFile(Course { items, std::nullopt }, options);
}

// Without titles the file holds only study. With titles, study comes first and lessons second,
// each keeping its rows in the given order. Any bad item is reported before the titles are looked
// at.
platform::Result<std::string> encodeCourseFile(const Course& course, const WriteOptions& options)
{
    auto items = itemRows(course.items);
    if (!items)
        return items.error();
    const TableDefinition study = lessonTable();
    if (!course.titles)
        return DatabaseBuilder(options.created).build(study, items.value());
    auto titles = titleRows(*course.titles);
    if (!titles)
        return titles.error();
    const TableDefinition lessons = titlesTable();
    return DatabaseBuilder(options.created).build({ TableRows { study, items.value() }, TableRows { lessons, titles.value() } });
}

platform::Status writeLessonFile(const std::string& path, const std::vector<Item>& items, const WriteOptions& options)
{
    auto bytes = encodeLessonFile(items, options);
    // Encoding errors get the output path in front, while write errors come as writeFileAtomically
    // reports them.
    if (!bytes)
        return Error { bytes.error().code, path + ": " + bytes.error().message };
    return platform::writeFileAtomically(path, bytes.value());
}

platform::Status writeCourseFile(const std::string& path, const Course& course, const WriteOptions& options)
{
    auto bytes = encodeCourseFile(course, options);
    if (!bytes)
        return Error { bytes.error().code, path + ": " + bytes.error().message };
    return platform::writeFileAtomically(path, bytes.value());
}

// A source that cannot be read returns its error as is, before the output file is touched.
platform::Status convertSource(const std::string& sourcePath, const std::string& outputPath, const WriteOptions& options)
{
    auto course = readCourseSource(sourcePath);
    if (!course)
        return course.error();
    return writeCourseFile(outputPath, course.value(), options);
}

} // namespace lessondb
