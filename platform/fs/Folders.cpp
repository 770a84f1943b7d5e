// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fs/Folders.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs/FileError.h"

namespace platform {
namespace {

// Folder errors use WriteFailed, as file writes do, and name the folder that could not be made.
Error folderError(const std::string& folder, const std::string& why)
{
    return Error { Error::Code::WriteFailed, "the folder " + folder + " could not be made: " + why };
}

// Makes one folder whose parent exists.
Status makeOne(const std::string& folder, unsigned mode)
{
    // The umask still reduces MODE for each folder mkdir makes.
    if (::mkdir(folder.c_str(), static_cast<mode_t>(mode)) == 0)
        return success();
    // A failed mkdir is checked with stat: a folder already there, or one another process made
    // meanwhile, counts as made. stat follows links, so a link to a folder counts too.
    const int error = errno;
    struct stat st { };
    if (::stat(folder.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return success();
        return folderError(folder, folder + " is a file, not a folder");
    }
    // Not there and not makeable: mkdir's own errno says why.
    return folderError(folder, describeFileError(error));
}

} // namespace

Status makeFolders(const std::string& path, unsigned mode)
{
    if (path.empty())
        return folderError(path, "the name is empty");
    struct stat st { };
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return success(); // the common case: one call
    // Each folder from the top down; "a//b" and a trailing '/' are harmless.
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        // The search starts at 1 so a leading '/' gives no empty prefix: "/a/b/" makes "/a" and
        // "/a/b", then skips "/a/b/" because it ends in '/'.
        const std::string folder = path.substr(0, end);
        if (!folder.empty() && folder.back() != '/')
            if (Status made = makeOne(folder, mode); !made)
                return made;
        // npos marks the last round, in which the whole path was made.
        if (end == std::string::npos)
            return success();
    }
}

// Examples: "a.txt" gives ".", "/a.txt" gives "/", "x/y/a.txt" gives "x/y", and "x/" gives "x".
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// O_DIRECTORY makes the open fail on anything but a folder. Failing to open or to flush is
// silently ignored.
void syncFolder(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace platform
