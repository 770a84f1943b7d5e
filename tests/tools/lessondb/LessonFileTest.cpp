// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lib/lessondb/LessonFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/TestPaths.h"
#include "tests/tools/lessondb/MdbReadBack.h"
#include "tests/support/TempFolder.h"
#include "tools/lib/lessondb/HeaderPage.h"

namespace lessondb {
namespace {

using lessondbtest::Cell;
using lessondbtest::readWithLibmdb;
using testpaths::TempFolder;

// Column order of the study table as libmdb reads it back; cells() gives an item's fields in the
// same order.
const std::vector<std::string> kColumns = { "id", "jp", "cn", "sound", "fy" };

std::vector<Cell> cells(const Item& item)
{
    return { item.id, item.jp, item.cn, item.sound, item.fy };
}

std::string repeat(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

struct TextCase {
    const char* name;
    std::string text;
};

// Every text lands in every column (the id column gets "-" for the empty text).
TEST(LessonFileTest, TrickyTextsReadBackExactlyThroughLibmdb)
{
    // Lengths count characters, not bytes: 255 kana are 765 UTF-8 bytes and still fit. The leading
    // U+FEFF counts as one character, so with 254 kana it reaches 255, the most a text column
    // holds.
    const std::vector<TextCase> cases = {
        { "Japanese", "お母さん、ただいま。今日はいい天気ですね。" },
        { "Chinese", "妈妈，我回来了。今天天气很好。" },
        { "Latin", "Good morning, Mr. Tanaka" },
        { "empty", "" },
        { "apostrophes", "it's Tanaka's 'lesson'" },
        { "quotes", "\"quoted\" “curly” 「かぎ」" },
        { "tabs and line breaks", "a\tb\nc\r\nd" },
        { "backslash and separators", "C:\\music\\a b,c;d|e" },
        { "Latin-1 letters", "café naïve ×÷ ÿ" },
        { "mixed scripts", "dext1基本课文 Āā" },
        { "leading U+FEFF",
            "\xEF\xBB\xBF"
            "bom" },
        { "255 Latin characters", std::string(255, 'x') },
        { "255 kana", repeat("か", 255) },
        { "255 Latin-1 letters", repeat("é", 255) },
        { "255 characters from a leading U+FEFF", "\xEF\xBB\xBF" + repeat("か", 254) },
        { "one character", "a" },
    };
    std::vector<Item> items;
    for (const TextCase& c : cases) {
        // The encoder refuses an empty id, so for the empty case the id column alone gets "-".
        const std::string id = c.text.empty() ? "-" : c.text;
        items.push_back({ id, c.text, c.text, c.text, c.text });
    }
    TempFolder folder;
    // A fixed date keeps the written bytes independent of the clock.
    ASSERT_TRUE(writeLessonFile(folder.file("shuju.dat"), items, { accessDate(1700000000) }).ok());

    const auto back = readWithLibmdb(folder.file("shuju.dat"));
    ASSERT_EQ(back.error, "");
    // Only items were written, so the file holds the single table "study".
    EXPECT_EQ(back.tables, std::vector<std::string> { "study" });
    EXPECT_EQ(back.columns, kColumns);
    // The row count stored in the file must agree with the rows libmdb actually finds.
    EXPECT_EQ(back.storedRowCount, static_cast<long long>(items.size()));
    ASSERT_EQ(back.rows.size(), items.size());
    // Rows come back in write order, so row i is compared with case i.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(back.rows[i], cells(items[i]));
    }
}

struct ScaleCase {
    const char* name;
    int rows;
    int textLength; // kana per field
};

// Rows spread over one page, many pages, and past the 512 pages an inline usage map covers.
TEST(LessonFileTest, RowsReadBackInOrderAtEveryScale)
{
    // The "no rows" case writes a table with zero rows. 3000 rows of short fields spread over many
    // pages. 700 rows with 250 kana in each text field reach past the pages the inline usage map
    // covers.
    const std::vector<ScaleCase> cases = {
        { "no rows", 0, 0 },
        { "one page", 10, 3 },
        { "many pages", 3000, 12 },
        { "past the inline usage map", 700, 250 },
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Item> items;
        for (int i = 0; i < c.rows; ++i) {
            const std::string n = std::to_string(i);
            // The row number goes into jp and, after a space, into the sound name. Every row
            // therefore differs, and a row out of order shows.
            items.push_back(
                { "dext1单词", repeat("ま", c.textLength) + n, repeat("妈", c.textLength), "s " + n, repeat("m", c.textLength) });
        }
        TempFolder folder;
        ASSERT_TRUE(writeLessonFile(folder.file("shuju.dat"), items, {}).ok());
        const auto back = readWithLibmdb(folder.file("shuju.dat"));
        ASSERT_EQ(back.error, "");
        EXPECT_EQ(back.storedRowCount, c.rows);
        std::vector<std::vector<Cell>> expected;
        for (const Item& item : items)
            expected.push_back(cells(item));
        EXPECT_EQ(back.rows, expected);
    }
}

// The titles go to a second table; rows of both tables read back in order, also when the
// items fill many pages and the titles follow them.
TEST(LessonFileTest, TitlesReadBackFromTheirOwnTable)
{
    // Two rows stay on one page, while 3000 rows put the titles table after many item pages.
    for (int rows : { 2, 3000 }) {
        SCOPED_TRACE(rows);
        Course course;
        for (int i = 0; i < rows; ++i)
            course.items.push_back(
                { "dext" + std::to_string(i % 3 + 1) + "单词", "家族" + std::to_string(i), "家人", "s" + std::to_string(i), "かぞく" });
        course.titles
            = std::vector<LessonTitle> { { "dext1", "Lesson1  家庭问候" }, { "dext2", "Lesson2  学校生活" }, { "dext3", "Lesson3  购物" } };
        TempFolder folder;
        ASSERT_TRUE(writeCourseFile(folder.file("shuju.dat"), course, { accessDate(1700000000) }).ok());

        const auto study = readWithLibmdb(folder.file("shuju.dat"));
        ASSERT_EQ(study.error, "");
        EXPECT_EQ(study.tables, (std::vector<std::string> { "study", "lessons" }));
        ASSERT_EQ(study.rows.size(), course.items.size());
        // Together with the row count, the last row shows that no item was lost before the titles
        // table began.
        EXPECT_EQ(study.rows.back(), cells(course.items.back()));
        const auto lessons = readWithLibmdb(folder.file("shuju.dat"), "lessons");
        ASSERT_EQ(lessons.error, "");
        EXPECT_EQ(lessons.columns, (std::vector<std::string> { "code", "title" }));
        EXPECT_EQ(lessons.rows,
            (std::vector<std::vector<Cell>> {
                { "dext1", "Lesson1  家庭问候" }, { "dext2", "Lesson2  学校生活" }, { "dext3", "Lesson3  购物" } }));
    }
}

// A source the writer took before titles existed gives the very bytes it gave then (kept as
// the store's fuzz seeds, written with SOURCE_DATE_EPOCH=1700000000).
TEST(LessonFileTest, ASourceWithoutTitlesGivesTheFileItAlwaysGave)
{
    const std::string corpus = testpaths::sourceDir() + "/tests/fuzz/corpus/";
    const auto readAll = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // Each pair is a source and the bytes it gave when stored as a seed. convertSource with the
    // same fixed date must give those bytes again.
    for (const auto& [source, file] : { std::pair { "fuzz_lesson_source/course-lesson1.tsv", "fuzz_store/course-lesson1.dat" },
             std::pair { "fuzz_lesson_source/tricky.tsv", "fuzz_store/tricky.dat" } }) {
        SCOPED_TRACE(source);
        TempFolder folder;
        ASSERT_TRUE(convertSource(corpus + source, folder.file("out.dat"), { accessDate(1700000000) }).ok());
        // Compared inside EXPECT_TRUE, so a mismatch does not print two binary files.
        EXPECT_TRUE(folder.read("out.dat") == readAll(corpus + file));
    }
}

TEST(LessonFileTest, RefusesTitlesATextColumnCannotHold)
{
    const std::vector<std::pair<LessonTitle, std::string>> cases = {
        { { "", "t" }, "lesson title 1: empty code" },
        { { "d", "" }, "lesson title 1: empty title" },
        { { "d", std::string(256, 't') }, "lesson title 1, field \"title\": is 256 characters long; a text column holds at most 255" },
    };
    for (const auto& [title, message] : cases) {
        SCOPED_TRACE(message);
        // A course with no items and one title; messages count titles from 1.
        const auto bytes = encodeCourseFile(Course { {}, std::vector<LessonTitle> { title } }, {});
        ASSERT_FALSE(bytes.ok());
        EXPECT_EQ(bytes.error().message, message);
    }
}

TEST(LessonFileTest, RefusesItemsATextColumnCannotHold)
{
    const struct {
        const char* name;
        Item item;
        std::string message;
    } cases[] = {
        { "empty id", { "", "a", "b", "c", "d" }, "item 2: empty id" },
        { "256 characters", { "A", std::string(256, 'a'), "", "", "" },
            "item 2, field \"jp\": is 256 characters long; a text column holds at most 255" },
        { "invalid UTF-8", { "A", "", "\xFF", "", "" }, "item 2, field \"cn\": invalid UTF-8 at byte 1" },
        { "U+0000", { "A", "", "", std::string("a\0b", 3), "" }, "item 2, field \"sound\": holds the character U+0000" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first item is valid, so each error points at item 2. Byte positions count from 1, so
        // the lone byte of cn is byte 1.
        const auto bytes = encodeLessonFile({ { "A", "", "", "", "" }, c.item }, {});
        ASSERT_FALSE(bytes.ok());
        EXPECT_EQ(bytes.error().message, c.message);
    }
}

TEST(LessonFileTest, BadSourceWritesNothing)
{
    const std::string header = "id\tjp\tcn\tsound\tfy\n";
    const struct {
        const char* name;
        std::string source;
        std::string message; // after "<source path>:"
    } cases[] = {
        { "unknown column", "id\tjp\tcn\tsound\tpinyin\n", "1: unknown column \"pinyin\" (the columns are id, jp, cn, sound, fy)" },
        { "wrong field count", header + "A\tb\tc\td\te\nA\tb\n", "3: the line has 2 fields; the header names 5" },
        { "invalid UTF-8", header + "A\t\xE3\x81\tc\td\te\n", "2: invalid UTF-8 at byte 3 of the line" },
        { "empty id", header + "\tb\tc\td\te\n", "2: empty id" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.write("lesson.tsv", c.source);
        // An earlier output beside the source shows that a failed conversion leaves it as it was.
        folder.write("old.dat", "earlier file");
        const auto status = convertSource(folder.file("lesson.tsv"), folder.file("old.dat"), {});
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().message, folder.file("lesson.tsv") + ":" + c.message);
        EXPECT_EQ(folder.read("old.dat"), "earlier file");
        // Converting to a new name also fails without making the file, and entries() shows that no
        // temporary file is left behind either.
        EXPECT_FALSE(convertSource(folder.file("lesson.tsv"), folder.file("new.dat"), {}).ok());
        EXPECT_EQ(folder.entries(), (std::set<std::string> { "lesson.tsv", "old.dat" }));
    }
}

TEST(LessonFileTest, ReplacesAnEarlierFileAndLeavesNoTemporaryFile)
{
    TempFolder folder;
    folder.write("lesson.tsv", "id\tjp\tcn\tsound\tfy\ndext1单词\t母\t妈妈\thaha\tはは\n");
    folder.write("shuju.dat", "earlier file");
    // The existing file is replaced, not refused, and entries() then shows nothing beside the two
    // names.
    ASSERT_TRUE(convertSource(folder.file("lesson.tsv"), folder.file("shuju.dat"), {}).ok());
    EXPECT_EQ(folder.entries(), (std::set<std::string> { "lesson.tsv", "shuju.dat" }));
    const auto back = readWithLibmdb(folder.file("shuju.dat"));
    EXPECT_EQ(back.rows, (std::vector<std::vector<Cell>> { { "dext1单词", "母", "妈妈", "haha", "はは" } }));
}

TEST(LessonFileTest, UnwritableFolderFailsNamingTheFile)
{
    // The folder does not exist, so no file can be made in it. Only the head of the message is
    // fixed; what follows the folder's name may vary.
    const auto status = writeLessonFile("/nonexistent/shuju.dat", { { "A", "", "", "", "" } }, {});
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().code, platform::Error::Code::WriteFailed);
    EXPECT_EQ(
        status.error().message.rfind("/nonexistent/shuju.dat could not be written: no file can be made in its folder /nonexistent", 0), 0u);
}

// Unmasked, page 0 equals the engine's own (an empty database made through ADOX) apart from
// the creation date and the password field derived from it, which this file leaves zero.
TEST(LessonFileTest, HeaderPageMatchesTheEngineMadeHeader)
{
    std::ifstream in(testpaths::fixturesDir() + "/jackcess_adox_jet4.mdb", std::ios::binary);
    std::string engine(4096, '\0');
    // Fails the test if the fixture is shorter than one 4096-byte page.
    ASSERT_TRUE(in.read(engine.data(), static_cast<std::streamsize>(engine.size())));
    // The file for no items, cut to its first page so the two pages match in size.
    std::string ours = encodeLessonFile({}, {}).value().substr(0, 4096);

    // The same XOR mask, starting at offset 0x18, is undone on both pages, so they are compared
    // unmasked.
    const std::string mask = headerMask();
    for (std::string* page : { &engine, &ours }) {
        for (std::size_t i = 0; i < mask.size(); ++i)
            (*page)[0x18 + i] = static_cast<char>((*page)[0x18 + i] ^ mask[i]);
        // replace(pos, n, n, '\0') overwrites in place with zeros: 0x6E - 0x42 = 44 bytes here and
        // 8 bytes at 0x72. Both pages are treated the same, so these spans drop out of the
        // comparison.
        page->replace(0x42, 0x6E - 0x42, 0x6E - 0x42, '\0'); // password and the bytes after it
        page->replace(0x72, 8, 8, '\0'); // creation date
    }
    // Every other byte of the first page must equal the engine's.
    EXPECT_EQ(ours, engine);
}

} // namespace
} // namespace lessondb
