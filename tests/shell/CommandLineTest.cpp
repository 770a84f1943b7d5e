// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "shell/CommandLine.h"

namespace {

// Relative folders resolve against the current directory, and "." and ".." are folded away, so
// "./course/../course2/" ends as "<here>/course2"; giving no argument at all leaves the folder
// empty and is no error.
TEST(CommandLine, FolderIsAbsoluteWithoutTrailingSeparator)
{
    const std::string here = std::filesystem::current_path().string();
    struct Case {
        std::vector<std::string> arguments;
        std::string folder;
    };
    // The value may follow as the next argument or be joined with "=".
    const Case cases[] = {
        { { "--folder", "/srv/course/" }, "/srv/course" },
        { { "--folder=/srv/course" }, "/srv/course" },
        { { "--folder", "course" }, here + "/course" },
        { { "--folder", "./course/../course2/" }, here + "/course2" },
        { { "--folder", "." }, here },
        { {}, "" },
    };
    for (const Case& c : cases) {
        // The last argument is the folder value, or "--folder=..." itself, which tells the cases
        // apart.
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.back());
        const shell::CommandLine line = shell::CommandLine::parse(c.arguments);
        EXPECT_EQ(line.error, "");
        EXPECT_EQ(line.folder, c.folder);
    }
}

TEST(CommandLine, RefusesUnknownArgumentsAndMissingValues)
{
    EXPECT_EQ(shell::CommandLine::parse({ "--folder" }).error, "--folder needs a value");
    // An empty string counts as a missing value, just as no value at all does.
    EXPECT_EQ(shell::CommandLine::parse({ "--log", "" }).error, "--log needs a value");
    EXPECT_EQ(shell::CommandLine::parse({ "-x" }).error, "unknown argument -x");
}

} // namespace
