// SPDX-License-Identifier: GPL-3.0-or-later
// lessondb: the lesson tools.
//
//   lessondb write SOURCE.tsv OUT.dat   the lesson source (UTF-8, tab-separated) as the lesson
//                                       file, an Access 2000 database with the table `study`
//                                       (and `lessons` when the source gives titles)
//   lessondb read IN.dat                the lesson file as a lesson source, on standard output
//   lessondb check COURSE               every problem of a course folder, one per line
//
// Exit status 0 on success, 1 when the input fails or (check) a problem was found, 2 for a
// wrong command line. `write` writes nothing unless the whole source is good.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/store/LessonTables.h"
#include "tools/lib/lessondb/CourseCheck.h"
#include "tools/lib/lessondb/LessonFile.h"
#include "tools/lib/lessondb/SourceFormat.h"

namespace {

constexpr const char* kUsage = "usage: lessondb write SOURCE.tsv OUT.dat\n"
                               "       lessondb read IN.dat\n"
                               "       lessondb check COURSE_FOLDER\n"
                               "       lessondb [VERB] --help\n";

constexpr const char* kWriteHelp = "usage: lessondb write SOURCE.tsv OUT.dat\n"
                                   "Writes the lesson source SOURCE.tsv (UTF-8, tab-separated: the items under the header\n"
                                   "id, jp, cn, sound, fy, and optionally the lesson titles under the header code, title)\n"
                                   "as the lesson file OUT.dat, an Access 2000 database with the table \"study\" and, when\n"
                                   "the source gives titles, the table \"lessons\". A fault in the source is reported as\n"
                                   "FILE:LINE: what is wrong, and nothing is written. OUT.dat is replaced atomically.\n"
                                   "The file's creation time is SOURCE_DATE_EPOCH when set, otherwise now.\n";

constexpr const char* kReadHelp = "usage: lessondb read IN.dat\n"
                                  "Writes the lesson file IN.dat as a lesson source to standard output: the items of the\n"
                                  "table \"study\" and, when the file has the table \"lessons\", an empty line and the lesson\n"
                                  "titles. Writing the output back with \"lessondb write\" gives the same rows. A Null field\n"
                                  "reads as an empty one. Fails, naming the file, when the file cannot be read or holds\n"
                                  "what a source cannot carry.\n";

constexpr const char* kCheckHelp = "usage: lessondb check COURSE_FOLDER\n"
                                   "Checks a course folder as the lesson player uses it: the settings file\n"
                                   "setting/system.ini, the lesson file data/shuju.dat (its lessons, titles, parts and\n"
                                   "items), every item's clip music/<sound>.mp3 (decoded in full), the effect sounds and\n"
                                   "Recorder.wav. Prints every problem, one per line, naming the file, and exits with 1;\n"
                                   "with none, prints a one-line summary and exits with 0.\n";

// A wrong command line always ends here: the short usage goes to standard error and the exit
// status is 2.
int usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

// Asked-for help goes to standard output with status 0, unlike usage(), which reports a mistake.
int help(const char* text)
{
    std::fputs(text, stdout);
    return 0;
}

// The creation time recorded in the file: SOURCE_DATE_EPOCH when set (reproducible builds),
// otherwise now.
double creationTime()
{
    // An empty SOURCE_DATE_EPOCH counts as unset. strtoll reads leading decimal seconds, so text
    // that starts with no digits reads as 0.
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch)
        return lessondb::accessDate(std::strtoll(epoch, nullptr, 10));
    return lessondb::accessDate(static_cast<long long>(std::time(nullptr)));
}

// Every input failure goes through here: one "lessondb: " line on standard error and exit status
// 1.
int fail(const std::string& message)
{
    std::fprintf(stderr, "lessondb: %s\n", message.c_str());
    return 1;
}

int write(const std::string& source, const std::string& output)
{
    // convertSource gets both paths and the creation time. Its error message already says what is
    // wrong, so it is printed unchanged.
    const auto written = lessondb::convertSource(source, output, { creationTime() });
    return written ? 0 : fail(written.error().message);
}

int read(const std::string& input)
{
    // Each table is asked for with its columns. The code relies on the result listing them in
    // request order, so [0] is study and [1] is lessons.
    const auto tables
        = platform::readLessonTables(input, { { "study", { "id", "jp", "cn", "sound", "fy" } }, { "lessons", { "code", "title" } } });
    if (!tables)
        return fail(tables.error().message);
    const platform::TableContent& study = tables.value()[0];
    const platform::TableContent& titles = tables.value()[1];
    // Only `study` is required; a file without `lessons` still reads, just with no titles.
    if (!study.present)
        return fail(input + ": has no table \"study\"");
    lessondb::Course course;
    // Each row's fields are taken by position, in the order of the requested columns: id, jp, cn,
    // sound, fy.
    for (const auto& row : study.rows)
        course.items.push_back({ row[0], row[1], row[2], row[3], row[4] });
    if (titles.present) {
        // The title list is made even when the table has no rows, so an empty `lessons` table
        // stays distinct from a missing one when the source is written back.
        course.titles.emplace();
        for (const auto& row : titles.rows)
            course.titles->push_back({ row[0], row[1] });
    }
    const auto text = lessondb::formatSource(course);
    // formatSource can refuse content that a source cannot carry, so its message is prefixed with
    // the file name.
    if (!text)
        return fail(input + ": " + text.error().message);
    // Both the write and the flush are checked, so a full disk or a closed pipe gives status 1
    // instead of a silently cut-off source.
    if (std::fwrite(text.value().data(), 1, text.value().size(), stdout) != text.value().size() || std::fflush(stdout) != 0)
        return fail("cannot write the lesson source to standard output");
    return 0;
}

int check(const std::string& folder)
{
    const lessondb::CourseReport report = lessondb::checkCourse(folder);
    // Problems go to standard output, one per line, and the count goes to standard error. For
    // example, one problem prints "1 problem" and three print "3 problems".
    for (const std::string& line : report.problems)
        std::printf("%s\n", line.c_str());
    if (!report.problems.empty()) {
        std::fprintf(stderr, "lessondb: %zu problem%s in the course folder %s\n", report.problems.size(),
            report.problems.size() == 1 ? "" : "s", folder.c_str());
        return 1;
    }
    std::printf("%s: in order: %d lessons, %d items, %d clips, the settings, effect sounds and Recorder.wav\n", folder.c_str(),
        report.lessons, report.items, report.clips);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // args leaves out the program name, so args[0] is the verb.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return usage();
    const std::string& verb = args[0];
    // Help is recognised only as the single word after a verb. "lessondb write --help" prints
    // help, but "lessondb write a --help" has three arguments and runs write("a", "--help").
    const bool wantsHelp = args.size() == 2 && (args[1] == "--help" || args[1] == "-h");
    // A bare --help prints the usage to standard output with status 0. Anything after it makes the
    // line wrong, giving status 2.
    if (verb == "--help" || verb == "-h")
        return args.size() == 1 ? help(kUsage) : usage();
    if (verb == "write")
        return wantsHelp ? help(kWriteHelp) : args.size() == 3 ? write(args[1], args[2]) : usage();
    if (verb == "read")
        return wantsHelp ? help(kReadHelp) : args.size() == 2 ? read(args[1]) : usage();
    if (verb == "check")
        return wantsHelp ? help(kCheckHelp) : args.size() == 2 ? check(args[1]) : usage();
    // An unknown verb is a wrong command line.
    return usage();
}
