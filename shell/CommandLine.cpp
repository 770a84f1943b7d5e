// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CommandLine.h"

#include <filesystem>

namespace shell {

CommandLine CommandLine::parse(const std::vector<std::string>& arguments)
{
    CommandLine line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                line.error = a + " needs a value";
                return;
            }
            out = arguments[++i];
        };
        if (a == "--folder")
            value(line.folder);
        else if (a == "--log")
            value(line.logFile);
        else if (a.rfind("--folder=", 0) == 0)
            line.folder = a.substr(9);
        else if (a.rfind("--log=", 0) == 0)
            line.logFile = a.substr(6);
        else
            line.error = "unknown argument " + a;
        if (!line.error.empty())
            break;
    }
    // The sibling programs are started from their own folder, so a relative course folder
    // would name another place for them: the folder is made absolute here, once.
    if (!line.folder.empty() && line.folder.front() != '/') {
        std::error_code error;
        const std::filesystem::path here = std::filesystem::current_path(error);
        if (!error)
            line.folder = (here / line.folder).lexically_normal().string();
    }
    // The program folder is written without a trailing separator.
    while (line.folder.size() > 1 && line.folder.back() == '/')
        line.folder.pop_back();
    return line;
}

const char* CommandLine::usage()
{
    return "usage: main [--folder COURSE_FOLDER] [--log FILE]";
}

const char* CommandLine::help()
{
    return "The lesson player of the course in COURSE_FOLDER (default: the folder this program lies in).\n"
           "  --folder DIR  run on the course folder DIR\n"
           "  --log FILE    write one line per outward action to FILE\n"
           "  --help        show this help and end\n";
}

} // namespace shell
