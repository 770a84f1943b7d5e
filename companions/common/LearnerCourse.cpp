// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/common/LearnerCourse.h"

#include "platform/fs/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace companions {
namespace {

namespace fs = std::filesystem;

// Every failure here has the code WriteFailed and the message "WHAT: WHY", e.g. "/x/course: is not
// a folder".
platform::Error failure(const std::string& what, const std::string& why)
{
    return platform::Error { platform::Error::Code::WriteFailed, what + ": " + why };
}

// TEXT quoted for the shell: inside single quotes, a quote written as '\''.
std::string shellQuoted(const std::string& text)
{
    // Example: it's becomes 'it'\''s', which the shell reads back as the one word it's; inside
    // single quotes only the quote itself is special.
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string readText(const fs::path& path)
{
    // Read as binary so the bytes compare exactly with the script text; a file that cannot be
    // opened gives an empty string, which never equals a script.
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Writes BYTES to PATH atomically, with MODE.
platform::Status replaceFile(const fs::path& path, const std::string& bytes, mode_t mode)
{
    return platform::writeFileAtomically(path.string(), bytes, platform::AtomicWrite { mode });
}

bool isProgramName(const std::string& name)
{
    // Matches only the four names of courseProgramNames, exactly as written.
    const auto& names = courseProgramNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Copies the installed course FROM into the new folder TO (which exists), leaving out the
// programs at its top: folders and regular files, every one writable by the learner.
platform::Status copyCourse(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    auto it = fs::recursive_directory_iterator(from, ec);
    if (ec)
        return failure(from.string(), "cannot be read: " + ec.message());
    // Advancing with ec turns a failed step into an error returned at the top of the next pass
    // instead of an exception.
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec)
            return failure(from.string(), "cannot be read: " + ec.message());
        const fs::path relative = fs::relative(it->path(), from, ec);
        // Only top-level entries are skipped, so a file named main deeper in the course is still
        // copied; a top-level folder under such a name is skipped with all it holds.
        if (it.depth() == 0 && isProgramName(relative.string())) {
            if (it->is_directory())
                it.disable_recursion_pending();
            continue;
        }
        const fs::path target = to / relative;
        // symlink_status does not follow links, so a link is neither folder nor regular file and
        // nothing is made for it; other kinds, such as sockets, are passed over too.
        const fs::file_status kind = it->symlink_status(ec); // links are left out
        if (fs::is_directory(kind)) {
            // create_directory returns false with no error when the folder already exists, which
            // is accepted.
            if (!fs::create_directory(target, ec) && ec)
                return failure(target.string(), "cannot be created: " + ec.message());
            // Folders get 0755 whatever mode the installed ones had; a failure here is not
            // reported.
            fs::permissions(target,
                fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec, ec);
        } else if (fs::is_regular_file(kind)) {
            // copy_options::none makes an existing target an error; the fresh temporary folder
            // holds none beforehand.
            if (!fs::copy_file(it->path(), target, fs::copy_options::none, ec))
                return failure(target.string(), "cannot be copied from " + it->path().string() + ": " + ec.message());
            // Adds owner read and write to the copied mode, so read-only installed files become
            // editable by the learner.
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
            if (ec)
                return failure(target.string(), "cannot be made writable: " + ec.message());
        }
    }
    return platform::success();
}

platform::Status writeProgramScripts(const fs::path& folder, const std::string& programs)
{
    for (const std::string& name : courseProgramNames()) {
        const fs::path path = folder / name;
        const std::string script = programScript(programs + "/" + name);
        struct stat st { };
        // A script is rewritten unless the path is a regular file with the owner execute bit and
        // the same bytes; lstat means a link in its place is replaced, not followed.
        const bool current = ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0100) && readText(path) == script;
        if (current)
            continue;
        // The first script that fails stops the loop; the ones before it stay written.
        if (platform::Status written = replaceFile(path, script, 0755); !written)
            return written;
    }
    return platform::success();
}

} // namespace

const std::vector<std::string>& courseProgramNames()
{
    // The order here is the order in which the scripts are checked and written.
    static const std::vector<std::string> names = { "main", "Selvorn", "Tovanel", "Nuvessa" };
    return names;
}

std::string dataHomeOf(const char* xdgDataHome, const char* home)
{
    // A relative XDG_DATA_HOME is ignored and HOME is used instead: XDG_DATA_HOME "data" with HOME
    // "/home/u" gives "/home/u/.local/share".
    if (xdgDataHome && xdgDataHome[0] == '/')
        return xdgDataHome;
    if (home && home[0] == '/')
        return std::string(home) + "/.local/share";
    return {};
}

std::string learnerCourseFolder(const std::string& dataHome)
{
    return dataHome + "/japanese-lesson-player/course";
}

std::string programScript(const std::string& program)
{
    // The script finds its own folder at run time through cd and pwd, so it works wherever the
    // course folder lies; for program /opt/p/main the last line is exec '/opt/p/main' --folder
    // "$here" "$@", keeping spaces in paths and arguments intact.
    return "#!/bin/sh\n"
           "# Runs the installed program "
        + program
        + "\n"
          "# on the course folder this file lies in.\n"
          "here=$(cd -- \"$(dirname -- \"$0\")\" && pwd) || exit 1\n"
          "exec "
        + shellQuoted(program) + " --folder \"$here\" \"$@\"\n";
}

platform::Status prepareLearnerCourse(const InstalledCourse& installed, const std::string& folder)
{
    std::error_code ec;
    const fs::path target(folder);
    const fs::file_status status = fs::status(target, ec);
    // An existing folder is left as it is; only its scripts are brought up to date.
    if (fs::exists(status)) {
        if (!fs::is_directory(status))
            return failure(folder, "is not a folder");
        return writeProgramScripts(target, installed.programs);
    }
    // Checked only when a copy is needed, so an existing folder stays usable without the installed
    // course.
    if (!fs::is_directory(installed.course, ec))
        return failure(installed.course, "the installed course is missing");
    const fs::path parent = target.parent_path();
    fs::create_directories(parent, ec);
    if (ec)
        return failure(parent.string(), "cannot be created: " + ec.message());

    // The temporary folder lies in the same parent as FOLDER, so the final rename stays within one
    // file system; mkdtemp replaces the six Xs in place, which is why the pattern is a mutable
    // string.
    std::string pattern = (parent / ".course.new-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return failure(parent.string(), std::string("no new folder can be made in it: ") + std::strerror(errno));
    const fs::path fresh(pattern);
    // Every failure after mkdtemp goes through abandon: the temporary folder is removed, errors of
    // that removal are ignored, and the original result is returned.
    const auto abandon = [&](platform::Status result) {
        std::error_code ignored;
        fs::remove_all(fresh, ignored);
        return result;
    };
    // Widens the new temporary folder to 0755, like the copied folders; a failure here is not
    // reported.
    fs::permissions(
        fresh, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec, ec);
    if (platform::Status copied = copyCourse(installed.course, fresh); !copied)
        return abandon(copied);
    if (platform::Status scripts = writeProgramScripts(fresh, installed.programs); !scripts)
        return abandon(scripts);
    // The rename moves the complete copy into place in one step, so FOLDER is never seen half
    // copied.
    if (std::rename(fresh.c_str(), target.c_str()) != 0) {
        // errno is saved before the filesystem calls below can change it.
        const int error = errno;
        // Another first start made the folder meanwhile: use that one.
        if ((error == EEXIST || error == ENOTEMPTY) && fs::is_directory(target, ec))
            return abandon(writeProgramScripts(target, installed.programs));
        // On any other rename failure the temporary copy is removed and the error names FOLDER.
        return abandon(failure(folder, std::string("cannot be put in place: ") + std::strerror(error)));
    }
    return platform::success();
}

} // namespace companions
