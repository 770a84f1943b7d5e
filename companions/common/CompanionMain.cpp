// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/common/CompanionMain.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "companions/common/CompanionControls.h"
#include "companions/common/CompanionOptions.h"
#include "platform/Runtime.h"
#include "platform/draw/Artwork.h"
#include "platform/log/ActionLog.h"
#include "platform/process/PosixProgramLauncher.h"
#include "platform/window/FormLoader.h"
#include "platform/window/Notices.h"
#include "platform/window/QtFormView.h"

namespace companions {
namespace {

// The same text is printed to stdout for --help and to stderr after a command-line error.
std::string usage(const CompanionProgram& program)
{
    return "usage: " + program.name + " [--folder COURSE_FOLDER] [--log FILE]\n" + program.purpose
        + "\n"
          "  --folder DIR  the course folder (default: the folder the program was started from)\n"
          "  --log FILE    write one line per outward action to FILE\n"
          "  --help        show this text\n";
}

std::string currentFolder()
{
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    // Falls back to "/" when the working directory cannot be read.
    return ec ? std::string("/") : cwd.string();
}

// The folder of this program's own file (links resolved), without asking the window system.
std::string executableFolder()
{
    std::error_code ec;
    // `/proc/self/exe` links to this program's file on Linux. When reading the link fails, the
    // working folder stands in.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? currentFolder() : self.parent_path().string();
}

} // namespace

// The order matters: prepare runs before `Runtime` exists, so it runs while the process has a
// single thread. The settings and the form are declared before `view` and the services that point
// at them, so they outlive both. `opened` keeps the window logic alive until `exec()` returns.
int runCompanion(int argc, char** argv, const CompanionProgram& program)
{
    const CompanionOptions options = CompanionOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s", program.name.c_str(), options.error.c_str(), usage(program).c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(usage(program).c_str(), stdout);
        return 0;
    }
    // An `argc` of 0 or a null `argv[0]` gives an empty path. That path has no slash, so
    // `courseFolderOf` falls back to the executable's folder.
    const std::string invoked = argc > 0 && argv[0] ? argv[0] : "";
    if (!options.logFile.empty() && !platform::actionlog::openFile(options.logFile))
        std::fprintf(stderr, "%s: cannot write the log file %s\n", program.name.c_str(), options.logFile.c_str());
    const std::string folder = options.folder.empty() ? courseFolderOf(invoked, currentFolder(), executableFolder()) : options.folder;
    platform::actionlog::write("program.start", folder);
    const std::shared_ptr<void> prepared = program.prepare ? program.prepare(folder) : nullptr;

    platform::Runtime runtime(argc, argv);
    // Only this program's own pictures (their names start with its name in lower case) and the
    // window icon decode ahead.
    std::string own = program.name;
    // The name is lowercased byte by byte, so "Selvorn" becomes "selvorn" for the prefix test on
    // picture names.
    std::transform(own.begin(), own.end(), own.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    platform::prefetchArtwork([own](const std::string& name) { return name == "icon" || name.starts_with(own); });
    platform::Runtime::prepareFonts();

    platform::PosixProgramLauncher launcher;
    const std::unique_ptr<CourseSettings> settings = openCourseSettings(folder + "/setting/system.ini");
    auto loaded = platform::loadForm(program.description(), platform::QtFormView::services(), makeCompanionControl,
        [](const std::string& name) { return platform::loadArtwork(name); });
    if (!loaded) {
        std::fprintf(stderr, "%s: %s\n", program.name.c_str(), loaded.error().message.c_str());
        return 1;
    }
    const std::unique_ptr<platform::Form> form = std::move(loaded).value();
    platform::QtFormView view(*form);

    CompanionServices services;
    services.folder = folder;
    services.launcher = &launcher;
    services.notices = &platform::qtNotices();
    // The services receive a non-owning pointer; `settings` stays alive until `runCompanion`
    // returns, after the event loop.
    services.settings = settings.get();
    // Ending quits the event loop with status 0, which `exec()` then returns and logs.
    services.endProgram = [] { platform::Runtime::quit(0); };
    const auto opened = program.open(*form, services, prepared);
    if (!opened) {
        std::fprintf(stderr, "%s: %s\n", program.name.c_str(), opened.error().message.c_str());
        return 1;
    }
    const int code = runtime.exec();
    platform::actionlog::write("program.end", std::to_string(code));
    return code;
}

} // namespace companions
