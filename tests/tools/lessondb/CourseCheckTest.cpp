// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lib/lessondb/CourseCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/settings/Gbk.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPaths.h"
#include "tools/lib/lessondb/LessonFile.h"

namespace lessondb {
namespace {

namespace fs = std::filesystem;

std::string gbk(const std::string& utf8)
{
    // Gives the code page 936 bytes the settings file stores. value() is taken unchecked, so only
    // texts that have a form in that code page belong here.
    return platform::gbk::fromUtf8(utf8).value();
}

// A PCM WAV of SAMPLES samples, 22050 Hz mono 16-bit (0: a header alone, as Recorder.wav).
std::string wav(std::uint32_t samples)
{
    // Four little-endian bytes, lowest first.
    const auto u32 = [](std::uint32_t v) { return std::string { char(v), char(v >> 8), char(v >> 16), char(v >> 24) }; };
    // Two bytes a sample: 2205 samples give 4410 data bytes and a RIFF size of 36 + 4410 = 4446.
    const std::uint32_t data = samples * 2;
    std::string out = "RIFF" + u32(36 + data) + "WAVEfmt " + u32(16) + std::string("\x01\x00\x01\x00", 4) + u32(22050) + u32(44100)
        + std::string("\x02\x00\x10\x00", 4) + "data" + u32(data);
    // The low byte steps through multiples of four and the high byte switches every eight samples,
    // so the samples are never all zero. With 0 samples the loop does not run and only the header
    // is left.
    for (std::uint32_t i = 0; i < samples; ++i)
        out += std::string { char(i % 64 * 256 / 64), char((i / 8) % 2 ? 0x20 : 0xE0) };
    return out;
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// A small course that is in order: one lesson of three parts, a word with its reading.
struct SmallCourse {
    // Owns every file of the course and removes them when the case ends.
    testpaths::TempFolder folder;
    // Kept so a case can change the items or titles and then call writeLessons again.
    Course course;

    // Each id is the lesson code followed by a part name, and the sound names a, b and c match the
    // clips written below. The settings name dext1, an existing part, mode 2 and the lesson's
    // exact title; together these make the course in order. Each effect sound holds 2205 samples,
    // a tenth of a second at the stated rate.
    SmallCourse()
    {
        course.items = { { "dext1基本课文", "おはよう。", "早上好。", "a", "おはよう。" },
            { "dext1应用课文", "ただいま。", "我回来了。", "b", "ただいま。" }, { "dext1单词", "家族", "家人", "c", "かぞく kazoku" } };
        course.titles = std::vector<LessonTitle> { { "dext1", "Lesson1  家庭问候" } };
        settings("[study]\r\nkecheng=dext1\r\nkewen=" + gbk("基本课文")
            + "\r\ntbkt=2\r\n[setting]\r\nkechengming=" + gbk("Lesson1  家庭问候") + "\r\n");
        writeLessons();
        // One real clip from the source tree serves all three items.
        const std::string clip = readAll(testpaths::sourceDir() + "/tests/fixtures/audio/tone-400ms.mp3");
        for (const char* sound : { "a", "b", "c" })
            folder.write(std::string("music/") + sound + ".mp3", clip);
        for (const char* effect : { "Clique", "wrong", "click" })
            folder.write(std::string("music/") + effect + ".wav", wav(2205));
        folder.write("Recorder.wav", wav(0));
    }
    void settings(const std::string& bytes) { folder.write("setting/system.ini", bytes); }
    void writeLessons()
    {
        fs::create_directories(folder.file("data"));
        // A failing ASSERT_TRUE returns only from this function. The failure is still recorded,
        // but the test goes on.
        ASSERT_TRUE(writeCourseFile(folder.file("data/shuju.dat"), course, {}).ok());
    }

    // The problems found, each with the course folder's path taken off.
    std::vector<std::string> problems() const
    {
        // The path is passed with a trailing slash, and every line that starts with it is cut
        // back. For example, "<folder>/setting/system.ini: missing ..." becomes
        // "setting/system.ini: missing ...". Lines without the prefix stay whole.
        std::vector<std::string> lines = checkCourse(folder.path().string() + "/").problems;
        for (std::string& line : lines)
            if (line.rfind(folder.path().string() + "/", 0) == 0)
                line.erase(0, folder.path().string().size() + 1);
        return lines;
    }
};

TEST(CourseCheckTest, ACourseInOrderHasNoProblemAndIsCounted)
{
    SmallCourse c;
    // Passed without the trailing slash that problems() adds, so both forms must find the files.
    const CourseReport report = checkCourse(c.folder.path().string());
    EXPECT_EQ(report.problems, std::vector<std::string>());
    EXPECT_EQ(report.lessons, 1);
    EXPECT_EQ(report.items, 3);
    // Three clips for the three items; the effect sounds and Recorder.wav are not counted here.
    EXPECT_EQ(report.clips, 3);
}

TEST(CourseCheckTest, EveryProblemIsReportedNamingItsFile)
{
    // Each case names the damage done to a fresh in-order course and the problem lines expected,
    // in the order the report gives them.
    struct Case {
        const char* name;
        std::function<void(SmallCourse&)> damage;
        std::vector<std::string> expected;
    };
    // Valid study keys, so the case that uses this head reports only the problems of its title.
    const std::string settingsHead = "[study]\r\nkecheng=dext1\r\nkewen=" + gbk("基本课文") + "\r\n";
    const std::vector<Case> cases = {
        { "no settings file", [](SmallCourse& c) { fs::remove(c.folder.file("setting/system.ini")); },
            { "setting/system.ini: missing (the player starts on its defaults)" } },
        { "settings naming another lesson, part and mode",
            [](SmallCourse& c) {
                // Every value misses: dext9 is no lesson, 课文 is none of the three part names, and
                // 7 lies outside the modes 1 to 3.
                c.settings("[study]\r\nkecheng=dext9\r\nkewen=" + gbk("课文") + "\r\ntbkt=7\r\n[setting]\r\nkechengming=x\r\n");
            },
            { "setting/system.ini: [study] kecheng \"dext9\" is no lesson of the lesson file",
                "setting/system.ini: [study] kewen \"课文\" is no part (基本课文, 应用课文, 单词)",
                "setting/system.ini: [study] tbkt \"7\" is no study mode (1, 2 or 3)" } },
        { "settings with another lesson's title and bytes that are no text",
            [&](SmallCourse& c) { c.settings(settingsHead + "[setting]\r\nkechengming=Lesson9\xFF\r\n"); },
            { "setting/system.ini: [setting] kechengming: the value is not code page 936 text",
                "setting/system.ini: [setting] kechengming \"Lesson9\xEF\xBF\xBD\" is not the title of the lesson \"dext1\" (\"Lesson1  "
                "家庭问候\")" } },
        { "settings without the keys", [](SmallCourse& c) { c.settings("[other]\r\n"); },
            { "setting/system.ini: [study] kecheng is missing (the player starts on dext1)",
                "setting/system.ini: [study] kewen is missing (the player starts on no part)",
                "setting/system.ini: [setting] kechengming is missing (the player shows the title of dext1)" } },
        { "no lesson file", [](SmallCourse& c) { fs::remove(c.folder.file("data/shuju.dat")); }, { "data/shuju.dat: is missing" } },
        { "a lesson file of text", [](SmallCourse& c) { c.folder.write("data/shuju.dat", std::string(8192, 'x')); },
            { "data/shuju.dat: is not an Access database" } },
        { "no titles",
            [](SmallCourse& c) {
                // reset() empties the optional, so the file gets no lessons table at all.
                c.course.titles.reset();
                c.writeLessons();
            },
            { "data/shuju.dat: has no table \"lessons\": no lesson has a title" } },
        { "an empty part and a word without reading",
            [](SmallCourse& c) {
                // Erasing the second item removes the only 应用课文 item. The word moves to index 1
                // and is reported as item 2, because items count from 1.
                c.course.items.erase(c.course.items.begin() + 1);
                c.course.items[1].fy = "";
                c.writeLessons();
            },
            { "data/shuju.dat: the lesson \"dext1\": the part 应用课文 has no items",
                "data/shuju.dat: item 2 (dext1单词): a word without its reading" } },
        { "a title without items, a lesson without a title, one no settings file can hold",
            [](SmallCourse& c) {
                // dext2 gets a title but no items. The renamed dext1 title holds ・, which has no
                // form in code page 936 and no longer matches the settings. dext3 gets one word
                // but neither a title nor its other two parts.
                c.course.titles->push_back({ "dext2", "Lesson2" });
                c.course.titles->front().title = "Lesson1・家";
                c.course.items.push_back({ "dext3单词", "父", "父亲", "a", "ちち chichi" });
                c.writeLessons();
            },
            { "setting/system.ini: [setting] kechengming \"Lesson1  家庭问候\" is not the title of the lesson \"dext1\" (\"Lesson1・家\")",
                "data/shuju.dat: the lesson \"dext1\": its title \"Lesson1・家\" has no form in code page 936, so the settings file cannot "
                "hold it",
                "data/shuju.dat: the lesson \"dext2\" has a title but no items", "data/shuju.dat: the lesson \"dext3\" has no title",
                "data/shuju.dat: the lesson \"dext3\": the part 基本课文 has no items",
                "data/shuju.dat: the lesson \"dext3\": the part 应用课文 has no items" } },
        { "items without texts, sound or part",
            [](SmallCourse& c) {
                // Appended after the three items, so these become items 4 and 5. An id that is
                // just the lesson code names no part.
                c.course.items.push_back({ "dext1", "", "", "", "" });
                c.course.items.push_back({ "dext1单词", "a", "b", "x/y", "c" });
                c.writeLessons();
            },
            { "data/shuju.dat: item 4 (dext1): the id ends in no part name (基本课文, 应用课文, 单词)",
                "data/shuju.dat: item 4 (dext1): no Japanese text", "data/shuju.dat: item 4 (dext1): no Chinese text",
                "data/shuju.dat: item 4 (dext1): no sound name",
                "data/shuju.dat: item 5 (dext1单词): the sound name \"x/y\" holds a '/'" } },
        { "clips missing, unreadable, cut short",
            [](SmallCourse& c) {
                fs::remove(c.folder.file("music/b.mp3"));
                c.folder.write("music/c.mp3", "not a clip at all");
                // The first 1200 bytes still decode, so only the head of that clip's line is fixed
                // in the expectation.
                c.folder.write("music/a.mp3", c.folder.read("music/a.mp3").substr(0, 1200));
            },
            { "music/a.mp3: decodes to", "music/b.mp3: is missing, the clip of item 2 (dext1应用课文)",
                "music/c.mp3: cannot be decoded" } },
        { "effect sounds and Recorder.wav",
            [](SmallCourse& c) {
                fs::remove(c.folder.file("music/click.wav"));
                // wav(0) is a header with no samples, while "text" below is no WAV file at all.
                c.folder.write("music/wrong.wav", wav(0));
                c.folder.write("Recorder.wav", "text");
            },
            { "music/wrong.wav: holds no sound, an effect sound", "music/click.wav: is missing, an effect sound",
                "Recorder.wav: is not a usable WAV file" } },
    };
    // Each case builds its own course, so damage never carries into the next case. SCOPED_TRACE
    // names the case in any failure.
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        SmallCourse c;
        t.damage(c);
        const std::vector<std::string> found = c.problems();
        // The counts must match exactly. A mismatch prints every found line and ends the test,
        // since the indexing below assumes equal sizes.
        ASSERT_EQ(found.size(), t.expected.size()) << ::testing::PrintToString(found);
        // Each found line only has to start with its expected line, so an expectation can leave
        // off a tail that varies.
        for (std::size_t i = 0; i < found.size(); ++i)
            EXPECT_EQ(found[i].rfind(t.expected[i], 0), 0u) << found[i] << "\n  expected to start with\n" << t.expected[i];
    }
}

// The course the build lays out is in order.
TEST(CourseCheckTest, TheSampleCourseIsInOrder)
{
    // The course folder the build lays out under the binary folder. The clip count is only a lower
    // bound.
    const CourseReport report = checkCourse(testpaths::binaryDir() + "/course");
    EXPECT_EQ(report.problems, std::vector<std::string>());
    EXPECT_EQ(report.lessons, 3);
    EXPECT_GE(report.clips, 80);
}

} // namespace
} // namespace lessondb
