// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace companions {

// The command line every companion takes: [--folder COURSE_FOLDER] [--log FILE] [--help].
struct CompanionOptions {
    std::string folder; // the course folder asked for; empty: the companion's own folder
    std::string logFile; // where the action log goes; empty: nowhere
    bool help = false;
    std::string error; // why the line was refused; empty when it is good

    // ARGUMENTS without the program's own name. "--folder DIR", "--folder=DIR", "--log FILE"
    // and "--log=FILE" may each come once or more (the last one counts); anything else, or an
    // option without its value, is an error.
    static CompanionOptions parse(const std::vector<std::string>& arguments);
};

// The course folder a companion started by the path INVOKED runs on, without a trailing '/':
// the folder of that path (made absolute against CWD when relative), so that a companion
// reached through a link or a wrapper in a course folder runs on that folder. A bare name
// (found through PATH) has no folder: then the folder of the program file itself,
// EXECUTABLE_FOLDER, is used.
std::string courseFolderOf(const std::string& invoked, const std::string& cwd, const std::string& executableFolder);

// PATH without its trailing separators ("/" stays "/").
std::string withoutTrailingSlash(std::string path);

} // namespace companions
