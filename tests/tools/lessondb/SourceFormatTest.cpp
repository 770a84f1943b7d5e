// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lib/lessondb/SourceFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lessondb {
namespace {

// One accepted source: a name for SCOPED_TRACE, the text, and the items expected in source order.
struct ParseCase {
    const char* name;
    std::string text;
    std::vector<Item> expected;
};

TEST(SourceFormatTest, ReadsItemsInSourceOrder)
{
    const std::vector<ParseCase> cases = {
        { "columns in the standard order", "id\tjp\tcn\tsound\tfy\nA\tは\t是\ts1\tha\nB\tい\t一\ts2\ti\n",
            { { "A", "は", "是", "s1", "ha" }, { "B", "い", "一", "s2", "i" } } },
        { "columns in any order, any ASCII case", "Sound\tFY\tcn\tid\tJP\ns1\tha\t是\tA\tは\n", { { "A", "は", "是", "s1", "ha" } } },
        { "CR LF line ends and no final line end", "id\tjp\tcn\tsound\tfy\r\nA\tは\t是\ts1\tha\r\nB\tい\t一\ts2\ti",
            { { "A", "は", "是", "s1", "ha" }, { "B", "い", "一", "s2", "i" } } },
        { "byte-order mark and empty lines", "\xEF\xBB\xBFid\tjp\tcn\tsound\tfy\n\nA\tは\t是\ts1\tha\n\r\n\n",
            { { "A", "は", "是", "s1", "ha" } } },
        { "empty fields other than id", "id\tjp\tcn\tsound\tfy\nA\t\t\t\t\n", { { "A", "", "", "", "" } } },
        { "escapes", "id\tjp\tcn\tsound\tfy\nA\\\\B\ta\\tb\tc\\nd\te\\r\\nf\tg\\\\t\n", { { "A\\B", "a\tb", "c\nd", "e\r\nf", "g\\t" } } },
        { "apostrophes, quotes and spaces kept as written", "id\tjp\tcn\tsound\tfy\ndext1单词\t「it's」\t\"引号\"\t单词 母\t はは \n",
            { { "dext1单词", "「it's」", "\"引号\"", "单词 母", " はは " } } },
        { "header only", "id\tjp\tcn\tsound\tfy\n", {} },
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The name passed in is only used to prefix messages, as "lesson.tsv:line:", in the
        // refusals below.
        const auto items = parseSource(c.text, "lesson.tsv");
        ASSERT_TRUE(items.ok()) << items.error().message;
        EXPECT_EQ(items.value(), c.expected);
    }
}

struct RefusalCase {
    const char* name;
    std::string text;
    std::string message;
};

const std::string kHeader = "id\tjp\tcn\tsound\tfy\n";

std::vector<RefusalCase> refusals()
{
    // 256 characters is one more than a text column holds.
    const std::string longText(256, 'a');
    return {
        { "unknown column", "id\tjp\tcn\tsound\tfyy\n", "lesson.tsv:1: unknown column \"fyy\" (the columns are id, jp, cn, sound, fy)" },
        { "missing column", "id\tjp\tcn\tsound\nA\tb\tc\td\n", "lesson.tsv:1: missing column \"fy\"" },
        { "column named twice", "id\tjp\tcn\tsound\tfy\tJP\n", "lesson.tsv:1: column \"jp\" named twice" },
        { "empty source", "", "lesson.tsv:1: no header line (the columns are id, jp, cn, sound, fy)" },
        { "too few fields", kHeader + "A\tb\tc\td\te\nA\tb\tc\td\n", "lesson.tsv:3: the line has 4 fields; the header names 5" },
        { "too many fields", kHeader + "A\tb\tc\td\te\tf\n", "lesson.tsv:2: the line has 6 fields; the header names 5" },
        { "invalid UTF-8", kHeader + "A\tb\t\xE6\x97\tc\td\n", "lesson.tsv:2: invalid UTF-8 at byte 5 of the line" },
        { "overlong UTF-8", kHeader + "A\t\xC0\xAF\tc\td\te\n", "lesson.tsv:2: invalid UTF-8 at byte 3 of the line" },
        { "outside the Basic Multilingual Plane", kHeader + "A\t\xF0\x9F\x98\x80\tc\td\te\n",
            "lesson.tsv:2: character U+1F600 (outside the Basic Multilingual Plane) at byte 3 of the line" },
        { "empty id", kHeader + "A\tb\tc\td\te\n\tb\tc\td\te\n", "lesson.tsv:3: empty id" },
        { "unknown escape", kHeader + "A\tC:\\path\tc\td\te\n",
            "lesson.tsv:2: field \"jp\": unknown escape after a backslash (write \\t, \\n, \\r or \\\\)" },
        { "backslash at the end of a field", kHeader + "A\tb\tc\\\td\te\n",
            "lesson.tsv:2: field \"cn\": unknown escape after a backslash (write \\t, \\n, \\r or \\\\)" },
        { "control character", kHeader + "A\tb\tc\td\r\te\n",
            "lesson.tsv:2: field \"sound\": control character 13 (write tabs and line breaks as \\t, \\n, \\r)" },
        { "field longer than a text column", kHeader + "A\tb\tc\td\t" + longText + "\n",
            "lesson.tsv:2: field \"fy\" is 256 characters long; a text column holds at most 255" },
    };
}

TEST(SourceFormatTest, RefusesBadSourcesNamingFileAndLine)
{
    for (const RefusalCase& c : refusals()) {
        SCOPED_TRACE(c.name);
        const auto items = parseSource(c.text, "lesson.tsv");
        ASSERT_FALSE(items.ok());
        // Every refusal carries the BadFormat code, whatever its message.
        EXPECT_EQ(items.error().code, platform::Error::Code::BadFormat);
        EXPECT_EQ(items.error().message, c.message);
    }
}

TEST(SourceFormatTest, HoldsFieldsOfExactly255Units)
{
    // The limit counts characters after decoding, not bytes. Each か takes three UTF-8 bytes, so
    // 255 of them make 765 bytes and still pass. In the sound field, \t plus 254 y is 256
    // characters of source text but 255 after decoding, so it also passes.
    std::string kana;
    for (int i = 0; i < 255; ++i)
        kana += "か";
    const auto items
        = parseSource(kHeader + "A\t" + kana + "\t" + std::string(255, 'x') + "\t\\t" + std::string(254, 'y') + "\t\n", "lesson.tsv");
    ASSERT_TRUE(items.ok()) << items.error().message;
    EXPECT_EQ(items.value().at(0).jp, kana);
    EXPECT_EQ(items.value().at(0).sound, "\t" + std::string(254, 'y'));
}

TEST(SourceFormatTest, ReadsLessonTitlesAfterTheItemsOrBeforeThem)
{
    struct Case {
        const char* name;
        std::string text;
        Course expected;
    };
    const Item a { "dext1基本课文", "は", "是", "s1", "ha" };
    // Lesson titles are a second block headed code and title, with the header in any order and
    // case. It may come before or after the items. With no titles block, titles stay nullopt; a
    // titles header with no rows gives an empty vector instead.
    const std::vector<Case> cases = {
        { "no titles: no table", kHeader + "dext1基本课文\tは\t是\ts1\tha\n", { { a }, std::nullopt } },
        { "titles after the items, with an empty line",
            kHeader + "dext1基本课文\tは\t是\ts1\tha\n\ncode\ttitle\ndext1\tLesson1  家庭问候\ndext2\tLesson2\\t学校\n",
            { { a }, std::vector<LessonTitle> { { "dext1", "Lesson1  家庭问候" }, { "dext2", "Lesson2\t学校" } } } },
        { "titles first, columns turned round", "Title\tCODE\r\nLesson1\tdext1\r\n\r\n" + kHeader + "dext1基本课文\tは\t是\ts1\tha\n",
            { { a }, std::vector<LessonTitle> { { "dext1", "Lesson1" } } } },
        { "a titles header alone: an empty table", kHeader + "code\ttitle\n", { {}, std::vector<LessonTitle> {} } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto course = parseCourseSource(c.text, "lesson.tsv");
        ASSERT_TRUE(course.ok()) << course.error().message;
        EXPECT_EQ(course.value(), c.expected);
    }
}

TEST(SourceFormatTest, RefusesBadTitlesNamingTheLine)
{
    const std::string titles = kHeader + "A\tb\tc\td\te\ncode\ttitle\n";
    const std::vector<RefusalCase> cases = {
        { "empty code", titles + "\tLesson1\n", "lesson.tsv:4: empty lesson code" },
        { "empty title", titles + "dext1\t\n", "lesson.tsv:4: empty title for the lesson \"dext1\"" },
        { "code titled twice", titles + "dext1\tL1\n\ndext1\tL2\n", "lesson.tsv:6: the lesson \"dext1\" has a title already (line 4)" },
        { "three fields", titles + "dext1\tL1\tx\n", "lesson.tsv:4: the line has 3 fields; the header of lesson titles names 2" },
        { "items after the titles", titles + "A\tb\tc\td\te\n",
            "lesson.tsv:4: the line has 5 fields; the header of lesson titles names 2" },
        { "a second titles header", "code\ttitle\n" + kHeader + "code\ttitle\n",
            "lesson.tsv:3: a second header of lesson titles (code, title)" },
        { "titles without items", "code\ttitle\ndext1\tL1\n",
            "lesson.tsv:1: no header line of items (the columns are id, jp, cn, sound, fy) after the lesson titles" },
        { "bad escape in a title", titles + "dext1\tC:\\q\n",
            "lesson.tsv:4: field \"title\": unknown escape after a backslash (write \\t, \\n, \\r or \\\\)" },
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto course = parseCourseSource(c.text, "lesson.tsv");
        ASSERT_FALSE(course.ok());
        EXPECT_EQ(course.error().message, c.message);
    }
}

// What `lessondb read` writes reads back as the same course.
TEST(SourceFormatTest, FormattedSourceReadsBackAsTheSameCourse)
{
    // The courses cover an empty course, tabs, line breaks and backslashes that must be escaped, a
    // code with a space, an empty titles table as distinct from no table, and a 255-character
    // field, the largest allowed.
    const std::vector<Course> courses = {
        { {}, std::nullopt },
        { { { "dext1基本课文", "お母さん、\n\tただいま。", "妈妈，\\我回来了", "应用 01", "\r\n" }, { "x", "", "", "", "" } },
            std::nullopt },
        { { { "dext1单词", "家族", "家人；家庭", "danci01", "かぞく kazoku" } },
            std::vector<LessonTitle> { { "dext1", "Lesson1  家庭问候" }, { "dext 2", "tab\there \\ back" } } },
        { { { "a", std::string(255, 'x'), "", "", "" } }, std::vector<LessonTitle> {} },
    };
    for (std::size_t i = 0; i < courses.size(); ++i) {
        SCOPED_TRACE(i);
        const auto text = formatSource(courses[i]);
        ASSERT_TRUE(text.ok()) << text.error().message;
        const auto back = parseCourseSource(text.value(), "read.tsv");
        ASSERT_TRUE(back.ok()) << back.error().message << "\n" << text.value();
        EXPECT_EQ(back.value(), courses[i]);
    }
}

TEST(SourceFormatTest, FormattingRefusesWhatASourceCannotCarry)
{
    // formatSource refuses what a parser would refuse, but it names the item or title by its
    // 1-based position instead of a line. The "\xFF" in jp is invalid UTF-8 at byte 1 of the
    // field.
    const std::vector<std::pair<Course, std::string>> cases = {
        { { { { "", "a", "", "", "" } }, std::nullopt }, "item 1: empty id" },
        { { { { "a", "b", "\x01", "", "" } }, std::nullopt },
            "item 1, field \"cn\": holds a control character a lesson source cannot carry" },
        { { { { "a", "b", "", "", std::string(256, 'y') } }, std::nullopt },
            "item 1, field \"fy\": is 256 characters long; a source field holds at most 255" },
        { { { { "a", "\xFF", "", "", "" } }, std::nullopt }, "item 1, field \"jp\": invalid UTF-8 at byte 1" },
        { { {}, std::vector<LessonTitle> { { "d", "t" }, { "d", "u" } } }, "lesson title 2: the lesson \"d\" has a title already" },
        { { {}, std::vector<LessonTitle> { { "d", "" } } }, "lesson title 1: empty title for the lesson \"d\"" },
    };
    for (const auto& [course, message] : cases) {
        SCOPED_TRACE(message);
        const auto text = formatSource(course);
        ASSERT_FALSE(text.ok());
        EXPECT_EQ(text.error().message, message);
    }
}

TEST(SourceFormatTest, MissingFileIsNamed)
{
    // A file that cannot be opened gives NotFound, and the message starts with the path.
    const auto items = readSource("/nonexistent/lesson.tsv");
    ASSERT_FALSE(items.ok());
    EXPECT_EQ(items.error().code, platform::Error::Code::NotFound);
    EXPECT_EQ(items.error().message, "/nonexistent/lesson.tsv: cannot open the lesson source");
}

} // namespace
} // namespace lessondb
