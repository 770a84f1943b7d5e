// SPDX-License-Identifier: GPL-3.0-or-later
// Lesson files read back whole, as `lessondb read`, `lessondb check` and the course chooser
// read them: through platform::readLessonTables (libmdb in a child process).

#include "platform/store/LessonTables.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/store/LessonCatalog.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TempFolder.h"
#include "tools/lib/lessondb/LessonFile.h"
#include "tools/lib/lessondb/SourceFormat.h"

namespace lessondb {
namespace {

using testpaths::TempFolder;

// The two requests are answered in this order, so readCourse takes index 0 as the study table and
// index 1 as the lessons table. The column lists fix the cell positions: row[0] is id through
// row[4] is fy, and code then title.
const std::vector<platform::TableRequest> kCourseTables
    = { { "study", { "id", "jp", "cn", "sound", "fy" } }, { "lessons", { "code", "title" } } };

// The course a lesson file holds, read as `lessondb read` reads it.
platform::Result<Course> readCourse(const std::string& path)
{
    const auto tables = platform::readLessonTables(path, kCourseTables);
    if (!tables)
        return tables.error();
    Course course;
    // Cells are copied by position, in the column order requested in kCourseTables, so changing
    // that list changes which field each cell fills.
    for (const auto& row : tables.value()[0].rows)
        course.items.push_back({ row[0], row[1], row[2], row[3], row[4] });
    // An absent lessons table leaves titles as nullopt, while a present table with no rows gives
    // an empty vector. The round trip compares courses with ==, so the two cases must stay
    // distinct.
    if (tables.value()[1].present) {
        course.titles.emplace();
        for (const auto& row : tables.value()[1].rows)
            course.titles->push_back({ row[0], row[1] });
    }
    return course;
}

Course sampleCourse()
{
    Course course;
    // The fields carry line breaks, a tab, a backslash, inner and doubled spaces, empty text and a
    // bare CR LF, so every escape of the source format is exercised. The titles are listed dext2
    // before dext1, so a reader that sorted rows would fail the comparison.
    course.items = { { "dext1基本课文", "お父さん、\nおはよう。", "爸爸，早上好。", "jiben01", "おとうさん" },
        { "dext1单词", "家族", "家人；家庭", "应用 01", "かぞく kazoku" }, { "dext2单词", "学校", "学校", "danci2-01", "" },
        { "dext1应用课文", "", "tab\there \\ back", "", "\r\n" } };
    course.titles = std::vector<LessonTitle> { { "dext2", "Lesson2  学校生活" }, { "dext1", "Lesson1  家庭问候" } };
    return course;
}

// Write, read, write again: the same rows, and the same bytes.
TEST(LessonTablesTest, AFileReadAsASourceWritesBackTheSameFile)
{
    // The test runs twice, once with a titles table and once without it, so both an absent and a
    // present lessons table must survive the write and the read.
    for (Course course : { sampleCourse(), Course { sampleCourse().items, std::nullopt } }) {
        SCOPED_TRACE(course.titles ? "with titles" : "without titles");
        TempFolder folder;
        // Both writes use the same access date, so the byte comparison at the end can only differ
        // through the content.
        ASSERT_TRUE(writeCourseFile(folder.file("first.dat"), course, { accessDate(1700000000) }).ok());
        const auto back = readCourse(folder.file("first.dat"));
        ASSERT_TRUE(back.ok()) << back.error().message;
        EXPECT_EQ(back.value(), course);

        // The course read back is formatted as source text and converted again. Equal bytes show
        // that writing a course directly and writing it through its source text give the same
        // file.
        const auto text = formatSource(back.value());
        ASSERT_TRUE(text.ok()) << text.error().message;
        folder.write("read.tsv", text.value());
        ASSERT_TRUE(convertSource(folder.file("read.tsv"), folder.file("second.dat"), { accessDate(1700000000) }).ok());
        EXPECT_TRUE(folder.read("first.dat") == folder.read("second.dat"));
    }
}

TEST(LessonTablesTest, TheSampleCourseReadsAsItsSource)
{
    const auto source = readCourseSource(testpaths::sourceDir() + "/resources/course/lessons.tsv");
    ASSERT_TRUE(source.ok()) << source.error().message;
    // The built course file in the binary tree must hold exactly what its source in the source
    // tree lists, titles included.
    const auto back = readCourse(testpaths::binaryDir() + "/course/data/shuju.dat");
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(back.value(), source.value());
}

TEST(LessonTablesTest, MissingTablesAndColumnsAreToldApart)
{
    TempFolder folder;
    ASSERT_TRUE(writeCourseFile(folder.file("shuju.dat"), Course { sampleCourse().items, std::nullopt }, {}).ok());
    // Leaving out a table is not an error: its answer is a default TableContent, with present
    // false and no rows. A missing column, by contrast, fails the whole read.
    const auto tables = platform::readLessonTables(folder.file("shuju.dat"), kCourseTables);
    ASSERT_TRUE(tables.ok());
    EXPECT_TRUE(tables.value()[0].present);
    EXPECT_EQ(tables.value()[1], platform::TableContent {});

    // The study table exists here but has no title column, so the error names the file, the column
    // and the table.
    const auto column = platform::readLessonTables(folder.file("shuju.dat"), { { "study", { "id", "title" } } });
    ASSERT_FALSE(column.ok());
    EXPECT_EQ(column.error().message, "The lesson file " + folder.file("shuju.dat") + " has no column \"title\" in the table \"study\".");
}

// Files made by other software: each is read or refused by name, and never crashes the reader.
TEST(LessonTablesTest, OtherSoftwaresFilesAreReadOrRefusedByName)
{
    // Every fixture file is tried except the .md notes beside them.
    for (const auto& entry : std::filesystem::directory_iterator(testpaths::fixturesDir())) {
        const std::string path = entry.path().string();
        if (entry.path().extension() == ".md")
            continue;
        SCOPED_TRACE(path);
        const auto tables = platform::readLessonTables(path, kCourseTables);
        if (tables.ok()) {
            // None of them holds a lesson table.
            EXPECT_FALSE(tables.value()[0].present);
        } else {
            // A refusal must at least name the file it refused.
            EXPECT_NE(tables.error().message.find(path), std::string::npos) << tables.error().message;
        }
    }
}

TEST(LessonTablesTest, TheCatalogListsTitledLessonsThenTheOthersWithTheirParts)
{
    Course course = sampleCourse();
    // dext3 gets only a 基本课文 item. The id "no part here" has no lesson code before a part name,
    // and it is expected in no entry of the catalog.
    course.items.push_back({ "dext3基本课文", "a", "b", "c", "d" });
    course.items.push_back({ "no part here", "a", "b", "c", "d" });
    TempFolder folder;
    ASSERT_TRUE(writeCourseFile(folder.file("shuju.dat"), course, {}).ok());
    platform::MdbLessonCatalog catalog(folder.file("shuju.dat"));
    const auto lessons = catalog.lessons();
    ASSERT_TRUE(lessons.ok()) << lessons.error().message;
    // Titled lessons come in the order of the titles table, then the untitled dext3 with an empty
    // title. The three flags follow the parts 基本课文, 应用课文, 单词: dext1 has all three, giving {1,1,1};
    // dext2 has only 单词, giving {0,0,1}; dext3 has only 基本课文, giving {1,0,0}. The final bool is
    // true because a titles table is present.
    EXPECT_EQ(lessons.value(),
        (platform::CourseLessons {
            { { "dext2", "Lesson2  学校生活", { 0, 0, 1 } }, { "dext1", "Lesson1  家庭问候", { 1, 1, 1 } }, { "dext3", "", { 1, 0, 0 } } },
            true }));

    course.titles.reset();
    ASSERT_TRUE(writeCourseFile(folder.file("shuju.dat"), course, {}).ok());
    // The same catalog object is asked again after the file is rewritten, so its answer must
    // reflect the new file, now without titles and with the flag false.
    const auto untitled = catalog.lessons();
    ASSERT_TRUE(untitled.ok());
    EXPECT_EQ(untitled.value(),
        (platform::CourseLessons { { { "dext1", "", { 1, 1, 1 } }, { "dext2", "", { 0, 0, 1 } }, { "dext3", "", { 1, 0, 0 } } }, false }));
}

TEST(LessonTablesTest, TheCatalogFailsOnAFileWithoutLessons)
{
    // A path that does not exist fails with the NotFound code rather than a format error.
    platform::MdbLessonCatalog missing("/nonexistent/shuju.dat");
    ASSERT_FALSE(missing.lessons().ok());
    EXPECT_EQ(missing.lessons().error().code, platform::Error::Code::NotFound);
    // A readable database without a study table is refused with a message that names the file and
    // the missing table.
    platform::MdbLessonCatalog other(testpaths::fixturesDir() + "/jackcess_testV2000.mdb");
    ASSERT_FALSE(other.lessons().ok());
    EXPECT_EQ(
        other.lessons().error().message, "The lesson file " + testpaths::fixturesDir() + "/jackcess_testV2000.mdb has no table \"study\".");
}

// Damaged answers from the reading child are never taken for a table.
TEST(LessonTablesTest, DecodingRefusesEverythingButAWholeAnswer)
{
    TempFolder folder;
    ASSERT_TRUE(writeCourseFile(folder.file("shuju.dat"), sampleCourse(), {}).ok());
    // The encoded answer is the text the reading child hands back. decodeTables must accept all of
    // it, and only all of it.
    const std::string whole = platform::readTablesEncoded(folder.file("shuju.dat"), kCourseTables);
    ASSERT_TRUE(platform::decodeTables(whole).has_value());
    // Every strict prefix, from the empty string up to one byte short, must be refused. One
    // trailing byte too many must be refused as well.
    for (std::size_t cut = 0; cut < whole.size(); ++cut)
        EXPECT_FALSE(platform::decodeTables(whole.substr(0, cut)).has_value()) << cut;
    EXPECT_FALSE(platform::decodeTables(whole + "x").has_value());
    std::string huge = whole;
    huge[1] = '\xFF'; // a table count far beyond the bytes
    EXPECT_FALSE(platform::decodeTables(huge).has_value());
}

} // namespace
} // namespace lessondb
