// SPDX-License-Identifier: GPL-3.0-or-later
// The sample course the build lays out in build/course/.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/support/TestPaths.h"
#include "tests/tools/lessondb/MdbReadBack.h"
#include "tools/lib/lessondb/SourceFormat.h"

namespace lessondb {
namespace {

std::string courseFile(const std::string& name)
{
    return testpaths::binaryDir() + "/course/" + name;
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

std::vector<Item> sourceItems()
{
    auto items = readSource(testpaths::sourceDir() + "/resources/course/lessons.tsv");
    EXPECT_TRUE(items.ok()) << items.error().message;
    return items.ok() ? items.value() : std::vector<Item>();
}

TEST(CourseFolderTest, LessonFileHoldsTheSourceRowsInOrder)
{
    const std::vector<Item> items = sourceItems();
    const auto back = lessondbtest::readWithLibmdb(courseFile("data/shuju.dat"));
    ASSERT_EQ(back.error, "");
    std::vector<std::vector<lessondbtest::Cell>> expected;
    std::map<std::string, int> perPart;
    for (const Item& item : items) {
        expected.push_back({ item.id, item.jp, item.cn, item.sound, item.fy });
        ++perPart[item.id];
    }
    EXPECT_EQ(back.rows, expected);
    // Three lessons of three parts; the first as the window tests know it.
    EXPECT_EQ(perPart.size(), 9u);
    for (const char* code : { "dext1", "dext2", "dext3" })
        for (const char* part : { "基本课文", "应用课文", "单词" })
            EXPECT_GE(perPart[std::string(code) + part], 6) << code << part;
    EXPECT_EQ(perPart["dext1基本课文"], 9);
    EXPECT_EQ(perPart["dext1应用课文"], 6);
    EXPECT_EQ(perPart["dext1单词"], 12);

    const auto titles = lessondbtest::readWithLibmdb(courseFile("data/shuju.dat"), "lessons");
    ASSERT_EQ(titles.error, "");
    EXPECT_EQ(titles.rows,
        (std::vector<std::vector<lessondbtest::Cell>> {
            { "dext1", "Lesson1  家庭问候" }, { "dext2", "Lesson2  学校生活" }, { "dext3", "Lesson3  购物" } }));
}

// Beginners' texts: some run over two lines in the window, and the readings of words hold
// letters that reach below the line, so that both are seen whole.
TEST(CourseFolderTest, TheCourseHoldsLongSentencesAndReadingsWithDescenders)
{
    int longSentences = 0;
    int breaks = 0;
    std::string descenders;
    for (const Item& item : sourceItems()) {
        if (item.id.find("单词") == std::string::npos) {
            longSentences += item.jp.size() >= 3 * 28; // 28 or more characters of three bytes
            breaks += item.jp.find('\n') != std::string::npos;
        } else {
            for (char c : item.fy)
                if (std::string("gjpqy").find(c) != std::string::npos && descenders.find(c) == std::string::npos)
                    descenders += c;
        }
    }
    EXPECT_GE(longSentences, 2);
    EXPECT_GE(breaks, 2);
    EXPECT_GE(descenders.size(), 4u) << descenders;
}

TEST(CourseFolderTest, TheCompanionsLieBesideThePlayer)
{
    for (const char* program : { "main", "Selvorn", "Tovanel", "Nuvessa" }) {
        const std::string path = courseFile(program);
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
        EXPECT_EQ(::access(path.c_str(), X_OK), 0) << path;
    }
}

TEST(CourseFolderTest, EveryItemHasItsClipAndTheEffectSoundsExist)
{
    std::vector<std::string> missing;
    bool verbatimNameSeen = false;
    for (const Item& item : sourceItems()) {
        const std::string clip = courseFile("music/" + item.sound + ".mp3");
        if (!std::filesystem::exists(clip) || std::filesystem::file_size(clip) == 0)
            missing.push_back(clip);
        verbatimNameSeen = verbatimNameSeen || item.sound.find(' ') != std::string::npos;
    }
    for (const char* effect : { "music/Clique.wav", "music/wrong.wav", "music/click.wav" })
        if (!std::filesystem::exists(courseFile(effect)))
            missing.push_back(courseFile(effect));
    EXPECT_EQ(missing, std::vector<std::string>());
    EXPECT_TRUE(verbatimNameSeen) << "no sound name with a space: verbatim clip paths go untested";
}

// The copy the install takes, made as the course folder's own is: the course folder's copy
// changes as soon as a lesson is chosen in it (./tools/run.sh).
TEST(CourseFolderTest, SettingsFileIsCodePage936WithWindowsLineEnds)
{
    EXPECT_EQ(readBytes(testpaths::binaryDir() + "/resources/install/system.ini"),
        "[study]\r\nkecheng=dext1\r\nkewen=\xBB\xF9\xB1\xBE\xBF\xCE\xCE\xC4\r\ntbkt=2\r\n"
        "[setting]\r\nkechengming=Lesson1  \xBC\xD2\xCD\xA5\xCE\xCA\xBA\xF2\r\nyinfou=1\r\n");
}

TEST(CourseFolderTest, RecorderWavIsAnEmptyPcmFileInTheRecordingFormat)
{
    const std::string expected("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0"
                               "\x01\0\x01\0" // PCM, mono
                               "\x22\x56\0\0" // 22050 Hz
                               "\x44\xAC\0\0\x02\0" // 44100 bytes a second, 2 bytes a frame
                               "\x10\0data\0\0\0\0", // 16 bits; no samples
        44);
    EXPECT_EQ(readBytes(courseFile("Recorder.wav")), expected);
}

} // namespace
} // namespace lessondb
