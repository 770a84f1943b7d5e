// SPDX-License-Identifier: GPL-3.0-or-later
// japanese-lesson-player: the command of the menu entry. Gives the learner a course folder of
// their own (a copy of the installed course in $XDG_DATA_HOME/japanese-lesson-player/course,
// made on the first run and kept afterwards) and starts the lesson player on it.

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "companions/common/LearnerCourse.h"
#include "platform/Runtime.h"
#include "platform/window/PointerProbe.h"
#include "platform/window/QtFormView.h"

namespace {

// Used as the prefix of every line written to standard error.
constexpr const char* kName = "japanese-lesson-player";

constexpr const char* kUsage = "usage: japanese-lesson-player [PLAYER_OPTION...]\n"
                               "Starts the Japanese lesson player on your own course folder,\n"
                               "$XDG_DATA_HOME/japanese-lesson-player/course (~/.local/share/japanese-lesson-player/course),\n"
                               "which the first run copies from the installed course; later runs keep it as it is.\n"
                               "Options other than --help go to the lesson player, e.g. --log FILE.\n";

// The folder of this program's file.
std::string ownFolder()
{
    // readlink does not add a terminating NUL, so one byte is kept spare and the returned length n
    // bounds the string; a failure or an empty result gives ".".
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return ".";
    const std::string path(buffer.data(), static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    // "/opt/jlp/bin/start" gives "/opt/jlp/bin", "/start" gives "/", and a path without a slash
    // gives ".".
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

bool hasDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as absent.
    return (x && *x) || (wayland && *wayland);
}

// Tells the learner, on standard error and (with a display) in a message box.
int failWith(int argc, char** argv, const std::string& title, const std::string& message, const std::string& detail)
{
    std::fprintf(stderr, "%s: %s\n", kName, detail.c_str());
    if (hasDisplay()) {
        // A Runtime is created only here, and only when a display exists, because the message box
        // needs the Qt application; without a display the message goes only to standard error.
        platform::Runtime runtime(argc, argv);
        platform::QtFormView::services().alerts->alert(message + "\n\n" + detail, title);
    }
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    // The macro is joined to "/" by string-literal concatenation, so it must expand to a string
    // literal giving the path from this program's folder to the install prefix.
    const std::string prefix = ownFolder() + "/" JLP_BIN_TO_PREFIX;
    const companions::InstalledCourse installed { prefix + "/" JLP_COURSE_DIR, prefix + "/" JLP_PROGRAMS_DIR };
    const std::string dataHome = companions::dataHomeOf(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (dataHome.empty())
        return failWith(argc, argv, "无法准备课程", "不知道你的学习资料文件夹在哪里。", "neither XDG_DATA_HOME nor HOME names a folder");
    const std::string folder = companions::learnerCourseFolder(dataHome);
    if (const platform::Status prepared = companions::prepareLearnerCourse(installed, folder); !prepared)
        return failWith(argc, argv, "无法准备课程", "无法在 " + folder + " 准备你的课程文件夹。", prepared.error().message);

    const std::string player = installed.programs + "/main";
    std::vector<std::string> arguments = { player, "--folder", folder };
    // The learner's own arguments follow "--folder FOLDER" unchanged, with the player's path as
    // argv[0].
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    // argvOut points into the strings of arguments, which must stay alive and unchanged until
    // execv; the list ends with the null pointer execv requires.
    std::vector<char*> argvOut;
    for (std::string& a : arguments)
        argvOut.push_back(a.data());
    argvOut.push_back(nullptr);
    ::execv(player.c_str(), argvOut.data());
    // execv returns only when it fails, so errno is read straight away, before any other call can
    // change it.
    const std::string why = std::strerror(errno);
    return failWith(argc, argv, "无法开始学习", "学习程序无法启动。", player + ": " + why);
}
