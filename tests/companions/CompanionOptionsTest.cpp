// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/common/CompanionOptions.h"

#include <gtest/gtest.h>

namespace companions {
namespace {

TEST(CompanionOptionsTest, ReadsTheCommandLine)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string folder, log, error;
        bool help;
    };
    const std::vector<Case> cases = {
        { {}, "", "", "", false },
        { { "--folder", "/c/course/", "--log", "l.txt" }, "/c/course", "l.txt", "", false },
        { { "--folder=/a", "--folder=/b" }, "/b", "", "", false },
        { { "--log=x", "--help" }, "", "x", "", true },
        { { "--folder" }, "", "", "--folder needs a value", false },
        { { "--log", "" }, "", "", "--log needs a value", false },
        { { "--size", "3" }, "", "", "unknown argument --size", false },
        { { "--folder=" }, "", "", "unknown argument --folder=", false },
    };
    for (const Case& c : cases) {
        const CompanionOptions o = CompanionOptions::parse(c.arguments);
        SCOPED_TRACE(c.arguments.empty() ? std::string("(none)") : c.arguments[0]);
        EXPECT_EQ(o.folder, c.folder);
        EXPECT_EQ(o.logFile, c.log);
        EXPECT_EQ(o.error, c.error);
        EXPECT_EQ(o.help, c.help);
    }
}

// The folder of the path a companion was started by, so that a link or a script in a course
// folder runs it on that folder; a bare name falls back to the program file's own folder.
TEST(CompanionOptionsTest, TheCourseFolderIsTheFolderOfThePathStartedBy)
{
    struct Case {
        const char* invoked;
        const char* expected;
    };
    const std::vector<Case> cases = {
        { "/home/me/.local/share/japanese-lesson-player/course/Selvorn", "/home/me/.local/share/japanese-lesson-player/course" },
        { "course/Selvorn", "/work/course" },
        { "./Selvorn", "/work" },
        { "./course/./Selvorn", "/work/course" },
        { "/Selvorn", "/" },
        { "Selvorn", "/usr/lib/japanese-lesson-player" },
        { "", "/usr/lib/japanese-lesson-player" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.invoked);
        EXPECT_EQ(courseFolderOf(c.invoked, "/work/", "/usr/lib/japanese-lesson-player/"), c.expected);
    }
}

} // namespace
} // namespace companions
