// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lib/lessondb/CourseCheck.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include <sys/stat.h>

#include "platform/clip/ClipDecoding.h"
#include "platform/record/RecordingFormat.h"
#include "platform/settings/Gbk.h"
#include "platform/settings/IniProfileFile.h"
#include "platform/store/LessonCatalog.h"
#include "platform/store/LessonTables.h"

namespace lessondb {
namespace {

// The replacement character is searched for in settings values as they are read, and any value
// holding it is reported as not code page 936 text.
constexpr std::string_view kUnreadable = "\xEF\xBF\xBD"; // U+FFFD: bytes that are no GBK character

// MESSAGE without its opening "The clip PATH " (or another platform prefix naming PATH):
// the line that reports it names the file first.
std::string detail(const std::string& message, const std::string& path)
{
    // Only an occurrence of PATH followed by a space within the first 20 characters counts as the
    // message's prefix; a message that names the path later, or not at all, is kept whole. For
    // example, "The clip /c/music/a.mp3 cannot be decoded." with PATH "/c/music/a.mp3" finds it at
    // 9 and leaves "cannot be decoded" once the final dot is dropped.
    const std::size_t at = message.find(path + " ");
    std::string rest = at != std::string::npos && at < 20 ? message.substr(at + path.size() + 1) : message;
    if (!rest.empty() && rest.back() == '.')
        rest.pop_back();
    return rest;
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Checks one course folder in a single run. Problem lines go into m_report as they are found,
// except settings lines, which wait in m_settingsProblems until the end.
class CourseChecker {
public:
    // Trailing slashes are dropped so path() joins with exactly one '/': "course//" becomes
    // "course", while a lone "/" is kept.
    explicit CourseChecker(std::string folder)
        : m_folder(std::move(folder))
    {
        while (m_folder.size() > 1 && m_folder.back() == '/')
            m_folder.pop_back();
    }

    // The lesson file is read first because the settings check needs its catalog to test [study]
    // kecheng. When the lesson file cannot be read, the settings are still checked without it and
    // no item clip is checked. The report is moved out at the end, so a checker yields one report.
    CourseReport run()
    {
        const std::optional<Lessons> lessons = checkLessonFile();
        checkSettings(lessons ? &lessons->catalog : nullptr);
        if (lessons)
            checkClips(lessons->items);
        for (const char* effect : { "Clique.wav", "wrong.wav", "click.wav" })
            checkClip(path("music/") + effect, "an effect sound");
        checkRecorder();
        // The settings come first in the report, as they come first to the player.
        m_report.problems.insert(m_report.problems.begin(), m_settingsProblems.begin(), m_settingsProblems.end());
        return std::move(m_report);
    }

private:
    // The five text columns of one study row, in the column order requested from readLessonTables.
    struct ItemRow {
        std::string id, jp, cn, sound, fy;
    };
    struct Lessons {
        platform::CourseLessons catalog;
        std::vector<ItemRow> items;
    };

    std::string path(const std::string& relative) const { return m_folder + "/" + relative; }
    void problem(const std::string& file, const std::string& what) { m_report.problems.push_back(file + ": " + what); }

    // tables.value() holds the tables in the order they are asked for, and each row holds its
    // cells in the order of the listed columns. Returns nullopt, after reporting why, when the
    // file cannot be read or has no study table.
    std::optional<Lessons> checkLessonFile()
    {
        const std::string file = path("data/shuju.dat");
        const auto tables
            = platform::readLessonTables(file, { { "study", { "id", "jp", "cn", "sound", "fy" } }, { "lessons", { "code", "title" } } });
        if (!tables) {
            problem(file, detail(tables.error().message, file));
            return std::nullopt;
        }
        const platform::TableContent& study = tables.value()[0];
        const platform::TableContent& titles = tables.value()[1];
        if (!study.present) {
            problem(file, "has no table \"study\"");
            return std::nullopt;
        }
        Lessons lessons;
        // The catalog is built from a one-column table of the item ids alone, marked present,
        // together with the titles table as read.
        platform::TableContent ids { true, {} };
        for (const auto& row : study.rows) {
            lessons.items.push_back({ row[0], row[1], row[2], row[3], row[4] });
            ids.rows.push_back({ row[0] });
        }
        lessons.catalog = platform::lessonsOf(titles, ids);
        // The counts are set before the checks, so they describe the file even when it has
        // problems.
        m_report.items = static_cast<int>(lessons.items.size());
        m_report.lessons = static_cast<int>(lessons.catalog.lessons.size());
        checkTitles(file, titles, lessons.catalog);
        checkItems(file, lessons.items);
        return lessons;
    }

    void checkTitles(const std::string& file, const platform::TableContent& titles, const platform::CourseLessons& catalog)
    {
        // A missing lessons table is reported once here, and the per-lesson "has no title" line
        // below is then skipped because titles.present is false.
        if (!titles.present)
            problem(file, "has no table \"lessons\": no lesson has a title");
        // seen.insert returns false for a second row with the same code, so only repeats after the
        // first are reported, each by its 1-based row number.
        std::set<std::string> seen;
        for (std::size_t i = 0; i < titles.rows.size(); ++i) {
            const std::string& code = titles.rows[i][0];
            const std::string where = "lesson title " + std::to_string(i + 1);
            if (code.empty())
                problem(file, where + ": empty lesson code");
            else if (!seen.insert(code).second)
                problem(file, where + ": the lesson " + quoted(code) + " has a title already");
        }
        if (catalog.lessons.empty())
            problem(file, "holds no lesson");
        for (const platform::CourseLesson& lesson : catalog.lessons) {
            const std::string name = "the lesson " + quoted(lesson.code);
            // An empty title is reported only when the titles table exists. A non-empty title is
            // tried in code page 936, the encoding of the settings file that holds [setting]
            // kechengming.
            if (titles.present && lesson.title.empty())
                problem(file, name + " has no title");
            else if (!lesson.title.empty() && !platform::gbk::fromUtf8(lesson.title))
                problem(file,
                    name + ": its title " + quoted(lesson.title) + " has no form in code page 936, so the settings file cannot hold it");
            // items holds a count per part. All three at zero gives a single line; otherwise each
            // part at zero is named.
            if (lesson.items == std::array<int, 3> {})
                problem(file, name + " has a title but no items");
            else
                for (std::size_t p = 0; p < platform::kLessonParts.size(); ++p)
                    if (lesson.items[p] == 0)
                        problem(file, name + ": the part " + platform::kLessonParts[p] + " has no items");
        }
    }

    // Index of the part name that ID ends with, or -1. The id must be longer than the name, so an
    // id that is only a part name gives -1, and the first match in kLessonParts order wins. For
    // example, "abc" followed by kLessonParts[2] gives 2.
    static int partOf(const std::string& id)
    {
        for (std::size_t p = 0; p < platform::kLessonParts.size(); ++p) {
            const std::string_view name = platform::kLessonParts[p];
            if (id.size() > name.size() && std::string_view(id).substr(id.size() - name.size()) == name)
                return static_cast<int>(p);
        }
        return -1;
    }

    void checkItems(const std::string& file, const std::vector<ItemRow>& items)
    {
        for (std::size_t i = 0; i < items.size(); ++i) {
            const ItemRow& item = items[i];
            const std::string where = "item " + std::to_string(i + 1) + " (" + (item.id.empty() ? std::string("no id") : item.id) + ")";
            // part is -1 for an id with no part name. That id is reported, and the item is then
            // not checked for a reading, which only part 2 requires.
            const int part = partOf(item.id);
            if (part < 0)
                problem(file, where + ": the id ends in no part name (基本课文, 应用课文, 单词)");
            if (item.jp.empty())
                problem(file, where + ": no Japanese text");
            if (item.cn.empty())
                problem(file, where + ": no Chinese text");
            if (item.sound.empty())
                problem(file, where + ": no sound name");
            else if (item.sound.find('/') != std::string::npos)
                problem(file, where + ": the sound name " + quoted(item.sound) + " holds a '/'");
            if (part == 2 && item.fy.empty())
                problem(file, where + ": a word without its reading");
        }
    }

    // Checks each distinct sound name once, at its first use, in item order. try_emplace keeps the
    // first index of a repeated name, and sorting the (index, name) pairs undoes the map's
    // alphabetical order. For example, sounds "b", "a", "b" give the map {a:1, b:0} and the order
    // b (item 1), then a (item 2). Names that are empty or hold '/' were already reported and are
    // skipped.
    void checkClips(const std::vector<ItemRow>& items)
    {
        std::map<std::string, std::size_t> firstUse;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!items[i].sound.empty() && items[i].sound.find('/') == std::string::npos)
                firstUse.try_emplace(items[i].sound, i);
        std::vector<std::pair<std::size_t, std::string>> inOrder;
        for (const auto& [sound, i] : firstUse)
            inOrder.emplace_back(i, sound);
        std::sort(inOrder.begin(), inOrder.end());
        for (const auto& [i, sound] : inOrder) {
            const ItemRow& item = items[i];
            checkClip(path("music/" + sound + ".mp3"), "the clip of item " + std::to_string(i + 1) + " (" + item.id + ")");
            // Counts every distinct clip checked, whether or not it decoded.
            ++m_report.clips;
        }
    }

    // WHOSE follows the decoder's message, so the line tells which item or use the file serves.
    void checkClip(const std::string& file, const std::string& whose)
    {
        const auto decoded = platform::decodeClip(file);
        if (!decoded)
            problem(file, detail(decoded.error().message, file) + ", " + whose);
    }

    void checkRecorder()
    {
        const std::string file = path("Recorder.wav");
        const auto format = platform::readRecordingFormat(file);
        if (!format)
            problem(file, detail(format.error().message, file) + ", the recording device's file");
    }

    // Settings problems are collected apart and reported first.
    void settingsProblem(const std::string& what) { m_settingsProblems.push_back(path("setting/system.ini") + ": " + what); }

    // Problems go to m_settingsProblems through settingsProblem. Each early return stops all key
    // checks, since nothing can be read from the file.
    void checkSettings(const platform::CourseLessons* catalog)
    {
        const std::string file = path("setting/system.ini");
        struct stat st { };
        // stat tells a missing file (ENOENT, reported as the player running on its defaults) from
        // one that exists but cannot be reached.
        if (::stat(file.c_str(), &st) != 0) {
            settingsProblem(
                errno == ENOENT ? "missing (the player starts on its defaults)" : std::string("cannot be read: ") + std::strerror(errno));
            return;
        }
        if (!S_ISREG(st.st_mode)) {
            settingsProblem("not a regular file");
            return;
        }
        // A successful stat does not show the file can be opened for reading, so it is opened once
        // here before the profile reader uses it.
        if (std::ifstream probe(file, std::ios::binary); !probe) {
            settingsProblem(std::string("cannot be read: ") + std::strerror(errno));
            return;
        }
        const platform::IniProfileFile settings(file);
        // An absent key yields the default "\n", which a value stored on one line of the file
        // cannot equal, so it maps to nullopt. A value holding the replacement character is
        // reported but still returned for the checks below.
        const auto value = [&](const char* section, const char* key) -> std::optional<std::string> {
            const std::string got = settings.read(section, key, std::string_view("\n", 1));
            if (got == "\n")
                return std::nullopt;
            if (got.find(kUnreadable) != std::string::npos)
                settingsProblem(std::string("[") + section + "] " + key + ": the value is not code page 936 text");
            return got;
        };
        const auto code = value("study", "kecheng");
        const auto part = value("study", "kewen");
        const auto mode = value("study", "tbkt");
        const auto title = value("setting", "kechengming");
        // lesson stays null when kecheng is missing, when there is no catalog or when no lesson
        // has that code, and the kechengming comparison is then skipped. With repeated codes the
        // loop keeps the last match.
        const platform::CourseLesson* lesson = nullptr;
        if (!code)
            settingsProblem("[study] kecheng is missing (the player starts on dext1)");
        else if (catalog) {
            for (const auto& l : catalog->lessons)
                if (l.code == *code)
                    lesson = &l;
            if (!lesson)
                settingsProblem("[study] kecheng " + quoted(*code) + " is no lesson of the lesson file");
        }
        if (!part)
            settingsProblem("[study] kewen is missing (the player starts on no part)");
        else if (std::find(platform::kLessonParts.begin(), platform::kLessonParts.end(), std::string_view(*part))
            == platform::kLessonParts.end())
            settingsProblem("[study] kewen " + quoted(*part) + " is no part (基本课文, 应用课文, 单词)");
        // tbkt may be absent; only a present value other than 1, 2 or 3 is reported.
        if (mode && *mode != "1" && *mode != "2" && *mode != "3")
            settingsProblem("[study] tbkt " + quoted(*mode) + " is no study mode (1, 2 or 3)");
        // The title is compared only when the matched lesson has a non-empty title, and the
        // comparison is by exact bytes.
        if (!title)
            settingsProblem("[setting] kechengming is missing (the player shows the title of dext1)");
        else if (lesson && !lesson->title.empty() && *title != lesson->title)
            settingsProblem("[setting] kechengming " + quoted(*title) + " is not the title of the lesson " + quoted(lesson->code) + " ("
                + quoted(lesson->title) + ")");
    }

    std::string m_folder;
    CourseReport m_report;
    // Kept apart from m_report.problems so that run() can put them first.
    std::vector<std::string> m_settingsProblems;
};

} // namespace

// Each call builds a fresh checker, so no state carries over between folders.
CourseReport checkCourse(const std::string& folder)
{
    return CourseChecker(folder).run();
}

} // namespace lessondb
