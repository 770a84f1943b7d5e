// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/common/CompanionOptions.h"

namespace companions {

// Parsing stops at the first error, and a later repeat of an option overrides an earlier one. An
// empty `--folder=` or `--log=` is not a match and falls through to "unknown argument".
CompanionOptions CompanionOptions::parse(const std::vector<std::string>& arguments)
{
    CompanionOptions options;
    for (std::size_t i = 0; i < arguments.size() && options.error.empty(); ++i) {
        const std::string& a = arguments[i];
        const auto value = [&](std::string& out) {
            // A missing or empty next argument is an error. Otherwise the value is consumed by
            // advancing `i` past it.
            if (i + 1 >= arguments.size() || arguments[i + 1].empty())
                options.error = a + " needs a value";
            else
                out = arguments[++i];
        };
        if (a == "--help" || a == "-h")
            options.help = true;
        else if (a == "--folder")
            value(options.folder);
        else if (a == "--log")
            value(options.logFile);
        else if (a.rfind("--folder=", 0) == 0 && a.size() > 9)
            options.folder = a.substr(9);
        else if (a.rfind("--log=", 0) == 0 && a.size() > 6)
            options.logFile = a.substr(6);
        else
            options.error = "unknown argument " + a;
    }
    options.folder = withoutTrailingSlash(options.folder);
    return options;
}

std::string withoutTrailingSlash(std::string path)
{
    // Stops at one character so "/" survives; for example, "/a//" becomes "/a".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// For example, invoked "./bin/x" with cwd "/home/c" gives "./bin", then "/home/c/./bin", then
// "/home/c/bin". ".." steps are kept as they are. A bare name with no slash uses the executable's
// folder.
std::string courseFolderOf(const std::string& invoked, const std::string& cwd, const std::string& executableFolder)
{
    const std::size_t slash = invoked.rfind('/');
    if (slash == std::string::npos)
        return withoutTrailingSlash(executableFolder);
    std::string folder = slash == 0 ? "/" : invoked.substr(0, slash);
    if (folder.front() != '/')
        folder = withoutTrailingSlash(cwd) + "/" + folder;
    // "./x" and "a/./x" name the folder without its "." steps.
    std::string clean;
    std::size_t start = 0;
    // `start` may equal `folder.size()` so the last step is still read. Empty steps from "//" and
    // "." steps are dropped.
    while (start <= folder.size()) {
        const std::size_t end = std::min(folder.find('/', start), folder.size());
        const std::string step = folder.substr(start, end - start);
        if (!step.empty() && step != ".")
            clean += "/" + step;
        start = end + 1;
    }
    return clean.empty() ? "/" : clean;
}

} // namespace companions
